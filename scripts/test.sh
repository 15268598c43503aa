#!/usr/bin/env bash
# scripts/test.sh [release|sanitize]: builds the engine and its tests with that preset, and runs every test.
source "$(dirname "$0")/common.sh"
preset=${1:-release}

# expat reads the XML documents back; Chromium opens the result pages in the browser test.
require g++ cmake ninja-build libgtest-dev libgmock-dev libexpat1-dev chromium
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset" --parallel "$(nproc)"
