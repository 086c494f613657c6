# Sourced by ./web and the web test (after tools/bootstrap.sh): builds the game for the
# browser into build/web/site.
CID_WEB="$CID_ROOT/build/web"
CID_WEB_PREFIX="$CID_WEB/deps/prefix"
CID_WEB_SITE="$CID_WEB/site"
# This machine's emscripten runs its JavaScript tools with the system's node, which
# finds Debian's JavaScript modules only here.
export NODE_PATH=/usr/share/nodejs

# cid_web_deps_current: whether the libraries were built by tools/web/deps.sh as it
# stands (it writes its own hash into the prefix's .complete).
cid_web_deps_current() {
  [ "$(cat "$CID_WEB_PREFIX/.complete" 2>/dev/null)" = "$(sha256sum "$CID_ROOT/tools/web/deps.sh" | cut -c1-16)" ]
}

# cid_web_deps: the libraries, built once (or taken from the cache outside the checkout).
cid_web_deps() {
  cid_web_deps_current || "$CID_ROOT/tools/web/deps.sh" "$CID_WEB_PREFIX"
}

# cid_web_build: the page's program, its data and the page; configured again when the
# libraries were made anew.
cid_web_build() {
  if [ ! -f "$CID_WEB/cmake/build.ninja" ] || [ "$CID_WEB_PREFIX/.complete" -nt "$CID_WEB/cmake/CMakeCache.txt" ]; then
    emcmake cmake -S "$CID_ROOT" -B "$CID_WEB/cmake" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCID_TESTS=OFF \
      -DCID_BENCH=OFF -DCID_SHAPED_TEXT=ON -DCID_WEB_PREFIX="$CID_WEB_PREFIX" -DCID_WEB_SITE="$CID_WEB_SITE" >/dev/null
  fi
  cmake --build "$CID_WEB/cmake" --target cidadela
}

# cid_web_videos: the educational clips, made by the desktop build as WebM (VP8 and
# Vorbis) and put beside the page, each also as MP4 (H.264 and AAC, which every current
# browser plays, iPhones' and iPads' included, at about a fifth of the size), made again
# only when its WebM changes. The page plays without them: a video spot then closes its
# screen and pays nothing.
cid_web_videos() {
  cid_configure "$CID_ROOT/build/release" Release
  if ! cmake --build "$CID_ROOT/build/release" --target videos; then
    echo "The videos could not be made (see above); the page plays without them."
    return 0
  fi
  mkdir -p "$CID_WEB_SITE/videos"
  local webm mp4
  for webm in "$CID_ROOT"/build/release/videos/*.webm; do
    cp -u "$webm" "$CID_WEB_SITE/videos/"
    mp4="$CID_WEB_SITE/videos/$(basename "$webm" .webm).mp4"
    [ "$mp4" -nt "$webm" ] && continue
    if ! ffmpeg -hide_banner -loglevel error -y -i "$webm" -threads "${CMAKE_BUILD_PARALLEL_LEVEL:-3}" \
        -c:v libx264 -preset veryfast -crf 28 -tune stillimage -pix_fmt yuv420p -c:a aac -b:a 96k \
        -movflags +faststart -f mp4 "$mp4.part"; then
      rm -f "$mp4.part"
      echo "$(basename "$webm") could not be made into MP4; browsers that play WebM still show it."
      continue
    fi
    mv "$mp4.part" "$mp4"
  done
}
