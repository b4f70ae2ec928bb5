#!/usr/bin/env bash
# Builds the C and C++ libraries the browser build links, for WebAssembly,
# from Debian's own source packages (apt-get source; ./dev setup adds the
# deb-src entry). Each library is built once into PREFIX and marked done with
# a stamp naming its Debian version, so a second run only checks the stamps;
# a new Debian version of a library rebuilds that one library.
#
#   tools/web/build-deps.sh BUILD_DIR     (./dev web passes build/web)
#
# Result: BUILD_DIR/deps/prefix/{include,lib,lib/pkgconfig}.
#
# The libraries depend on their Debian sources, the recipes below and the
# emscripten release, not on the clone, so they are kept once per machine:
# in $SLOTDRIFT_WASM_CACHE (default ~/.cache/slotdrift/wasm-deps), a folder per
# emscripten release, which BUILD_DIR/deps links to. A clean clone (CI) then
# finds them built; two clones building at once take turns on a lock. An
# empty SLOTDRIFT_WASM_CACHE keeps them inside BUILD_DIR instead. The
# compilers go through ccache when it is installed.
set -euo pipefail

BUILD_DIR=$(realpath -m "${1:?usage: build-deps.sh BUILD_DIR}")
CACHE_ROOT=${SLOTDRIFT_WASM_CACHE-${XDG_CACHE_HOME:-$HOME/.cache}/slotdrift/wasm-deps}
if [ -n "$CACHE_ROOT" ]; then
  # sed reads the whole version text: head would close the pipe early, and
  # emcc, still writing, fails on the broken pipe (pipefail ends the build).
  DEPS="$(realpath -m "$CACHE_ROOT")/emcc-$(emcc --version | sed -n 1p | md5sum | cut -c1-12)"
  mkdir -p "$DEPS" "$BUILD_DIR"
  # A folder of an earlier layout, built in the clone: the link takes its place.
  if [ -d "$BUILD_DIR/deps" ] && [ ! -L "$BUILD_DIR/deps" ]; then rm -rf "$BUILD_DIR/deps"; fi
  ln -sfn "$DEPS" "$BUILD_DIR/deps"
  exec 9>"$DEPS/.lock"
  if ! flock -n 9; then
    echo "build-deps: another build is filling $DEPS; waiting for it"
    flock 9
  fi
else
  DEPS="$BUILD_DIR/deps"
  [ ! -L "$DEPS" ] || rm -f "$DEPS"
fi
SRC="$DEPS/src"
PREFIX="$DEPS/prefix"
LOGS="$DEPS/logs"
JOBS=${JOBS:-$(nproc)}
mkdir -p "$SRC" "$PREFIX/include" "$PREFIX/lib/pkgconfig" "$LOGS"

export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
export PKG_CONFIG_LIBDIR="$PREFIX/lib/pkgconfig"
unset PKG_CONFIG_PATH
# emconfigure and emcmake point pkg-config at emscripten's own folder and add this one.
export EM_PKG_CONFIG_PATH="$PREFIX/lib/pkgconfig"
if command -v ccache >/dev/null; then
  export EM_COMPILER_WRAPPER=ccache
  export CCACHE_BASEDIR="$DEPS" CCACHE_NOHASHDIR=1
fi
CFLAGS_WASM="-O2"

# The Debian versions of a source package, newest first.
src_versions() { apt-cache showsrc "$1" 2>/dev/null | sed -n 's/^Version: //p' | sort -u -r -V; }

# The version fetched for a package (after fetch), else the newest known.
src_version() {
  if [ -f "$SRC/$1.version" ]; then cat "$SRC/$1.version"; else src_versions "$1" | head -n 1; fi
}

# When the mirror serves the .dsc and the upstream tarball but not Debian's
# own part: checks the tarball against the .dsc's SHA-256 and unpacks it.
unpack_orig() {
  local tmp=$1 dsc orig sum
  dsc=$(ls "$tmp"/*.dsc 2>/dev/null | head -n 1)
  orig=$(ls "$tmp"/*.orig.tar.* 2>/dev/null | grep -v '\.asc$' | head -n 1)
  [ -n "$dsc" ] && [ -n "$orig" ] || return 1
  sum=$(sed -n '/^Checksums-Sha256:/,/^[A-Z]/p' "$dsc" | awk -v f="$(basename "$orig")" '$3 == f { print $1 }')
  [ -n "$sum" ] && [ "$(sha256sum "$orig" | cut -d' ' -f1)" = "$sum" ] || return 1
  mkdir -p "$tmp/orig" && tar -xf "$orig" -C "$tmp/orig" || return 1
  find "$tmp/orig" -mindepth 1 -maxdepth 1 -type d | head -n 1
}

# Fetches and unpacks a source package once (the newest version the mirror
# serves: a security update may be listed before the mirror has it); prints
# its directory.
fetch() {
  local pkg=$1 ver dir
  if [ ! -f "$SRC/$pkg.version" ]; then
    local versions
    versions=$(src_versions "$pkg")
    if [ -z "$versions" ]; then
      echo "build-deps: no source package '$pkg' (is the deb-src entry in place? run ./dev setup)" >&2
      return 1
    fi
    for ver in $versions; do
      rm -rf "$SRC/tmp-$pkg" && mkdir -p "$SRC/tmp-$pkg"
      dir=""
      if (cd "$SRC/tmp-$pkg" && apt-get source -qq "$pkg=$ver" >>"$LOGS/fetch-$pkg.log" 2>&1); then
        dir=$(find "$SRC/tmp-$pkg" -mindepth 1 -maxdepth 1 -type d | head -n 1)
      elif dir=$(unpack_orig "$SRC/tmp-$pkg"); then
        echo "build-deps: $pkg $ver: the mirror lacks Debian's part; building the upstream tarball" \
          "the .dsc vouches for, without Debian's patches" >&2
      fi
      if [ -n "$dir" ]; then
        rm -rf "$SRC/$pkg"
        mv "$dir" "$SRC/$pkg"
        rm -rf "$SRC/tmp-$pkg"
        echo "$ver" >"$SRC/$pkg.version"
        break
      fi
    done
    if [ ! -f "$SRC/$pkg.version" ]; then
      echo "build-deps: apt-get source $pkg failed for every version (see $LOGS/fetch-$pkg.log)" >&2
      return 1
    fi
  fi
  echo "$SRC/$pkg"
}

# The stamp names the Debian version and the recipe, so a change to either rebuilds.
stamp_of() {
  local recipe
  recipe=$(declare -f "build_${1//-/_}" | md5sum | cut -c1-8)
  echo "$PREFIX/.built-$1-$(src_version "$1" | tr ':~' '__')-$recipe"
}

# build NAME: runs build_NAME inside the unpacked sources unless the stamp says done.
build() {
  local name=$1 stamp dir start
  dir=$(fetch "$name")
  stamp=$(stamp_of "$name")
  [ -f "$stamp" ] && return 0
  echo "build-deps: building $name ($(src_version "$name")) for wasm (log: $LOGS/$name.log)"
  start=$(date +%s)
  # Run apart and waited for: errexit is off inside a tested command, and
  # every build step must stop at its first failure.
  (cd "$dir" && "build_${name//-/_}") >"$LOGS/$name.log" 2>&1 &
  if ! wait $!; then
    echo "build-deps: $name failed; last lines of $LOGS/$name.log:" >&2
    tail -n 30 "$LOGS/$name.log" >&2
    return 1
  fi
  echo "build-deps: $name done in $(($(date +%s) - start)) s"
  touch "$stamp"
}

cmake_wasm() {
  emcmake cmake -S . -B wasm-build -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX" \
    -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_POSITION_INDEPENDENT_CODE=OFF "$@"
  cmake --build wasm-build -j "$JOBS"
  cmake --install wasm-build
}

build_zlib() {
  rm -rf wasm-build && mkdir wasm-build && cd wasm-build
  CFLAGS="$CFLAGS_WASM" emconfigure ../configure --static --prefix="$PREFIX"
  emmake make -j "$JOBS" libz.a
  emmake make install
}

build_libzip() {
  # CMake's type-size probe cannot read a wasm object; the sizes are wasm32's.
  rm -rf wasm-build
  cmake_wasm -DHAVE_SIZEOF_OFF_T=TRUE -DSIZEOF_OFF_T=8 -DHAVE_SIZEOF_SIZE_T=TRUE -DSIZEOF_SIZE_T=4 -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF -DENABLE_ZSTD=OFF -DENABLE_COMMONCRYPTO=OFF \
    -DENABLE_GNUTLS=OFF -DENABLE_MBEDTLS=OFF -DENABLE_OPENSSL=OFF -DENABLE_WINDOWS_CRYPTO=OFF \
    -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF \
    -DZLIB_INCLUDE_DIR="$PREFIX/include" -DZLIB_LIBRARY="$PREFIX/lib/libz.a"
}

build_bullet() {
  cmake_wasm -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF \
    -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DUSE_GLUT=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF \
    -DINSTALL_LIBS=ON -DUSE_DOUBLE_PRECISION=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF
}

build_freetype() {
  # With our zlib: without one, FreeType compiles its own copy in, whose
  # symbols then clash with zlib's at the link.
  rm -rf wasm-build
  cmake_wasm -DFT_REQUIRE_ZLIB=ON -DZLIB_INCLUDE_DIR="$PREFIX/include" -DZLIB_LIBRARY="$PREFIX/lib/libz.a" \
    -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
    -DFT_DISABLE_BROTLI=ON
}

# Autotools packages: their config.sub predates emscripten, so the host is
# given as bare wasm32 (which also tells configure not to run test programs).
autotools_wasm() {
  local guess build=""
  for guess in config.guess build-aux/config.guess; do
    [ -f "$guess" ] && build=$(sh "$guess") && break
  done
  rm -rf wasm-build && mkdir wasm-build && cd wasm-build
  CFLAGS="$CFLAGS_WASM" emconfigure ../configure --host=wasm32-unknown-none --build="$build" \
    --prefix="$PREFIX" --disable-shared --enable-static "$@"
}

build_harfbuzz() {
  # Over our FreeType; the library only (no subsetter, tools or GLib).
  rm -rf wasm-build
  cmake_wasm -DHB_HAVE_FREETYPE=ON -DHB_HAVE_GLIB=OFF -DHB_HAVE_GOBJECT=OFF -DHB_HAVE_ICU=OFF \
    -DHB_HAVE_GRAPHITE2=OFF -DHB_BUILD_UTILS=OFF -DHB_BUILD_SUBSET=OFF -DHB_BUILD_TESTS=OFF \
    -DFREETYPE_INCLUDE_DIR_ft2build="$PREFIX/include/freetype2" \
    -DFREETYPE_INCLUDE_DIR_freetype2="$PREFIX/include/freetype2" -DFREETYPE_LIBRARY="$PREFIX/lib/libfreetype.a"
}

build_fribidi() {
  # The release tarball carries the generated Unicode tables, so only the
  # library itself is compiled (the table generators would have to run).
  autotools_wasm --disable-docs --disable-deprecated
  emmake make -j "$JOBS" -C lib
  emmake make -C lib install
  emmake make install-pkgconfigDATA
}

build_libdatrie() {
  autotools_wasm --disable-doxygen-doc
  emmake make -j "$JOBS" -C datrie
  emmake make -C datrie install
  emmake make install-pkgconfigDATA
}

build_libthai() {
  # The word-break dictionary is Debian's (libthai-data); the page ships it at
  # the path the library reads by default, so it is not rebuilt here.
  autotools_wasm --datadir=/usr/share --disable-dict --disable-doxygen-doc
  emmake make -j "$JOBS" -C src
  emmake make -C src install
  emmake make -C include install
  emmake make install-pkgconfigDATA
}

build_openssl() {
  # libcrypto only: AES and Base64 of the local-storage files. No threads,
  # sockets or assembler in the browser. The prefix is a fixed name (the
  # library and headers are copied out by hand): it is compiled into every
  # object's flags, and a path of this clone would keep ccache from serving
  # another clone.
  rm -rf wasm-build && mkdir wasm-build && cd wasm-build
  CC=emcc AR=emar RANLIB=emranlib ../Configure linux-generic32 no-asm no-threads no-shared no-dso \
    no-engine no-afalgeng no-async no-sock no-tests no-ui-console --prefix=/wasm --openssldir=/ssl \
    -O2
  make -j "$JOBS" build_generated
  make -j "$JOBS" libcrypto.a
  cp libcrypto.a "$PREFIX/lib/"
  mkdir -p "$PREFIX/include/openssl"
  cp ../include/openssl/*.h include/openssl/*.h "$PREFIX/include/openssl/"
  cat >"$PREFIX/lib/pkgconfig/libcrypto.pc" <<PC
prefix=$PREFIX
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: OpenSSL-libcrypto
Description: OpenSSL cryptography library (wasm)
Version: $(src_version openssl)
Libs: -L\${libdir} -lcrypto
Cflags: -I\${includedir}
PC
}

# Header-only: Debian's installed headers, seen through a folder of their own
# (the host's /usr/include must never reach the wasm compiler), with the
# CMake package file nlohmann/json's find_package expects.
link_headers() {
  local name
  for name in nlohmann stb; do
    if [ ! -d "/usr/include/$name" ]; then
      echo "build-deps: /usr/include/$name is missing (run ./dev setup)" >&2
      return 1
    fi
    ln -sfn "/usr/include/$name" "$PREFIX/include/$name"
  done
  local cm="$PREFIX/share/cmake/nlohmann_json" ver
  ver=$(grep -rhoE '^#define NLOHMANN_JSON_VERSION_(MAJOR|MINOR|PATCH) [0-9]+' /usr/include/nlohmann |
    head -n 3 | awk '{ print $3 }' | paste -sd.)
  mkdir -p "$cm"
  cat >"$cm/nlohmann_jsonConfig.cmake" <<CM
if(NOT TARGET nlohmann_json::nlohmann_json)
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
  set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "$PREFIX/include")
endif()
CM
  cat >"$cm/nlohmann_jsonConfigVersion.cmake" <<CM
set(PACKAGE_VERSION "$ver")
if(PACKAGE_FIND_VERSION_MAJOR EQUAL "${ver%%.*}")
  set(PACKAGE_VERSION_COMPATIBLE TRUE)
endif()
CM
}

# stb is header-only too; Debian's host package ships the compiled
# implementation, which is built here the same way for wasm.
build_stb() {
  local stamp="$PREFIX/.built-stb-$(md5sum /usr/include/stb/stb_image.h /usr/include/stb/stb_image_write.h | md5sum | cut -c1-12)"
  [ -f "$stamp" ] && return 0
  local dir="$DEPS/stb"
  mkdir -p "$dir"
  cat >"$dir/stb.c" <<C
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
C
  emcc $CFLAGS_WASM -I"$PREFIX/include" -c "$dir/stb.c" -o "$dir/stb.o"
  emar rcs "$PREFIX/lib/libstb.a" "$dir/stb.o"
  cat >"$PREFIX/lib/pkgconfig/stb.pc" <<PC
prefix=$PREFIX
Name: stb
Description: stb_image and stb_image_write (wasm)
Version: 0
Libs: -L\${prefix}/lib -lstb
Cflags: -I\${prefix}/include/stb
PC
  touch "$stamp"
}

link_headers
build_stb
build zlib
build libzip
build bullet
build freetype
build harfbuzz
build fribidi
build libdatrie
build libthai
build openssl
echo "build-deps: every library is in $PREFIX"
