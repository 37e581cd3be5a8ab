#!/bin/sh
# make uninstall: removes every file `make install` put in place, then each
# folder it made, once empty (a folder holding something else is kept), as
# noted in NOTES (default: BUILD).
# Usage: packaging/uninstall.sh BUILD [NOTES]
set -eu
notes=${2:-$1}
files="$notes/installed_files.txt"
folders="$notes/installed_folders.txt"
if [ ! -f "$files" ]; then
  echo "uninstall: $files not found: nothing was installed from $1" >&2
  exit 1
fi
while IFS= read -r file; do
  rm -f -- "$file"
done <"$files"
sort -r "$folders" | while IFS= read -r folder; do
  rmdir -- "$folder" 2>/dev/null || true
done
rm -f -- "$files" "$folders"
