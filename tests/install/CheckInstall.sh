#!/usr/bin/env bash
# Installs a built tree into a scratch prefix and checks what a desktop
# needs of it: the program and orvella-tool, a valid desktop entry that claims the dBase
# types, the theme icons at their sizes, and both man pages.
set -euo pipefail
build_dir=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build_dir" --prefix "$prefix" >/dev/null

fail() { echo "FAIL: $*" >&2; exit 1; }

[ -x "$prefix/bin/orvella" ] || fail "bin/orvella missing or not executable"
[ -x "$prefix/bin/orvella-tool" ] || fail "bin/orvella-tool missing or not executable"
# The tool needs no display: it answers with none set.
env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/bin/orvella-tool" --version | grep -qx 'orvella-tool 1.06' ||
  fail "orvella-tool does not run without a display"

desktop="$prefix/share/applications/orvella.desktop"
[ -f "$desktop" ] || fail "desktop entry missing"
desktop-file-validate "$desktop" || fail "desktop-file-validate refused the entry"
grep -qx 'Exec=orvella %f' "$desktop" || fail "the entry does not hand a file to the program"
for type in application/x-dbf application/dbase application/x-dbase; do
  grep -q "^MimeType=.*$type;" "$desktop" || fail "the entry does not claim $type"
done

for size in 16 22 24 32 48 64 128 256; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/orvella.png"
  [ -f "$icon" ] || fail "icon ${size}x${size} missing"
  # A PNG's width and height are the big-endian words at bytes 16 and 20.
  read -r width height < <(od -An -tu1 -j16 -N8 "$icon" |
    awk '{ print $1*16777216 + $2*65536 + $3*256 + $4, $5*16777216 + $6*65536 + $7*256 + $8 }')
  [ "$width" = "$size" ] && [ "$height" = "$size" ] || fail "icon ${size}x${size} is ${width}x${height}"
done

man="$prefix/share/man/man1/orvella.1"
[ -f "$man" ] || fail "man page missing"
grep -q '^\.SH NAME' "$man" || fail "man page has no NAME section"
tool_man="$prefix/share/man/man1/orvella-tool.1"
[ -f "$tool_man" ] || fail "orvella-tool man page missing"
grep -q '^\.SH NAME' "$tool_man" || fail "orvella-tool man page has no NAME section"

echo "install layout complete under a scratch prefix"
