# Sourced by the other scripts: stops at the first error, moves to the repository's root, and finds tools.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

# Whether what a Debian package provides is here, however it was installed.
is_installed() {
    case $1 in
        g++) command -v c++ ;;
        ninja-build) command -v ninja ;;
        libgtest-dev) c++ -E -x c++ - <<<'#include <gtest/gtest.h>' ;;
        libgmock-dev) c++ -E -x c++ - <<<'#include <gmock/gmock.h>' ;;
        libexpat1-dev) c++ -E -x c++ - <<<'#include <expat.h>' ;;
        libclang-rt-19-dev) test -n "$(find "$(clang-19 -print-resource-dir)/lib" -name "libclang_rt.fuzzer*")" ;;
        llvm-19) command -v llvm-symbolizer-19 ;;
        time) test -x /usr/bin/time ;;
        *) command -v "$1" ;;
    esac >/dev/null 2>&1
}

# require PACKAGE...: installs the missing ones with apt-get, or names them and stops.
require() {
    local package missing=() as_root=()
    for package in "$@"; do
        is_installed "$package" || missing+=("$package")
    done
    [ ${#missing[@]} -gt 0 ] || return 0

    echo "Installing missing packages: ${missing[*]}" >&2
    [ "$(id -u)" = 0 ] || as_root=(sudo)
    if ! { "${as_root[@]}" apt-get update -qq &&
           "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
               apt-get install -qq -y --no-install-recommends "${missing[@]}"; } >&2; then
        echo "Could not install them. Please install these Debian packages, or their like: ${missing[*]}" >&2
        exit 1
    fi
}
