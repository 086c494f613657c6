#!/usr/bin/env bash
# Builds the libraries the game links, for the browser, from Debian's source packages:
# Bullet's collision part, Lua 5.4, yaml-cpp, pugixml, fmt, stb's image and font
# readers, SDL2 and SDL2_mixer (WAV only: the game's sounds are made as WAV). The apt source entry comes from this
# machine's own apt sources, their `deb` entries read as `deb-src`, so no host is named
# here. The result, a prefix with include/, lib/ and lib/pkgconfig/, goes to
# build/web/deps/prefix and to a cache outside the checkout keyed by the package
# versions, so a fresh clone on the same machine does not build them again.
#
# Usage: tools/web/deps.sh [--cached-only] OUT_PREFIX
#   --cached-only: only take them from the cache; exit 3 when they are not there.
set -euo pipefail

cached_only=""
if [ "${1:-}" = --cached-only ]; then cached_only=yes; shift; fi
prefix="$1"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(dirname "$prefix")"
apt_dir="$work/apt"
export NODE_PATH=/usr/share/nodejs
sources=(bullet lua5.4 yaml-cpp pugixml fmtlib libstb libsdl2 libsdl2-mixer)

apt_opts=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$apt_dir/parts"
  -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o Debug::NoLocking=1)

derive_sources() {
  rm -rf "$apt_dir/parts"
  mkdir -p "$apt_dir/parts" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
  local f found=""
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    grep -E '^[[:space:]]*deb[[:space:]]' "$f" | sed -E 's/^[[:space:]]*deb[[:space:]]/deb-src /' \
      > "$apt_dir/parts/$(basename "$f")" || true
    [ -s "$apt_dir/parts/$(basename "$f")" ] && found=yes
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    # A deb822 entry lists its types on one line: keep only entries that have `deb`.
    awk 'BEGIN { RS = ""; ORS = "\n\n" }
         /(^|\n)Types:[^\n]*[[:space:]]deb([[:space:]]|$)/ {
           sub(/Types:[^\n]*/, "Types: deb-src"); print }' "$f" > "$apt_dir/parts/$(basename "$f")"
    [ -s "$apt_dir/parts/$(basename "$f")" ] && found=yes
  done
  if [ -z "$found" ]; then
    echo "error: no deb entry in this machine's apt sources to derive a deb-src entry from" >&2
    exit 1
  fi
  apt-get "${apt_opts[@]}" update -qq >/dev/null
}

# The cache key: every source package's version, the compiler and the recipe below.
derive_sources
key="$( { for s in "${sources[@]}"; do
            apt-cache "${apt_opts[@]}" showsrc --only-source "$s" | awk '/^Version:/ { print $2; exit }'
          done; emcc --version | head -1; sed -n '/^# The recipe/,$p' "$0"; } | sha256sum | cut -c1-16)"
cache_root="${XDG_CACHE_HOME:-$HOME/.cache}/cidadela-web"
if [ -f "$cache_root/$key/.complete" ]; then
  rm -rf "$prefix"; mkdir -p "$(dirname "$prefix")"
  cp -a "$cache_root/$key" "$prefix"
  # The .pc files name the prefix the cache was filled from, another checkout's perhaps,
  # which may be gone: they name this one.
  built_in="$(sed -n 's/^prefix=//p' "$prefix"/lib/pkgconfig/*.pc | head -1)"
  [ -z "$built_in" ] || [ "$built_in" = "$prefix" ] || sed -i "s|$built_in|$prefix|g" "$prefix"/lib/pkgconfig/*.pc
  echo "Web libraries taken from the cache ($cache_root/$key)"
  exit 0
fi
[ -z "$cached_only" ] || exit 3

# The recipe: what the cache key covers.
src="$work/src"
rm -rf "$src" "$prefix"
mkdir -p "$src" "$prefix/include" "$prefix/lib/pkgconfig"
(cd "$src" && apt-get "${apt_opts[@]}" source -qq --only-source "${sources[@]}" >/dev/null 2>&1) || {
  echo "error: apt-get source could not fetch: ${sources[*]}" >&2; exit 1; }
dir_of() { find "$src" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*" | head -1; }

jobs="${CMAKE_BUILD_PARALLEL_LEVEL:-3}"
cmake_lib() {  # cmake_lib SOURCE_DIR [cmake args...]
  local dir="$1"; shift
  emcmake cmake -S "$dir" -B "$dir/build-web" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_CXX_FLAGS="-fexceptions" "$@" >/dev/null
}

echo "Building fmt, pugixml and yaml-cpp for the web"
d="$(dir_of fmtlib)"; cmake_lib "$d" -DFMT_TEST=OFF -DFMT_DOC=OFF && cmake --build "$d/build-web" --target install >/dev/null
d="$(dir_of pugixml)"; cmake_lib "$d" && cmake --build "$d/build-web" --target install >/dev/null
d="$(dir_of yaml-cpp)"; cmake_lib "$d" -DYAML_CPP_BUILD_TESTS=OFF -DYAML_CPP_BUILD_TOOLS=OFF \
  -DYAML_CPP_BUILD_CONTRIB=OFF && cmake --build "$d/build-web" --target install >/dev/null

echo "Building Bullet's collision library for the web"
d="$(dir_of bullet)"
cmake_lib "$d" -DBUILD_BULLET2_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_CPU_DEMOS=OFF \
  -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_PYBULLET=OFF -DBUILD_BULLET3=OFF -DINSTALL_LIBS=OFF
cmake --build "$d/build-web" --target BulletCollision LinearMath >/dev/null
mkdir -p "$prefix/include/bullet"
(cd "$d/src" && find LinearMath BulletCollision btBulletCollisionCommon.h -name '*.h' -exec cp --parents {} "$prefix/include/bullet/" \;)
find "$d/build-web" \( -name libBulletCollision.a -o -name libLinearMath.a \) -exec cp {} "$prefix/lib/" \;
version="$(cat "$d/VERSION")"
cat > "$prefix/lib/pkgconfig/bullet.pc" <<PC
prefix=$prefix
Name: bullet
Description: Bullet's collision detection, built for the web
Version: $version
Libs: -L\${prefix}/lib -lBulletCollision -lLinearMath
Cflags: -I\${prefix}/include/bullet
PC

echo "Building Lua 5.4 for the web"
d="$(dir_of lua5.4)"
mkdir -p "$d/build-web" "$prefix/include/lua5.4"
# Debian's luaconf.h names the machine's multiarch folder in its module paths.
echo '#define DEB_HOST_MULTIARCH "wasm32-emscripten"' > "$d/src/lua5.4-deb-multiarch.h"
objs=()
for c in "$d"/src/*.c; do
  case "$(basename "$c")" in lua.c|luac.c) continue ;; esac
  objs+=("$d/build-web/$(basename "$c" .c).o")
done
printf '%s\n' "${objs[@]}" | xargs -P "$jobs" -I{} sh -c \
  'o="$1"; emcc -O2 -c "'"$d"'/src/$(basename "$o" .o).c" -o "$o"' _ {}
emar rcs "$prefix/lib/liblua5.4.a" "${objs[@]}"
cp "$d"/src/{lua.h,luaconf.h,lualib.h,lauxlib.h,lua.hpp,lua5.4-deb-multiarch.h} "$prefix/include/lua5.4/"
cat > "$prefix/lib/pkgconfig/lua5.4.pc" <<PC
prefix=$prefix
Name: lua5.4
Description: Lua 5.4, built for the web
Version: $(sed -n 's/.*LUA_VERSION_RELEASE_NUM[[:space:]]*\([0-9]*\).*/\1/p' "$d/src/lua.h")
Libs: -L\${prefix}/lib -llua5.4
Cflags: -I\${prefix}/include/lua5.4
PC

echo "Building SDL2 and SDL2_mixer for the web"
d="$(dir_of libsdl2)"
cmake_lib "$d" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
cmake --build "$d/build-web" --target install >/dev/null
d="$(dir_of libsdl2-mixer)"
cmake_lib "$d" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
  -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF \
  -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_DEPS_SHARED=OFF
cmake --build "$d/build-web" --target install >/dev/null

echo "Building stb for the web"
d="$(find "$src" -maxdepth 1 -mindepth 1 -type d -name "libstb-*" | head -1)"
mkdir -p "$d/build-web" "$prefix/include/stb"
cp "$d"/stb_image.h "$d"/stb_image_write.h "$d"/stb_truetype.h "$prefix/include/stb/"
for part in image image_write truetype; do
  upper="$(echo "$part" | tr a-z A-Z)"
  printf '#define STB_%s_IMPLEMENTATION\n#include "stb_%s.h"\n' "$upper" "$part" > "$d/build-web/stb_$part.c"
  emcc -O2 -I"$d" -c "$d/build-web/stb_$part.c" -o "$d/build-web/stb_$part.o"
done
emar rcs "$prefix/lib/libstb.a" "$d"/build-web/stb_*.o

# The header-only libraries come from their Debian packages as they are.
for h in glm CLI; do ln -sfn "/usr/include/$h" "$prefix/include/$h"; done

touch "$prefix/.complete"
mkdir -p "$cache_root"
rm -rf "$cache_root/$key.tmp"
cp -a "$prefix" "$cache_root/$key.tmp" && mv "$cache_root/$key.tmp" "$cache_root/$key"
