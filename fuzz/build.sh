#!/usr/bin/env bash
# Builds every fuzz/<lib>_fuzz.cpp into fuzz/out/<lib>_fuzz. <lib> is a library folder or a program name with an
# optional suffix (tempsensor_files_fuzz -> modules/tempsensor/).
# Usage: fuzz/build.sh [target name ...]   (default: all targets)
set -euo pipefail
cd "$(dirname "$0")/.."
CXX=${CXX:-clang++}
mkdir -p fuzz/out
# The program parsers use GLib (UTF-8 checks, conversions); every target gets its flags.
read -r -a glib <<<"$(pkg-config --cflags --libs glib-2.0)"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in fuzz/*_fuzz.cpp; do
    [ -e "$f" ] || continue
    name=$(basename "$f" .cpp)
    targets+=("${name}")
  done
fi

failed=()
for name in "${targets[@]}"; do
  name=${name%.cpp}
  lib=${name%_fuzz}
  # A library folder (valuetext/, exactnum/) links all its sources; a program folder (modules/<name>/,
  # lists/<name>/) links only its pure *_calc.cpp files, with the value text and exact numbers beneath them.
  extra=()
  if [ -d "$lib" ]; then
    dir=$lib
    sources=("$lib"/*.cpp)
    case "$lib" in
      exactnum) extra=(-Ivaluetext -I. valuetext/numbertext.cpp) ;;
    esac
  elif [ -d "modules/${lib%%_*}" ] || [ -d "lists/${lib%%_*}" ]; then
    dir=modules/${lib%%_*}
    [ -d "$dir" ] || dir=lists/${lib%%_*}
    sources=("$dir"/*_calc.cpp)
    extra=(-I. -Ivaluetext -Iexactnum valuetext/*.cpp exactnum/*.cpp)
  else
    echo "fuzz/$name.cpp: no folder $lib/, modules/${lib%%_*}/ or lists/${lib%%_*}/" >&2
    failed+=("$name")
    continue
  fi
  echo "Building fuzz/out/$name"
  # One target that does not build must not keep the others from building.
  "$CXX" -std=c++20 -g -O1 -fno-omit-frame-pointer -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    -I"$dir" "fuzz/$name.cpp" "${sources[@]}" "${extra[@]}" "${glib[@]}" -o "fuzz/out/$name" || failed+=("$name")
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "Not built: ${failed[*]}" >&2
  exit 1
fi
