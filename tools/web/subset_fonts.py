#!/usr/bin/env python3
"""Cuts the game's fonts down to the characters the page can show.

The desktop reads Debian's Noto fonts whole (the CJK collection alone is
19 MB). The page carries only the glyphs of the texts the game ships (every
string in content/, all 16 language columns of the tables) plus the ranges a
player can type or the Arabic shaping produces (ASCII, Latin, the Arabic
presentation forms). The font resources in content/Resources/Font name the
files; each cut file keeps its name, so the same resources find it.

    subset_fonts.py CONTENT_DIR OUT_DIR

Runs pyftsubset (Debian's fonttools) only when the texts or a font changed.
"""

import hashlib
import json
import os
import shutil
import subprocess
import sys

FONT_DIRS = ["/usr/share/fonts/truetype/noto", "/usr/share/fonts/opentype/noto"]

# Always kept: what a player types (ids, names) and what the text pipeline
# makes of shipped texts (Arabic presentation forms after shaping, the ellipsis
# and dashes, replacement character).
RANGES = [
    (0x20, 0x7E), (0xA0, 0x17F), (0x2000, 0x206F), (0x20A0, 0x20BF), (0x2190, 0x21FF),
    (0x0600, 0x06FF), (0xFB50, 0xFDFF), (0xFE70, 0xFEFF), (0x0E00, 0x0E7F), (0x0400, 0x04FF),
    (0x1E00, 0x1EFF), (0x3000, 0x303F), (0xFF00, 0xFFEF), (0xFFFD, 0xFFFD),
]


def strings(node, out):
    if isinstance(node, str):
        out.update(node)
    elif isinstance(node, dict):
        for k, v in node.items():
            out.update(k)
            strings(v, out)
    elif isinstance(node, list):
        for v in node:
            strings(v, out)


def shipped_characters(content):
    chars = set()
    for root, _, files in os.walk(content):
        for name in sorted(files):
            if not name.endswith(".json"):
                continue
            path = os.path.join(root, name)
            try:
                with open(path, encoding="utf-8") as f:
                    strings(json.load(f), chars)
            except (OSError, ValueError) as e:
                sys.exit(f"subset_fonts: {path}: {e}")
    for lo, hi in RANGES:
        chars.update(chr(c) for c in range(lo, hi + 1))
    return "".join(sorted(c for c in chars if c.isprintable() or c == " "))


def locate(file):
    for d in FONT_DIRS:
        p = os.path.join(d, file)
        if os.path.isfile(p):
            return p
    return None


def wanted_faces(content):
    """(file, face index) of every face the font resources use: the first
    installed alternative of a primary list and every fallback."""
    faces = []
    font_dir = os.path.join(content, "Resources", "Font")
    for name in sorted(os.listdir(font_dir)):
        if not name.endswith(".json"):
            continue
        with open(os.path.join(font_dir, name), encoding="utf-8") as f:
            font = json.load(f)
        primary = font.get("primary")
        alternatives = primary if isinstance(primary, list) else [primary]
        alternatives = [a if isinstance(a, dict) else {"file": a} for a in alternatives if a]
        chosen = next((a for a in alternatives if locate(a["file"])), None)
        for entry in ([chosen] if chosen else []) + [
            a if isinstance(a, dict) else {"file": a} for a in font.get("fallbacks", [])
        ]:
            face = (entry["file"], int(entry.get("face", 0)))
            if face not in faces:
                faces.append(face)
    return faces


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: subset_fonts.py CONTENT_DIR OUT_DIR")
    content, out = sys.argv[1], sys.argv[2]
    tool = shutil.which("pyftsubset")
    if not tool:
        sys.exit("subset_fonts: pyftsubset is missing (Debian package fonttools): run ./dev setup")
    text = shipped_characters(content)
    faces = wanted_faces(content)
    key = hashlib.sha256()
    key.update(text.encode("utf-8"))
    for file, index in faces:
        src = locate(file)
        key.update(f"{file}:{index}:{src}:{os.path.getsize(src) if src else 0}".encode())
    key.update(open(__file__, "rb").read())
    stamp = os.path.join(out, ".stamp")
    digest = key.hexdigest()
    if os.path.isfile(stamp) and open(stamp).read() == digest:
        return
    os.makedirs(out, exist_ok=True)
    text_file = os.path.join(out, ".characters.txt")
    with open(text_file, "w", encoding="utf-8") as f:
        f.write(text)
    for file, index in faces:
        src = locate(file)
        if not src:
            print(f"subset_fonts: {file} is not installed; the page goes without it", file=sys.stderr)
            continue
        dst = os.path.join(out, file)
        cmd = [tool, src, f"--text-file={text_file}", f"--output-file={dst}.tmp", "--layout-features=*",
               "--no-hinting", "--desubroutinize", "--name-IDs=*", "--notdef-outline"]
        if file.endswith(".ttc"):
            cmd.append(f"--font-number={index}")
        subprocess.run(cmd, check=True)
        os.replace(dst + ".tmp", dst)
        print(f"subset_fonts: {file} {os.path.getsize(src) // 1024} KB -> {os.path.getsize(dst) // 1024} KB")
    with open(stamp, "w") as f:
        f.write(digest)


if __name__ == "__main__":
    main()
