#!/usr/bin/env bash
# Builds the Debian package, unpacks it into a temporary root with dpkg-deb -x and checks the
# unpacked program as installed; its dependencies must have come from dpkg-shlibdeps.
set -euo pipefail
build=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log" >&2; exit 1; }
deb=$(ls "$work"/out/morvik_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6svg6 libstdc++6; do
  case ", $depends," in *", $library "*) ;; *) echo "FAIL: Depends lacks $library: $depends" >&2; exit 1 ;; esac
done
dpkg-deb -x "$deb" "$work/root"
"$(dirname "$0")/check-installed.sh" "$work/root/usr" "$version"
