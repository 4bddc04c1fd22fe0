#!/bin/sh
# Builds the Debian package of the build in $1 into $2, lists it, checks its files and
# dependencies, unpacks it and runs the unpacked program from another directory.
set -eu
build=$1
out=$2
rm -rf "$out"
mkdir -p "$out"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >/dev/null
deb=$(ls "$out"/lakerace_*.deb)
dpkg-deb -c "$deb" > "$out/contents.txt"
for file in ./usr/bin/lakerace ./usr/share/lakerace/content/build_list.json \
    ./usr/share/lakerace/content/assets/fonts/DejaVuSans.ttf \
    ./usr/share/applications/com.lakeracegames.lakerace.desktop \
    ./usr/share/metainfo/com.lakeracegames.lakerace.metainfo.xml \
    ./usr/share/icons/hicolor/48x48/apps/com.lakeracegames.lakerace.png; do
  grep -q " $file\$" "$out/contents.txt" || { echo "not in the package: $file"; exit 1; }
done
depends=$(dpkg-deb -f "$deb" Depends)
for library in libsdl2 libbullet libsqlite3 libfmt libegl1 libgles2; do
  echo "$depends" | grep -q "$library" || { echo "no dependency on $library: $depends"; exit 1; }
done
dpkg-deb -x "$deb" "$out/root"
cd /
"$out/root/usr/bin/lakerace" --version
"$out/root/usr/bin/lakerace" check-content | grep "checked under $out/root/usr/bin/../share/lakerace/content: no errors\|checked under $out/root/usr/share/lakerace/content: no errors"
