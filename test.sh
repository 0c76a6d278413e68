#!/usr/bin/env bash
# Installs what is missing, builds and runs every test. Arguments go to ctest.
# PRESET=sanitize does the same under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"

preset=${PRESET:-release}
tools/build.sh "$preset"
ctest --preset "$preset" --parallel "$(nproc)" --no-tests=error "$@"
