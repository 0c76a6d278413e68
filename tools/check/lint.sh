#!/usr/bin/env bash
# clang-tidy on the game and its tools. Needs a finished build, for the generated headers.
source "$(dirname "$0")/common.sh"

sources "${GAME_FOLDERS[@]}" tools | grep '\.cpp$' |
  xargs -P "$(nproc)" -n 1 clang-tidy -p build --quiet 2>&1 |
  { grep -vE '(^|[0-9 ])warnings? generated\.$' || true; }
