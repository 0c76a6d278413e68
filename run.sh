#!/usr/bin/env bash
# Installs what is missing, builds, and plays the game against the local server.
# Arguments go to the game; --help lists them.
set -euo pipefail
root=$(dirname "$0")

needs_display=true
own_server=true
for argument; do
  case $argument in
    -h | --help | --version) needs_display=false own_server=false ;;
    --server | --server=*) own_server=false ;;
  esac
done
if $needs_display && [[ -z ${DISPLAY:-}${WAYLAND_DISPLAY:-}${SDL_VIDEODRIVER:-} ]]; then
  echo "Frostmere needs a display, and neither DISPLAY nor WAYLAND_DISPLAY is set." >&2
  exit 1
fi

"$root/tools/build.sh" release frostmere frostmere-serve frostmere-drive packages
$own_server || exec "$root/build/frostmere" "$@"

# The server's first line is its address; the rest are the analytics events that it receives.
exec {output}< <(exec "$root/build/frostmere-serve")
server=$!
trap 'kill "$server" 2>/dev/null && wait "$server" || true' EXIT
read -r url <&"$output"
cat <&"$output" &

# In the background, so that a signal to this script can be passed on: the game then saves and ends.
"$root/build/frostmere" --server "$url" "$@" &
game=$!
trap 'kill "$game"; wait "$game"; exit' INT TERM HUP
wait "$game"
