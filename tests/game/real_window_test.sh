#!/bin/bash
# Plays the real game with real mouse and key events, from the title into the profile and into
# chapter 1, then ends it with SIGTERM and finds the changes stored.
# Usage: xvfb-run real_window_test.sh BUILD_FOLDER
set -eu
build=$1
storage=$(mktemp -d)
game=
trap '[ -z "$game" ] || kill -KILL "$game"; rm -r "$storage"' EXIT

drive() { printf '%s\n' "$@" | "$build/frostmere-drive" --storage "$storage" | tail -n 1; }
# In stage units, on a display twice that size.
click() { xdotool mousemove $(($1 * 2)) $(($2 * 2)) click 1; }
stored() { grep -qa "$1" "$storage/Frostmere.conf"; }

# Away from its packages, the game says what it lacks and fails.
cp "$build/frostmere" "$storage/bare"
if message=$(SDL_AUDIODRIVER=none "$storage/bare" --storage "$storage" 2>&1); then exit 1; fi
grep -q 'app.pak .* is missing or damaged' <<<"$message"

# A first run that takes the daily gift, so that the second opens on the bare title screen.
drive 'until screen LangBg' 'tap Daily_Gift.c1' 'wait 3000' >/dev/null

# Nothing listens on port 1, so the game is offline.
launch() {
  SDL_AUDIODRIVER=none "$build/frostmere" --storage "$storage" --server http://127.0.0.1:1 &
  game=$!
}
# Gone, or a zombie that waits for `wait`.
ended() { [ ! -e /proc/"$game" ] || [ "$(awk '{ print $3 }' /proc/"$game"/stat)" = Z ]; }
# The game sleeps without end on a still screen: the signal itself must wake it.
quit() {
  kill -TERM "$game"
  for _ in $(seq 300); do
    if ended; then break; fi
    sleep 0.1
  done
  ended
  wait "$game"
  game=
}

# However slow the machine: tries until the start-up is over and the name has been taken.
rename_player() {
  for _ in $(seq 120); do
    sleep 0.5
    click 40 38
    sleep 0.3
    xdotool key --repeat 10 BackSpace
    xdotool type "$1"
    click 400 376
    sleep 0.2
    if stored "$1"; then break; fi
  done
}

launch
rename_player Noelle
# This switch reaches the file only with the next write, which the end of the app must bring.
click 764 36
click 552 134
sleep 1
quit

[ "$(drive 'until screen Title' 'get field nameStr')" = '{"ok":true,"value":"Noelle"}' ]
[ "$(drive 'until screen Title' 'get field glitter_on')" = '{"ok":true,"value":false}' ]

launch
rename_player Holly
# Start, the first case, its story's close button, chapter 1; the back key closes the advert.
for point in '400 236' '145 190' '748 64' '145 190'; do
  click "${point% *}" "${point#* }"
  sleep 1.5
done
xdotool key Escape
sleep 10
quit

grep -qa main1 "$storage/File1to10.conf"
[ "$(drive 'until screen Title' 'get field ssst')" = '{"ok":true,"value":1}' ]
