#!/usr/bin/env bash
# `cmake --install` into a fresh prefix, then the installed files and program are checked.
set -euo pipefail
build=$1
version=$2
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
cmake --install "$build" --prefix "$root/usr" >/dev/null
"$(dirname "$0")/check-installed.sh" "$root/usr" "$version"
