#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: first the normal build, then the same
# tests built with AddressSanitizer and UndefinedBehaviorSanitizer.
cd "$(dirname "$0")"
source scripts/common.sh
install_missing

build build
(cd build && ctest --output-on-failure -j "$(nproc)")

build build-sanitize -DVC_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp"
export UBSAN_OPTIONS="print_stacktrace=1"
(cd build-sanitize && ctest --output-on-failure -j "$(nproc)")
