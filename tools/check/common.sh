# shellcheck shell=bash
# Shared by the checks, which run from the repository's root.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."

# Lowest first: each may include only itself and those before it.
readonly GAME_FOLDERS=(platform core services promotion economy chapter progress shell)

# The C++ files below the given folders.
sources() {
  find "$@" -name '*.cpp' -o -name '*.h' | sort
}

# refuse REASON PATTERN: prints each line that matches in the files named on standard input, and
# fails if there is one.
refuse() {
  local found
  found=$(xargs -r grep -HnP -- "$2" || true)
  [[ -z $found ]] && return
  printf '%s:\n%s\n' "$1" "$found" >&2
  return 1
}
