#!/usr/bin/env bash
# Installs what is missing, builds, and starts the converter.
# With arguments it runs the command-line companion instead: ./run.sh probe clip.avi
cd "$(dirname "$0")"
source scripts/common.sh
install_missing
build build
if [ "$#" -gt 0 ]; then exec build/bin/vconv "$@"; fi
if [ -x build/bin/videoconverter ]; then exec build/bin/videoconverter; fi
exec build/bin/vconv --help
