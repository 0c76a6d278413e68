#!/bin/bash
# Prints the share of a core, in percent, that the real game takes on a still screen and then in the
# background. Usage, on a display of 1920 x 1080: xvfb-run idle.sh BUILD_FOLDER
set -eu
build=$1
storage=$(mktemp -d)
game=
trap '[ -z "$game" ] || { kill "$game"; wait "$game"; }; rm -r "$storage"' EXIT

# In stage units.
click() { xdotool mousemove $(($1 * 12 / 5)) $(($2 * 12 / 5)) click 1; }
nanoseconds() { cat /proc/"$game"/task/*/schedstat | awk '{ sum += $1 } END { printf "%.0f", sum }'; }
share() {
  local before
  sleep 3
  before=$(nanoseconds)
  sleep 10
  awk "BEGIN { print ($(nanoseconds) - $before) / 1e8 }"
}

printf '%s\n' 'until screen LangBg' 'tap Daily_Gift.c1' 'wait 3000' |
  "$build/frostmere-drive" --storage "$storage" >/dev/null
# This driver takes the sound as a device would, so the music is decoded and mixed.
SDL_AUDIODRIVER=dummy "$build/frostmere" --storage "$storage" --server http://127.0.0.1:1 &
game=$!
sleep 15
window=$(xdotool search --name Frostmere)
xdotool windowfocus "$window"
click 150 382  # the achievements page
share
xdotool windowfocus "$(xdotool search --maxdepth 0 --name '')"
share
