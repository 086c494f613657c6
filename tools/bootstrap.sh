# Sourced by ./play and ./test: installs the Debian packages the build needs and
# builds one configuration incrementally.
set -euo pipefail

CID_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
CID_PACKAGES=(cmake ninja-build g++ lld pkg-config libgtest-dev libgmock-dev libbenchmark-dev python3
  libglm-dev libbullet-dev liblua5.4-dev libyaml-cpp-dev libpugixml-dev libfmt-dev libcli11-dev
  libstb-dev libespeak-ng-dev espeak-ng-data libfreetype-dev libharfbuzz-dev fonts-dejavu-core
  fonts-sil-andika fonts-comfortaa fonts-noto-color-emoji libsdl2-dev libsdl2-mixer-dev libepoxy-dev
  libegl-dev libgl1-mesa-dri xvfb xauth libavformat-dev libavcodec-dev libswscale-dev libswresample-dev
  libavutil-dev ffmpeg espeak-ng)

cid_install_packages() {
  local missing=() p
  for p in "${CID_PACKAGES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing packages: ${missing[*]}"
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then
      sudo=(sudo)
    else
      echo "error: missing packages and neither root nor sudo is available: ${missing[*]}" >&2
      echo "       install them with: apt-get install ${missing[*]}" >&2
      exit 1
    fi
  fi
  if ! command -v apt-get >/dev/null 2>&1; then
    echo "error: apt-get not found; install these packages by hand: ${missing[*]}" >&2
    exit 1
  fi
  if ! { "${sudo[@]}" apt-get update -qq &&
         DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"; }; then
    echo "error: could not install: ${missing[*]}" >&2
    exit 1
  fi
}

# cid_configure DIR BUILD_TYPE [extra cmake args...]: once per build folder.
cid_configure() {
  local dir="$1" type="$2"; shift 2
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S "$CID_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" "$@" >/dev/null
  fi
}

# cid_build DIR BUILD_TYPE [extra cmake args...]: every target.
cid_build() {
  cid_configure "$@"
  cmake --build "$1"
}

# cid_play_args ARGS...: the executable's arguments for ./play, one per line. Without
# a display, a run that asks for no mode of its own (a window, that is) is played
# headless instead; --screenshot and --bench-frames draw offscreen and need none.
cid_play_args() {
  local a mode=""
  [ "${1:-}" = save ] && mode=yes
  for a in "$@"; do
    case "$a" in
      --headless|--validate|--screenshot|--screenshot=*|--bench-frames|--bench-frames=*|-h|--help) mode=yes ;;
    esac
  done
  if [ -z "$mode" ] && [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    printf '%s\n' --headless
  fi
  [ $# -eq 0 ] || printf '%s\n' "$@"
}
