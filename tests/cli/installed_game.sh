#!/usr/bin/env bash
# Installs the build in $1 into a temporary prefix and runs the installed game
# from a folder outside the source tree: it must find its content beside
# itself, play a few seconds headless, and keep its data in the XDG data folder.
set -euo pipefail
build=$1
tmp=$(mktemp -d "${TMPDIR:-/tmp}/slotdrift-install.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$tmp/prefix" >"$tmp/install.log" || { cat "$tmp/install.log"; fail "cmake --install"; }
p=$tmp/prefix
for f in bin/slotdrift share/applications/slotdrift.desktop share/icons/hicolor/256x256/apps/slotdrift.png \
  share/icons/hicolor/scalable/apps/slotdrift.svg share/slotdrift/content/Scenes/Main.json \
  share/slotdrift/content/StreamingAssets/AssetBundle/level; do
  [ -e "$p/$f" ] || fail "not installed: $f"
done
[ -n "$(find "$p/share/slotdrift/content/Resources" -name '*.png' -print -quit)" ] || fail "no pictures installed"
[ ! -e "$p/share/slotdrift/content/Bundles" ] || fail "the level templates are installed (only the packed bundle is needed)"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$p/share/applications/slotdrift.desktop" || fail "the desktop entry does not validate"
fi

mkdir -p "$tmp/elsewhere" "$tmp/xdg"
cd "$tmp/elsewhere"
version=$(env -u DISPLAY -u WAYLAND_DISPLAY "$p/bin/slotdrift" --version)
echo "$version"
grep -qx "content: $p/share/slotdrift/content" <<<"$version" || fail "the installed game does not read its own content"

out=$(env -u DISPLAY -u WAYLAND_DISPLAY XDG_DATA_HOME="$tmp/xdg" "$p/bin/slotdrift" --headless --seconds 3 2>&1) ||
  { echo "$out"; fail "the installed game exited with $?"; }
echo "$out" | tail -n 1
if grep -q '\[error\]' <<<"$out"; then
  echo "$out" | grep '\[error\]' | head
  fail "the installed game logged errors"
fi
grep -q '180 frames' <<<"$out" || fail "the run did not play 3 seconds"
[ -f "$tmp/xdg/slotdrift/prefs.json" ] || fail "no record saved in the XDG data folder"
echo "installed game: ok"
