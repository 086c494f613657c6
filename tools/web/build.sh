# Sourced by ./web and the web test (after tools/bootstrap.sh): builds the game for the
# browser into build/web/site.
CID_WEB="$CID_ROOT/build/web"
CID_WEB_PREFIX="$CID_WEB/deps/prefix"
CID_WEB_SITE="$CID_WEB/site"
# This machine's emscripten runs its JavaScript tools with the system's node, which
# finds Debian's JavaScript modules only here.
export NODE_PATH=/usr/share/nodejs

# cid_web_deps: the libraries, built once (or taken from the cache outside the checkout).
cid_web_deps() {
  [ -f "$CID_WEB_PREFIX/.complete" ] || "$CID_ROOT/tools/web/deps.sh" "$CID_WEB_PREFIX"
}

# cid_web_build: the page's program, its data and the page.
cid_web_build() {
  if [ ! -f "$CID_WEB/cmake/build.ninja" ]; then
    emcmake cmake -S "$CID_ROOT" -B "$CID_WEB/cmake" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCID_TESTS=OFF \
      -DCID_BENCH=OFF -DCID_WEB_PREFIX="$CID_WEB_PREFIX" -DCID_WEB_SITE="$CID_WEB_SITE" >/dev/null
  fi
  cmake --build "$CID_WEB/cmake" --target cidadela
}
