#!/bin/bash
# Starts the game with storage folders and servers that cannot work, and beside a copy that holds
# its folder: each is told on standard error, ends the game with a failure and writes nothing.
# Usage: command_line_test.sh BUILD_FOLDER
set -eu
build=$1
scratch=$(mktemp -d)
holder=
trap '[ -z "$holder" ] || kill "$holder"; rm -r "$scratch"' EXIT
cd "$scratch"
touch file
mkdir held

# Fails with a message that holds $1; no display, so no window could open.
refused() {
  local told=$1
  shift
  if message=$(env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=none "$build/frostmere" "$@" 2>&1)
  then
    echo "started: $*"
    exit 1
  fi
  grep -qF -- "$told" <<<"$message" || { echo "for $*: $message"; exit 1; }
}
# What the scratch folder holds, with the lock file that the holder makes.
contents() { find "$scratch" -printf '%P %s %T@\n' | sort; }

refused 'empty path' --storage ''
refused "$scratch/file cannot be used: it is a file" --storage file
refused "$scratch/file/below cannot be used: $scratch/file is a file" --storage ./file/below
for server in 'file:///etc' notaurl '' 'http://' 'https:///path'; do
  refused "http or https address, not \"$server\"" --storage "$scratch/new" --server "$server"
done
[ ! -e "$scratch/new" ]
for name in .Frostmere.conf.new .device-id.new File1to10.conf; do [ ! -e "/$name" ]; done

# The lock the game takes, taken by another program.
flock "$scratch/held/.Frostmere.lock" sleep 60 &
holder=$!
for _ in $(seq 50); do [ -e "$scratch/held/.Frostmere.lock" ] && break; sleep 0.1; done
sleep 0.2
before=$(contents)
refused "Frostmere is already running with the storage folder $scratch/held" --storage held
[ "$(contents)" = "$before" ]
