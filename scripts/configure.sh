#!/usr/bin/env bash
# Configures build/<preset> from its preset: configure.sh PRESET [--hardened].
# A build folder that was configured for another source folder (a moved
# checkout) or with another generator (configured by hand) is started
# afresh, since CMake refuses to reuse it. --hardened compiles with the
# flags Debian builds its packages with (dpkg-buildflags: fortify,
# stack protector, full RELRO and BIND_NOW).
set -euo pipefail
preset=$1
args=()
if [ "${2:-}" = --hardened ]; then
    export DEB_BUILD_MAINT_OPTIONS=hardening=+all
    args=(-DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
          -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)")
fi
dir=build/$preset
cache=$dir/CMakeCache.txt
if [ -f "$cache" ]; then
    home=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$cache")
    generator=$(sed -n 's/^CMAKE_GENERATOR:INTERNAL=//p' "$cache")
    if [ "$home" != "$PWD" ] || [ "$generator" != "Ninja" ]; then
        echo "$dir was configured for ${home:-another folder} with ${generator:-another generator}; starting it afresh"
        rm -rf "$dir"
    fi
fi
cmake --preset "$preset" "${args[@]}"
