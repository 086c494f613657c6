#!/usr/bin/env bash
# Records what the game sounds like: the title's music, a City walk with a conversation
# read aloud, and a minigame, each played in a window on a virtual display with SDL's
# file writer as the sound device, then prints each recording's levels (levels.py).
#   tools/sound/record.sh [OUT_DIR]   (the built game in build/release)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
app="$root/build/release/src/app/cidadela"
out="${1:-$root/build/sound}"
mkdir -p "$out"
record() {  # NAME SCENE FRAMES STEPS
  local home="$out/$1-home"
  rm -rf "$home" && mkdir -p "$home/cidadela"
  # Lines are read aloud, as a child who asked for it hears them.
  printf 'readToMe = 1\n' > "$home/cidadela/settings.txt"
  env -u DISPLAY -u WAYLAND_DISPLAY XDG_CONFIG_HOME="$home" XDG_DATA_HOME="$home" \
    SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$out/$1.raw" \
    xvfb-run -a -s '-screen 0 1280x720x24' "$app" --scene "$2" --frames "$3" --input "$here/$4" \
    > "$out/$1.log" 2>&1 || { echo "$1: the game failed, see $out/$1.log"; return 1; }
}
record title Title 1800 title.steps
record city Title 3000 city.steps
record minigame RemedyRun 3000 minigame.steps
python3 "$here/levels.py" "$out"/title.raw "$out"/city.raw "$out"/minigame.raw
