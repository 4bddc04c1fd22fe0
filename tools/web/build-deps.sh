#!/bin/sh
# Builds SDL2, Bullet and SQLite for WebAssembly from Debian's source packages into
# build/web-deps/prefix. The sources come through a private apt configuration inside the build
# directory (the system's apt sources are never changed). Each step is skipped when its result is
# already there, so only the first run pays for SDL's slow configure (~4 minutes).
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
deps="$root/build/web-deps"
prefix="$deps/prefix"
src="$deps/src"
apt_dir="$deps/apt"
jobs=${JOBS:-$(nproc)}
# The game runs on the page's one thread (no shared memory, so any static host serves it); a
# prefix built with other flags (once everything linked with -pthread) is built again.
flags="single-thread"
export NODE_PATH=/usr/share/nodejs

if [ -d "$prefix" ] && [ "$(cat "$prefix/.flags" 2>/dev/null)" != "$flags" ]; then
    rm -rf "$prefix" "$deps/sdl-build" "$deps/bullet-build" "$deps/sqlite-build/libsqlite3.a"
fi
mkdir -p "$prefix" "$src" "$apt_dir/lists/partial" "$apt_dir/sources"
echo "$flags" >"$prefix/.flags"

apt_flags="-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts=$apt_dir/sources \
  -o Dir::State::Lists=$apt_dir/lists -o Dir::Cache=$apt_dir/cache -o Debug::NoLocking=1"

fetch_sources() {
    [ -f "$src/.fetched" ] && return 0
    mirror=$(sed -n 's/^URIs: *//p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -n 1)
    cat >"$apt_dir/sources/debian-src.sources" <<EOF
Types: deb-src
URIs: ${mirror:-http://deb.debian.org/debian}
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
    mkdir -p "$apt_dir/cache/archives/partial"
    # shellcheck disable=SC2086
    apt-get $apt_flags -q update
    # shellcheck disable=SC2086
    (cd "$src" && apt-get $apt_flags -q source --download-only libsdl2 bullet sqlite3)
    for dsc in "$src"/*.dsc; do
        (cd "$src" && dpkg-source --no-check -x "$dsc" >/dev/null)
    done
    touch "$src/.fetched"
}

source_dir() {
    find "$src" -maxdepth 1 -type d -name "$1-*" | sort | head -n 1
}

build_sdl() {
    [ -f "$prefix/lib/libSDL2.a" ] && return 0
    dir=$(source_dir libsdl2)
    emcmake cmake -S "$dir" -B "$deps/sdl-build" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
        -DSDL_THREADS=OFF >"$deps/sdl-configure.log"
    cmake --build "$deps/sdl-build" -j "$jobs" >"$deps/sdl-build.log"
    cmake --install "$deps/sdl-build" >/dev/null
}

build_bullet() {
    [ -f "$prefix/lib/libBulletSoftBody.a" ] && return 0
    dir=$(source_dir bullet)
    emcmake cmake -S "$dir" -B "$deps/bullet-build" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF -DUSE_DOUBLE_PRECISION=OFF \
        -DBUILD_BULLET3=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF \
        -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF \
        -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF -DBUILD_EGL=OFF -DUSE_GLUT=OFF \
        -DUSE_GRAPHICAL_BENCHMARK=OFF -DINSTALL_LIBS=ON >"$deps/bullet-configure.log"
    cmake --build "$deps/bullet-build" -j "$jobs" \
        --target BulletSoftBody BulletDynamics BulletCollision LinearMath >"$deps/bullet-build.log"
    mkdir -p "$prefix/lib" "$prefix/include/bullet"
    for lib in BulletSoftBody BulletDynamics BulletCollision LinearMath; do
        cp "$(find "$deps/bullet-build" -name "lib$lib.a" | head -n 1)" "$prefix/lib/"
    done
    (cd "$dir/src" && find . -name '*.h' -exec cp --parents {} "$prefix/include/bullet/" \;)
}

build_sqlite() {
    [ -f "$prefix/lib/libsqlite3.a" ] && return 0
    dir=$(source_dir sqlite3)
    mkdir -p "$deps/sqlite-build"
    if [ ! -f "$deps/sqlite-build/sqlite3.c" ]; then
        (cd "$deps/sqlite-build" && "$dir/configure" >"$deps/sqlite-configure.log" &&
            make sqlite3.c >"$deps/sqlite-build.log")
    fi
    (cd "$deps/sqlite-build" && emcc -Os -c sqlite3.c -o sqlite3.o -DSQLITE_THREADSAFE=0 \
        -DSQLITE_OMIT_LOAD_EXTENSION && emar rcs libsqlite3.a sqlite3.o)
    mkdir -p "$prefix/lib" "$prefix/include"
    cp "$deps/sqlite-build/libsqlite3.a" "$prefix/lib/"
    cp "$deps/sqlite-build/sqlite3.h" "$deps/sqlite-build/sqlite3ext.h" "$prefix/include/"
}

fetch_sources
build_sqlite
build_bullet
build_sdl
echo "web dependencies ready in $prefix"
