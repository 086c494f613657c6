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

# cid_web_videos: the educational clips, made by the desktop build (they are WebM with
# VP8 and Vorbis, which browsers play as they are) and put beside the page. The page
# plays without them: a video spot then closes its screen and pays nothing.
cid_web_videos() {
  cid_configure "$CID_ROOT/build/release" Release
  if cmake --build "$CID_ROOT/build/release" --target videos; then
    mkdir -p "$CID_WEB_SITE/videos"
    cp -u "$CID_ROOT"/build/release/videos/*.webm "$CID_WEB_SITE/videos/"
  else
    echo "The videos could not be made (see above); the page plays without them."
  fi
}
