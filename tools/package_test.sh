#!/usr/bin/env bash
# Makes the Debian package from a Release build, installs it on this machine, runs both programs
# from the PATH as a user would, and removes the package again.
#
#   tools/package_test.sh BUILD_DIR
#
# The package's file list is left in BUILD_DIR/package-files.txt.
cd "$(dirname "$0")/.."
source scripts/common.sh
build=$(realpath "${1:?usage: tools/package_test.sh BUILD_DIR}")

(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/videoconverter_*_amd64.deb)
dpkg -c "$deb" >"$build/package-files.txt"

work=$(mktemp -d)
remove_package() {
  as_root dpkg -r videoconverter >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap remove_package EXIT

as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$deb" \
  >/dev/null
fail() {
  echo "package test: $*" >&2
  exit 1
}

[ "$(command -v vconv)" = /usr/bin/vconv ] || fail "vconv is not on the PATH"
[ "$(command -v videoconverter)" = /usr/bin/videoconverter ] || fail "videoconverter is not on the PATH"
[ -f /usr/share/applications/videoconverter.desktop ] || fail "no desktop entry"
[ -f /usr/share/icons/hicolor/256x256/apps/videoconverter.png ] || fail "no icon"

clip="$work/a clip.mp4"
ffmpeg -v error -f lavfi -i testsrc=size=160x120:rate=25:duration=2 -f lavfi \
  -i sine=duration=2 -c:v mpeg4 -c:a aac "$clip"
vconv probe "$clip" | grep -q "00:00:02" || fail "vconv probe did not read the clip"
vconv convert --profile 104 --dry-run --output "$work/out" "$clip" |
  grep -q "/opt/videoconverter/register.dat" || fail "vconv convert --dry-run did not plan the job"

# The window starts and keeps running until it is stopped.
status=0
HOME="$work" QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy timeout 5 videoconverter \
  >"$work/window.log" 2>&1 || status=$?
[ "$status" -eq 124 ] || fail "videoconverter ended with status $status: $(cat "$work/window.log")"

as_root dpkg -r videoconverter >/dev/null
[ ! -e /opt/videoconverter ] && [ ! -e /usr/bin/vconv ] || fail "the package left files behind"
echo "package test: $(basename "$deb") installed, ran and was removed"
