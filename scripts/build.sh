#!/usr/bin/env bash
# Builds the engine, optimised, as build/korvcore.
source "$(dirname "$0")/common.sh"

require g++ cmake ninja-build
cmake --preset release -DKORVCORE_TESTS=OFF >/dev/null
cmake --build --preset release --target korvcore
