#!/bin/sh
# Validates the AppStream metainfo and the desktop entry in the packaging folder $1, offline.
set -eu
dir=$1
appstreamcli validate --no-net --strict --pedantic "$dir/com.lakeracegames.lakerace.metainfo.xml"
desktop-file-validate "$dir/com.lakeracegames.lakerace.desktop"
