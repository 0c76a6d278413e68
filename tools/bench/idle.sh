#!/bin/bash
# Prints, as "name figure" lines, what the real game takes as a returning player leaves it on the
# title screen: its share of a core in percent and its wake-ups a second while the title's snow
# flurry falls, its memory and the same figures once the flurry is over, then in the background
# and on a still screen. Usage, on a display of 1920 x 1080: xvfb-run idle.sh BUILD_FOLDER
set -eu
build=$1
storage=$(mktemp -d)
game=
trap '[ -z "$game" ] || { kill "$game"; wait "$game"; }; rm -r "$storage"' EXIT

# In stage units.
click() { xdotool mousemove $(($1 * 12 / 5)) $(($2 * 12 / 5)) click 1; }
megabytes() { awk -v name="$1:" '$1 == name { print $2 / 1000 }' /proc/"$game"/status; }
nanoseconds() { cat "$@" | awk '{ sum += $1 } END { printf "%.0f", sum }'; }
# Each wake-up is a switch away from the thread, by its own will or not.
switches() { cat "$@" | awk '/ctxt_switches/ { sum += $2 } END { printf "%.0f", sum }'; }
measure() {
  local cpu main_cpu all main
  sleep 3
  cpu=$(nanoseconds /proc/"$game"/task/*/schedstat)
  main_cpu=$(nanoseconds /proc/"$game"/task/"$game"/schedstat)
  all=$(switches /proc/"$game"/task/*/status)
  main=$(switches /proc/"$game"/task/"$game"/status)
  sleep 10
  echo "$1-share $(awk "BEGIN { print ($(nanoseconds /proc/"$game"/task/*/schedstat) - $cpu) / 1e8 }")"
  echo "$1-main-share $(awk "BEGIN { print ($(nanoseconds /proc/"$game"/task/"$game"/schedstat) - $main_cpu) / 1e8 }")"
  echo "$1-wakeups $(awk "BEGIN { print ($(switches /proc/"$game"/task/*/status) - $all) / 10 }")"
  echo "$1-main-wakeups $(awk "BEGIN { print ($(switches /proc/"$game"/task/"$game"/status) - $main) / 10 }")"
}

printf '%s\n' 'until screen LangBg' 'tap Daily_Gift.c1' 'wait 3000' |
  "$build/frostmere-drive" --storage "$storage" >/dev/null
# This driver takes the sound as a device would, so the music is decoded and mixed.
SDL_AUDIODRIVER=dummy "$build/frostmere" --storage "$storage" --server http://127.0.0.1:1 &
game=$!
# The title shows some 10 s after the launch, and its flurry falls for 20 s.
sleep 15
window=$(xdotool search --name Frostmere)
xdotool windowfocus "$window"
measure flurry
sleep 15
echo "resident $(megabytes VmRSS)"
echo "anonymous $(megabytes RssAnon)"
measure title
xdotool windowfocus "$(xdotool search --maxdepth 0 --name '')"
measure background
xdotool windowfocus "$window"
sleep 1
click 400 320  # the pause popup's continue
click 150 382  # the achievements page
measure still
