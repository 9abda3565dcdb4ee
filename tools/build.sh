#!/usr/bin/env bash
# Configures and builds the suite into the given build folder. Usage: tools/build.sh <builddir> [cmake options]
set -euo pipefail
builddir=$1; shift
cmake -S . -B "$builddir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$builddir" -j "$(nproc)"
