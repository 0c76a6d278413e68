#!/usr/bin/env bash
# Every C++ file is as clang-format would write it.
source "$(dirname "$0")/common.sh"

sources "${GAME_FOLDERS[@]}" tools tests | xargs clang-format --dry-run --Werror
