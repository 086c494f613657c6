#!/usr/bin/env bash
# Draws the picture book of docs/walkthrough.md from the game itself: one picture per
# scene of the build list and a few story moments, each played by the test pilot with a
# script of tools/pictures/, at 960x540, into docs/pictures/. The runs are deterministic
# (fixed frame time, seeded random numbers, a fresh data folder), so the same build
# draws the same pictures.
#   tools/pictures.sh            every picture
#   tools/pictures.sh NAME...    only these (City, tia-mei, ...)
source "$(dirname "$0")/bootstrap.sh"
cid_install_packages optipng
cid_configure "$CID_ROOT/build/release" Release
cmake --build "$CID_ROOT/build/release" --target cidadela videos

GAME="$CID_ROOT/build/release/src/app/cidadela"
SCRIPTS="$CID_ROOT/tools/pictures"
OUT="$CID_ROOT/docs/pictures"
SIZE=960x540
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$OUT"

# The frame at which a script of steps is done, from a headless run's dump.
frames_of() {
  local script="$1"; shift
  rm -rf "$WORK/data"
  "$GAME" --headless "$@" --input "$script" --data-dir "$WORK/data" --dump "$WORK/dump.json" >/dev/null
  python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["frame"])' "$WORK/dump.json"
}

# shoot NAME FRAMES [ARGS...]: docs/pictures/NAME.png at that frame.
shoot() {
  local name="$1" frames="$2"; shift 2
  rm -rf "$WORK/data"
  "$GAME" --screenshot "$OUT/$name.png" --size "$SIZE" --frames "$frames" --data-dir "$WORK/data" "$@"
  optipng -quiet -o2 "$OUT/$name.png"
}

# story NAME [ARGS...]: the moment tools/pictures/NAME.input ends on.
story() {
  local name="$1"; shift
  local script="$SCRIPTS/$name.input"
  shoot "$name" "$(frames_of "$script" "$@")" --input "$script" "$@"
}

# minigame SCENE FRAMES: the scene's minigame in the pilot's winning play, after its
# how-to panel (the bear is found within ten seconds, so its maze is drawn sooner).
minigame() {
  shoot "$1" "$2" --scene "$1" --input "$SCRIPTS/minigame.input"
}

picture() {
  case "$1" in
    Title) shoot Title 60 --scene Title ;;
    CharacterCreation) story character-creation && mv "$OUT/character-creation.png" "$OUT/CharacterCreation.png" ;;
    City) story city && mv "$OUT/city.png" "$OUT/City.png" ;;
    AuntHouse) story aunt-house && mv "$OUT/aunt-house.png" "$OUT/AuntHouse.png" ;;
    Hospital) shoot Hospital 60 --scene Hospital ;;
    RescueMaze) minigame "$1" 240 ;;
    RemedyRun | ReportMaze | FruitCollector | WaterBox) minigame "$1" 600 ;;
    tia-mei | district | minigame-menu | map | credits) story "$1" ;;
    *) echo "no picture called $1" >&2; return 1 ;;
  esac
}

ALL=(Title CharacterCreation City AuntHouse Hospital RemedyRun ReportMaze RescueMaze FruitCollector WaterBox
  tia-mei district minigame-menu map credits)
[ $# -gt 0 ] || set -- "${ALL[@]}"
for name in "$@"; do picture "$name"; done
