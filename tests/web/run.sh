#!/usr/bin/env bash
# The browser build's test, run by ./test: builds the page when its libraries are
# there (built by ./web, or in the cache it fills outside the checkout) and plays it in
# headless Chromium. Without chromium, or before the libraries were ever built, it
# says why on one line and passes. Extra arguments go to web_test.py (--figures).
source "$(dirname "$0")/../../tools/bootstrap.sh"
source "$CID_ROOT/tools/web/build.sh"
if ! command -v chromium >/dev/null 2>&1 || ! command -v emcmake >/dev/null 2>&1; then
  echo "Web test skipped: chromium or emscripten is not installed (./web installs both)."
  exit 0
fi
if ! cid_web_deps_current && ! "$CID_ROOT/tools/web/deps.sh" --cached-only "$CID_WEB_PREFIX"; then
  echo "Web test skipped: the web libraries are not built yet (./web builds them once, 5 to 10 minutes)."
  exit 0
fi
start=$SECONDS
cid_web_build >/dev/null
cid_web_videos >/dev/null
echo "Web page built in $((SECONDS - start)) s"
exec python3 "$CID_ROOT/tests/web/web_test.py" "$CID_WEB_SITE" "$@"
