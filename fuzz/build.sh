#!/usr/bin/env bash
# Builds every fuzz/<lib>_fuzz.cpp together with the sources of the library folder <lib>/ into fuzz/out/<lib>_fuzz.
# Usage: fuzz/build.sh [target name ...]   (default: all targets)
set -euo pipefail
cd "$(dirname "$0")/.."
CXX=${CXX:-clang++}
mkdir -p fuzz/out

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in fuzz/*_fuzz.cpp; do
    [ -e "$f" ] || continue
    name=$(basename "$f" .cpp)
    targets+=("${name}")
  done
fi

for name in "${targets[@]}"; do
  name=${name%.cpp}
  lib=${name%_fuzz}
  if [ ! -d "$lib" ]; then
    echo "fuzz/$name.cpp: no library folder $lib/" >&2
    exit 1
  fi
  # Libraries a library builds on: exact numbers write their text with the plain number text of valuetext.
  extra=()
  case "$lib" in
    exactnum) extra=(-Ivaluetext -I. valuetext/numbertext.cpp) ;;
  esac
  echo "Building fuzz/out/$name"
  "$CXX" -std=c++20 -g -O1 -fno-omit-frame-pointer -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    -I"$lib" "fuzz/$name.cpp" "$lib"/*.cpp "${extra[@]}" -o "fuzz/out/$name"
done
