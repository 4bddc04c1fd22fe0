#!/bin/sh
# Installs the build in $1 to the prefix $2 (emptied first), then runs the installed program
# from another directory: its version, and a check of the content it finds under the prefix.
set -eu
build=$1
prefix=$2
rm -rf "$prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
for file in bin/lakerace share/lakerace/content/build_list.json \
    share/lakerace/content/assets/fonts/DejaVuSans.ttf share/applications/com.lakeracegames.lakerace.desktop \
    share/metainfo/com.lakeracegames.lakerace.metainfo.xml \
    share/icons/hicolor/256x256/apps/com.lakeracegames.lakerace.png; do
  [ -e "$prefix/$file" ] || { echo "not installed: $file"; exit 1; }
done
cd /
"$prefix/bin/lakerace" --version
"$prefix/bin/lakerace" check-content | tee "$prefix/check.txt"
grep -q "checked under $prefix/bin/../share/lakerace/content: no errors\|checked under $prefix/share/lakerace/content: no errors" "$prefix/check.txt"
