#!/bin/sh
# Writes the linker's dynamic list of the modules' host: every symbol the
# modules take from outside themselves. The host exports those of them that
# it defines, and nothing else, so the dynamic linker has no more names to
# look through at start-up than it needs. (The windows' module takes some of
# the recorder's: listed too, they are simply not the host's to export.)
#   dynamic-list.sh <list> <module>...
set -eu
list=$1
shift
{
  echo "{"
  for module in "$@"; do
    nm -D --undefined-only "$module" | awk '{ print $NF }' | sed 's/@.*//'
  done | sort -u | sed 's/^\(.*\)$/  "\1";/'
  echo "};"
} > "$list.new"
mv "$list.new" "$list"
