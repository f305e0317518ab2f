#!/bin/sh
# Writes the linker's dynamic list of a module's host: every symbol the
# module takes from outside itself. The host exports those of them that it
# defines, and nothing else, so the dynamic linker has no more names to look
# through at start-up than it needs.
#   dynamic-list.sh <module> <list>
set -eu
{
  echo "{"
  nm -D --undefined-only "$1" | awk '{ print $NF }' | sed 's/@.*//' | sort -u | sed 's/^\(.*\)$/  "\1";/'
  echo "};"
} > "$2.new"
mv "$2.new" "$2"
