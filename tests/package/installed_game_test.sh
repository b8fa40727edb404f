#!/usr/bin/env bash
# Checks the game as a player gets it: laid out by `cmake --install`, or unpacked from the Debian package.
#   installed_game_test.sh install BUILD_DIR WORK_DIR VERSION
#   installed_game_test.sh package BUILD_DIR WORK_DIR VERSION
set -euo pipefail
mode=$1 build=$2 work=$3 version=$4
here=$(cd "$(dirname "$0")" && pwd)
app_id=com.ridecity.game
rm -rf "$work"
mkdir -p "$work"

fail() { echo "FAIL: $*" >&2; exit 1; }

# Width and height of a PNG, from its header.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d", $3 * 256 + $4, $7 * 256 + $8 }'; }

if [ "$mode" = install ]; then
  cmake --install "$build" --prefix "$work/root/usr" >/dev/null
else
  cpack --config "$build/CPackConfig.cmake" -B "$work/cpack" >/dev/null
  deb=$(ls "$work"/cpack/ridecity_"$version"_*.deb)
  depends=$(dpkg-deb -f "$deb" Depends)
  echo "Depends: $depends"
  for needed in libsdl2-2.0-0 libgl1 libegl1 fonts-dejavu-core libc6 libstdc++6; do
    [[ "$depends" == *"$needed"* ]] || fail "the package does not depend on $needed"
  done
  [ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package version is not $version"
  dpkg-deb -x "$deb" "$work/root"
fi
root=$work/root/usr

# The layout: binary, assets, menu entry, AppStream file and the icons in every size.
for f in bin/ridecity share/ridecity/config.json share/ridecity/levels/level0.json \
         share/applications/$app_id.desktop share/metainfo/$app_id.metainfo.xml; do
  [ -f "$root/$f" ] || fail "missing $f"
done
for size in 16 24 32 48 64 128 256 512; do
  icon=$root/share/icons/hicolor/${size}x${size}/apps/$app_id.png
  [ -f "$icon" ] || fail "missing the ${size}px icon"
  [ "$(png_size "$icon")" = "${size}x${size}" ] || fail "the ${size}px icon is $(png_size "$icon")"
done
desktop-file-validate "$root/share/applications/$app_id.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$root/share/metainfo/$app_id.metainfo.xml" || fail "appstreamcli validate"

# The installed binary runs from anywhere, with nothing of the build or source tree in reach.
run_dir=$work/elsewhere
mkdir -p "$run_dir"
cd "$run_dir"
[ "$("$root/bin/ridecity" --version)" = "ridecity $version" ] || fail "--version does not print ridecity $version"
env -u RIDECITY_ASSETS "$root/bin/ridecity" --headless --data-dir "$work/data" --script "$here/session.txt"
grep -qF '\"items\":[1,' session.json || fail "the first car was not bought and kept across the relaunch"

# It reads the assets installed beside it: a damaged copy there stops it with that file's name.
echo '{' > "$root/share/ridecity/config.json"
if env -u RIDECITY_ASSETS "$root/bin/ridecity" --headless --data-dir "$work/data" 2> err.txt >/dev/null; then
  fail "ran with a damaged installed config.json"
fi
grep -qF "$root/share/ridecity/config.json" err.txt || fail "the error does not name the installed config.json: $(cat err.txt)"
echo "ok: $mode"
