#!/bin/sh
# make install: installs what the build ships under PREFIX (with DESTDIR in
# front when staging), and notes for `make uninstall` each file it put in
# place and each folder it had to make, in NOTES (default: BUILD).
# Usage: packaging/install.sh BUILD PREFIX [DESTDIR [NOTES]]
set -eu
build=$1
prefix=$2
destdir=${3:-}
notes=${4:-$build}
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT

# A staged install first shows every file and folder the real one will make.
DESTDIR="$stage" cmake --install "$build" --prefix "$prefix" --strip >/dev/null
files="$notes/installed_files.txt"
folders="$notes/installed_folders.txt"
touch "$files" "$folders"
(cd "$stage" && find . -mindepth 1 -type d) | sort | while IFS= read -r folder; do
  target="$destdir${folder#.}"
  if [ ! -e "$target" ]; then printf '%s\n' "$target" >>"$folders"; fi
done
(cd "$stage" && find . ! -type d) | sort | while IFS= read -r file; do
  printf '%s\n' "$destdir${file#.}" >>"$files"
done
DESTDIR="$destdir" cmake --install "$build" --prefix "$prefix" --strip
