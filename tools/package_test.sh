#!/usr/bin/env bash
# Makes the Debian package from a Release build and tries it as a user would, without touching a
# copy that is installed on this machine:
#
#   tools/package_test.sh BUILD_DIR
#
# The package is unpacked into a temporary root, its links and files are checked, and both
# programs run from there. Only where no copy is installed is the package also installed with
# apt, run from the PATH and removed again, so the machine is left as it was. The package's file
# list is left in BUILD_DIR/package-files.txt.
cd "$(dirname "$0")/.."
source scripts/common.sh
build=$(realpath "${1:?usage: tools/package_test.sh BUILD_DIR}")

(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/videoconverter_*_amd64.deb)
dpkg -c "$deb" >"$build/package-files.txt"

work=$(mktemp -d)
installed_here=false
clean_up() {
  if $installed_here; then as_root dpkg -r videoconverter >/dev/null 2>&1 || true; fi
  rm -rf "$work"
}
trap clean_up EXIT

fail() {
  echo "package test: $*" >&2
  exit 1
}

clip="$work/a clip.mp4"
ffmpeg -v error -f lavfi -i testsrc=size=160x120:rate=25:duration=2 -f lavfi \
  -i sine=duration=2 -c:v mpeg4 -c:a aac "$clip"

# try_programs ROOT VCONV VIDEOCONVERTER: runs both programs of the copy under ROOT ("" for the
# installed one) as a user would.
try_programs() {
  local root=$1 vconv=$2 window=$3
  "$vconv" probe "$clip" | grep -q "00:00:02" || fail "$vconv probe did not read the clip"
  "$vconv" convert --profile 104 --dry-run --output "$work/out" "$clip" |
    grep -q "$root/opt/videoconverter/register.dat" ||
    fail "$vconv convert --dry-run did not plan the job with the packaged encoder link"
  # The window starts and keeps running until it is stopped.
  local status=0
  HOME="$work" QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy timeout 5 "$window" \
    >"$work/window.log" 2>&1 || status=$?
  [ "$status" -eq 124 ] || fail "$window ended with status $status: $(cat "$work/window.log")"
}

# The unpacked package: the links on the PATH and the desktop's files are where they belong.
root="$work/root"
dpkg-deb -x "$deb" "$root"
for program in vconv videoconverter; do
  [ "$(readlink "$root/usr/bin/$program")" = "/opt/videoconverter/$program" ] ||
    fail "/usr/bin/$program does not lead to /opt/videoconverter/$program"
done
[ -f "$root/usr/share/applications/videoconverter.desktop" ] || fail "no desktop entry"
[ -f "$root/usr/share/icons/hicolor/256x256/apps/videoconverter.png" ] || fail "no icon"
try_programs "$root" "$root/opt/videoconverter/vconv" "$root/opt/videoconverter/videoconverter"

if dpkg-query -W -f='${Status}' videoconverter 2>/dev/null | grep -q "install ok installed"; then
  echo "package test: $(basename "$deb") unpacked and ran; the installed copy was left alone"
  exit 0
fi

installed_here=true
as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$deb" \
  >/dev/null
[ "$(command -v vconv)" = /usr/bin/vconv ] || fail "vconv is not on the PATH"
[ "$(command -v videoconverter)" = /usr/bin/videoconverter ] || fail "videoconverter is not on the PATH"
try_programs "" vconv videoconverter
as_root dpkg -r videoconverter >/dev/null
installed_here=false
[ ! -e /opt/videoconverter ] && [ ! -e /usr/bin/vconv ] || fail "the package left files behind"
echo "package test: $(basename "$deb") unpacked and ran, installed, ran from the PATH and was removed"
