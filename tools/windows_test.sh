#!/usr/bin/env bash
# Cross-builds the core and vconv for 64-bit Windows with MinGW-w64 and runs their tests under
# Wine, through the Windows build of the encoder, leaving out the tests of encoders newer than it
# (label newest_encoders). Arguments go to ctest (for example -R Process).
cd "$(dirname "$0")/.."
source scripts/common.sh
install_missing g++-mingw-w64-x86-64-posix wine wine64
# The machine's own Node.js may bring npm without Debian's package, which would clash with it.
if ! command -v npm >/dev/null; then install_missing npm; fi
# Debian keeps Wine's 64-bit loader off the PATH.
if ! command -v wine64 >/dev/null; then as_root ln -sf /usr/lib/wine/wine64 /usr/local/bin/wine64; fi

# The build's own tools run on this machine: make_softinfo and make_look come from the Linux
# build.
configure build
cmake --build build --target make_softinfo make_look

# The Windows encoder comes from the npm registry as a package file: npm would refuse to install
# a package made for another system.
encoder_dir=build-windows/encoder
encoder=$encoder_dir/package/ffmpeg.exe
if [ ! -f "$encoder" ]; then
  mkdir -p "$encoder_dir"
  (cd "$encoder_dir" && npm pack --silent @ffmpeg-installer/win32-x64@4.1.0 >/dev/null &&
    tar xzf ffmpeg-installer-win32-x64-4.1.0.tgz)
fi

# A private Wine prefix, asked for neither Mono nor Gecko, that prints none of its own chatter.
export WINEPREFIX=$PWD/build-windows/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
if [ ! -f "$WINEPREFIX/system.reg" ]; then wine64 wineboot --init >/dev/null 2>&1; fi

configure build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
  -DCMAKE_BUILD_TYPE=Release -DVC_WINDOWS_ENCODER="$PWD/$encoder" -DVC_HOST_TOOLS="$PWD/build/tools"
cmake --build build-windows -j "$(nproc)"
# Every Wine program of the prefix talks to one server, and the first one starts Wine's
# service programs, which inherit its output: started by a test, they would keep that test's
# output open, and ctest would wait for them, for as long as the server stays. So the server
# starts here and stays for the whole run, and its services start with their output going
# nowhere. The desktop process is the same kind: it closes a second after its last user and is
# started again by the next, so a program holds it for the whole run.
stop_wine() { wineserver -k 2>/dev/null || true; }
stop_wine
trap stop_wine EXIT
wineserver -p </dev/null >/dev/null 2>&1
wine64 wineboot </dev/null >/dev/null 2>&1
wine64 build-windows/tests/child_program.exe hold-desktop </dev/null >/dev/null 2>&1 &
(cd build-windows && ctest --output-on-failure -j "$(nproc)" -LE newest_encoders "$@")
