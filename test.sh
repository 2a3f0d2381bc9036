#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
cd "$(dirname "$0")"
source scripts/common.sh
install_missing
build build
cd build
ctest --output-on-failure -j "$(nproc)"
