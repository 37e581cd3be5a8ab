#!/usr/bin/env bash
# Records the sessions' frames again: tests/platform/sessions/record.sh BUILD
# (after a change to what the screens show). Each session runs on a fresh
# copy of the shipped season; the review first stores week 1.
set -euo pipefail
build=$(cd "${1:?usage: record.sh BUILD}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
season=$(mktemp -d)
trap 'rm -rf "$season"' EXIT

run() {  # DATE KEYS [FRAMES]
  local frames=()
  [ $# -gt 2 ] && frames=(--frames "$here/$3")
  (cd "$season/s" && "$build/sss" --headless --keys "$here/$2" --date "$1" --time 12:00:00 \
    "${frames[@]}" /S)
}

fresh() { rm -rf "$season/s" && "$build/sss-data" init "$season/s" >/dev/null; }

fresh && run 1992-09-06 analysis.keys analysis.frames
fresh && run 1992-09-06 reports.keys reports.frames
fresh && run 1992-09-06 week-one-setup.keys && run 1992-09-15 review.keys review.frames
