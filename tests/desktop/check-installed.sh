#!/usr/bin/env bash
# Checks an installed Morvik under the prefix $1: the layout, the validators, the man page and
# the program itself, run as a script would run it, without any display.
set -euo pipefail
prefix=$1
version=$2
id=dk.morvik.Morvik
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

for file in bin/Morvik share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
            share/icons/hicolor/scalable/apps/$id.svg share/man/da/man1/Morvik.1.gz share/man/man1/Morvik.1.gz; do
  [ -f "$prefix/$file" ] || fail "missing $file"
done
[ -x "$prefix/bin/Morvik" ] || fail "bin/Morvik is not executable"
for size in 16 22 24 32 48 64 128 256; do
  png=$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png
  [ "$(identify -format '%wx%h' "$png" 2>/dev/null)" = "${size}x${size}" ] || fail "$png is not ${size}x${size}"
done

desktop=$prefix/share/applications/$id.desktop
out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $out"
[ -z "$out" ] || fail "desktop-file-validate says: $out"
grep -qx 'Exec=Morvik %F' "$desktop" || fail "Exec does not take files"
grep -qx 'MimeType=text/plain;' "$desktop" || fail "MimeType is not text/plain;"
grep -qx "Icon=$id" "$desktop" || fail "Icon is not $id"
# English by default, as the convention falls back to it, and Danish for Danish desktops.
grep -qx 'Comment=Compute eta_squared and f_squared from n1, n2 and t for two independent samples' "$desktop" ||
  fail "the desktop entry has no English default comment"
grep -q '^Comment\[da\]=Beregn eta_squared' "$desktop" || fail "the desktop entry has no Danish comment"
grep -q '<summary>Effect sizes' "$prefix/share/metainfo/$id.metainfo.xml" || fail "the metainfo has no English summary"
grep -q '<summary xml:lang="da">Effektstørrelser' "$prefix/share/metainfo/$id.metainfo.xml" ||
  fail "the metainfo has no Danish summary"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" >/dev/null 2>&1 ||
  fail "appstreamcli: $(appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" 2>&1)"

for page in da/man1 man1; do
  warnings=$(zcat "$prefix/share/man/$page/Morvik.1.gz" | LC_ALL=C.UTF-8 groff -k -man -Tutf8 -ww -z 2>&1)
  [ -z "$warnings" ] || fail "man page $page: $warnings"
done
zcat "$prefix/share/man/da/man1/Morvik.1.gz" | grep -q '^\.SH AFSLUTNINGSSTATUS' || fail "the man page has no Danish sections"
zcat "$prefix/share/man/man1/Morvik.1.gz" | grep -q '^\.SH EXIT STATUS' || fail "the default man page is not English"

run() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/Morvik" "$@"; }
# Every option that --help names is described in both pages.
for option in $(run --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
  escaped=$(printf '%s' "$option" | sed 's/-/\\-/g')
  for page in da/man1 man1; do
    zcat "$prefix/share/man/$page/Morvik.1.gz" | grep -qF -- "$escaped" ||
      fail "man page $page does not describe $option"
  done
done
[ "$(run --version)" = "Morvik $version" ] || fail "--version gives '$(run --version 2>&1)'"
expected=$(printf '\tNummer\tn1\tn2\tt\teta_squared\tf_squared\r\n\t\t10\t10\t2\t 0.182\t 0.222\r\n' | od -c)
actual=$(printf '10 10 2\n' | run --batch | od -c)
[ "$actual" = "$expected" ] || fail "batch mode wrote: $actual"

[ "$failures" -eq 0 ] && echo "installed layout under $prefix checked"
exit $((failures > 0))
