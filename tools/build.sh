#!/usr/bin/env bash
# Installs what is missing of packages.txt, then builds.
# Usage: build.sh PRESET [TARGET]...
set -euo pipefail
cd "$(dirname "$0")/.."

missing=()
while read -r package; do
  status=$(dpkg-query --show --showformat '${db:Status-Status}\n' "$package" 2>/dev/null || true)
  grep -qx installed <<<"$status" || missing+=("$package")
done < <(grep -vE '^(#|$)' packages.txt)

if ((${#missing[@]} > 0)); then
  echo "Installing ${missing[*]}"
  if ((EUID != 0)) && ! command -v sudo >/dev/null; then
    echo "Installing them needs root: run this as root, or install sudo." >&2
    exit 1
  fi
  as_root=(env DEBIAN_FRONTEND=noninteractive)
  ((EUID == 0)) || as_root=(sudo "${as_root[@]}")
  "${as_root[@]}" apt-get update -q
  # A fresh machine often runs its first upgrade in the background: wait for it, not fail.
  "${as_root[@]}" apt-get install -qy --no-install-recommends -o DPkg::Lock::Timeout=900 \
    "${missing[@]}"
fi

preset=$1
shift
cmake --preset "$preset" --log-level WARNING >/dev/null
cmake --build --preset "$preset" --target "${@:-all}"
