#!/usr/bin/env bash
# A features' module (the recorder's or the windows') matches the record
# beside it, as the build leaves them and as an install leaves them after
# stripping the module (cpack strips what it packs): the game opens no
# module that does not match.
#
#   record_after_strip.sh <built module> <build dir> <game dir relative to the prefix>
set -euo pipefail
built=$1
build=$2
gamedir=$3
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The record's two lines, for a module.
record_of() { printf 'size %s\nsha256 %s\n' "$(stat -c %s "$1")" "$(sha256sum "$1" | cut -d' ' -f1)"; }

[ -s "$built.check" ] || fail "no record beside the built module"
[ "$(cat "$built.check")" = "$(record_of "$built")" ] || fail "the built module does not match its record"

# Only the module's own install rules, stripped as cpack strips.
cmake -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_INSTALL_DO_STRIP=1 \
  -P "$build/src/features/cmake_install.cmake" >/dev/null
installed="$prefix/$gamedir/$(basename "$built")"
[ -s "$installed" ] || fail "no module installed in $gamedir"
[ -s "$installed.check" ] || fail "no record installed beside the module"
if cmp -s "$built" "$installed"; then fail "the installed module was not stripped: the check proves nothing"; fi
[ "$(cat "$installed.check")" = "$(record_of "$installed")" ] \
  || fail "the installed, stripped module does not match its record: $(cat "$installed.check")"
echo "PASS: the module matches its record, built and installed stripped"
