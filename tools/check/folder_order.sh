#!/usr/bin/env bash
# A folder includes only the folders below it, and only main knows the desktop.
source "$(dirname "$0")/common.sh"

status=0
above='tools|tests|\.\.'
for ((i = ${#GAME_FOLDERS[@]} - 1; i >= 0; i--)); do
  folder=${GAME_FOLDERS[i]}
  sources "$folder" | refuse "$folder/ includes a folder above it" "^#include \"($above)/" || status=1
  above+="|$folder"
done

sources "${GAME_FOLDERS[@]}" | grep -vE '^(platform/desktop/|shell/main\.cpp$)' |
  refuse "Portable code includes the desktop's" '^#include "platform/desktop/' || status=1
exit $status
