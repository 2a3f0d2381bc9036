# Shared by run.sh, test.sh and the tools: install what is missing, then configure and build.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  ffmpeg libavcodec-extra
  libavformat-dev libavcodec-dev libswscale-dev libswresample-dev libavutil-dev libsdl2-dev
  qt6-base-dev libgl-dev
  libsimpleini-dev libcli11-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev hyperfine parallel jq
  libsystemd-dev dbus-daemon
  xvfb xauth fonts-dejavu-core
)

# The fuzz targets need a Clang that compiles the C++23 core, with libFuzzer; only
# tools/fuzz.sh asks for it.
FUZZ_PACKAGES=(clang-19 libclang-rt-19-dev)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# install_missing [PACKAGE...]: installs those of PACKAGES and the named packages that are missing.
install_missing() {
  local missing=()
  for package in "${PACKAGES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
      missing+=("$package")
  done
  if [ "${#missing[@]}" -eq 0 ]; then return; fi
  echo "Installing: ${missing[*]}"
  as_root apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    "${missing[@]}"
}

# configure BUILD_DIR [CMAKE_OPTION...]: sets up a build folder, with Ninja unless VC_GENERATOR
# names another generator. Where ccache is installed it serves the compiler, so the several
# builds of test.sh and a second checkout reuse objects.
configure() {
  local build_dir=$1
  shift
  local launcher=()
  if command -v ccache >/dev/null; then
    # Paths below the checkout are hashed relative to it, so any checkout shares the objects.
    export CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=true
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  fi
  cmake -S . -B "$build_dir" -G "${VC_GENERATOR:-Ninja}" -DVC_WERROR=ON "${launcher[@]}" "$@" >/dev/null
}

# build BUILD_DIR [CMAKE_OPTION...]: configures, then builds every target.
build() {
  configure "$@"
  cmake --build "$1" -j "$(nproc)"
}
