#!/usr/bin/env bash
# Builds the browser version of the game into build/web/site (./dev web runs it).
#
#   1. the native build's content steps (pictures drawn from tools/art, the
#      level bundle packed), which write into content/ for every build;
#   2. the wasm libraries from Debian's sources (tools/web/build-deps.sh, once);
#   3. the fonts cut to the shipped texts (tools/web/subset_fonts.py);
#   4. the game for wasm (emscripten, a configure of its own in build/web/game)
#      and the page laid out in build/web/site.
#
# JOBS=n sets the parallel jobs (default: all cores).
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
WEB="$ROOT/build/web"
JOBS=${JOBS:-$(nproc)}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
start=$(date +%s)

for tool in emcc emcmake pyftsubset; do
  command -v "$tool" >/dev/null || { echo "web: $tool is missing: run ./dev setup" >&2; exit 1; }
done

# 1. content/ as every build sees it.
PRESET=dev JOBS=$JOBS "$ROOT/dev" build --target art bundle_level >/dev/null

# 2. the libraries.
JOBS=$JOBS "$ROOT/tools/web/build-deps.sh" "$WEB"
PREFIX="$WEB/deps/prefix"

# 3. the fonts.
python3 "$ROOT/tools/web/subset_fonts.py" "$ROOT/content" "$WEB/fonts"

# 4. the game and the page.
export PKG_CONFIG_LIBDIR="$PREFIX/lib/pkgconfig" EM_PKG_CONFIG_PATH="$PREFIX/lib/pkgconfig"
unset PKG_CONFIG_PATH
if command -v ccache >/dev/null; then
  export EM_COMPILER_WRAPPER=ccache
  export CCACHE_BASEDIR="$ROOT" CCACHE_NOHASHDIR=1
fi
# Ninja, as the native presets: a folder configured with another generator is
# configured afresh.
if [ -f "$WEB/game/CMakeCache.txt" ] && ! grep -qx 'CMAKE_GENERATOR:INTERNAL=Ninja' "$WEB/game/CMakeCache.txt"; then
  rm -rf "$WEB/game/CMakeCache.txt" "$WEB/game/CMakeFiles"
fi
if [ ! -f "$WEB/game/CMakeCache.txt" ]; then
  emcmake cmake -G Ninja -S "$ROOT" -B "$WEB/game" -DCMAKE_BUILD_TYPE=Release \
    -DSLOTDRIFT_BUILD_TESTS=OFF -DSLOTDRIFT_BUILD_BENCH=OFF -DSLOTDRIFT_BUILD_DESKTOP=OFF \
    -DCMAKE_FIND_ROOT_PATH="$PREFIX" -Dnlohmann_json_DIR="$PREFIX/share/cmake/nlohmann_json" \
    "-DCMAKE_CXX_FLAGS=-fexceptions -include $ROOT/src/platform/web/compat/FloatCharconv.h" \
    -DCMAKE_EXE_LINKER_FLAGS=-fexceptions \
    -DSLOTDRIFT_WEB_FONTS="$WEB/fonts" -DSLOTDRIFT_WEB_SITE="$WEB/site" >"$WEB/configure.log" 2>&1 || {
    tail -n 40 "$WEB/configure.log" >&2
    echo "web: the wasm configure failed (log: build/web/configure.log)" >&2
    rm -f "$WEB/game/CMakeCache.txt"
    exit 1
  }
fi
cmake --build "$WEB/game" -j "$JOBS" --target web_site
echo "web: the page is in build/web/site ($(($(date +%s) - start)) s)"
