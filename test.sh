#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: first the normal build, then a Release
# build of the programs as a packager makes it, with CMake's default Makefiles generator (its
# Debian package unpacked and run, and installed and removed where no copy is installed), then
# the tests built with AddressSanitizer and UndefinedBehaviorSanitizer, then the programs whose
# code runs threads (platform, conversion and preview, with the preview player) built with
# ThreadSanitizer, then every fuzz target for a few seconds, so that they keep building and
# their seeds keep passing, and last the core and vconv cross-built for Windows and tested under
# Wine. Warnings are errors in every build here.
cd "$(dirname "$0")"
source scripts/common.sh
install_missing

build build
(cd build && ctest --output-on-failure -j "$(nproc)")
# A short soak of the batch: mixed profiles, pauses, continues and stops at random moments.
build/tools/soak 40 7

# A packager's plain build uses CMake's default generator, Unix Makefiles.
VC_GENERATOR="Unix Makefiles" build build-release -DCMAKE_BUILD_TYPE=Release -DVC_BUILD_TESTS=OFF
tools/package_test.sh build-release

build build-sanitize -DVC_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp"
export UBSAN_OPTIONS="print_stacktrace=1"
(cd build-sanitize && ctest --output-on-failure -j "$(nproc)")

# The test programs depend on the staged program folder; it is named here so the narrowed
# build plainly includes it.
configure build-tsan -DVC_TSAN=ON -DCMAKE_BUILD_TYPE=Debug
cmake --build build-tsan -j "$(nproc)" --target platform_tests platform_posix_tests \
  conversion_tests conversion_posix_tests preview_tests player_tests player_parts_tests stage
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/tests/tsan.supp"
(cd build-tsan && ctest --output-on-failure -j "$(nproc)" -L '^(platform|conversion|preview|player)(-posix)?$')

tools/fuzz.sh 5

tools/windows_test.sh
