#!/usr/bin/env bash
# Builds the command-line tools and the reference server alone, as a machine without SDL2 or a JDK
# would: SDL2's pkg-config files and the Java packages are hidden from CMake. Then checks that the
# pay-table tools link the rules alone (no engine symbol, no SQLite, no tinyxml2) and that nothing
# built needs SDL2 or a Java VM.
#   standalone-build.sh SOURCE_DIR WORK_DIR
set -euo pipefail
src=$1
work=$2
rm -rf "$work"
mkdir -p "$work/pkgconfig"

# Every pkg-config file the machine has, except SDL2's.
for dir in $(pkg-config --variable pc_path pkg-config | tr ':' ' '); do
  [ -d "$dir" ] || continue
  for pc in "$dir"/*.pc; do
    [ -e "$pc" ] || continue
    case $(basename "$pc") in sdl2*.pc | SDL2*.pc) continue ;; esac
    ln -sf "$pc" "$work/pkgconfig/"
  done
done
export PKG_CONFIG_LIBDIR=$work/pkgconfig
if pkg-config --exists sdl2; then
  echo "standalone: SDL2 is still visible to pkg-config" >&2
  exit 1
fi

cmake -S "$src" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Release --no-warn-unused-cli \
  -DVP_BUILD_GAME=OFF -DVP_BUILD_TESTS=OFF -DVP_BUILD_BENCH=OFF \
  -DCMAKE_DISABLE_FIND_PACKAGE_Java=ON -DCMAKE_DISABLE_FIND_PACKAGE_JNI=ON >"$work/configure.log" 2>&1 ||
  { cat "$work/configure.log" >&2; exit 1; }
cmake --build "$work/build" -j "${VP_JOBS:-2}" --target vp-hands vp-strategy vp_baker vp-server \
  >"$work/build.log" 2>&1 || { tail -50 "$work/build.log" >&2; exit 1; }

status=0
for tool in vp-hands/vp-hands vp-strategy/vp-strategy; do
  binary=$work/build/tools/$tool
  for pattern in 'engine::' 'sqlite3_' 'tinyxml2::'; do
    count=$(nm -C "$binary" | grep -c "$pattern" || true)
    if [ "$count" -ne 0 ]; then
      echo "standalone: $tool holds $count symbols matching $pattern" >&2
      status=1
    fi
  done
done
for binary in tools/vp-hands/vp-hands tools/vp-strategy/vp-strategy tools/baker/vp-baker server/vp-server; do
  if ldd "$work/build/$binary" | grep -iE 'libSDL2|libjvm'; then
    echo "standalone: $binary needs SDL2 or a Java VM" >&2
    status=1
  fi
done
# The tools built this way work: a royal flush pays 4000 coins at five.
"$work/build/tools/vp-hands/vp-hands" eval 1 As Ks Qs Js 10s | grep -q 4000 ||
  { echo "standalone: vp-hands does not evaluate a royal flush" >&2; status=1; }
[ $status -eq 0 ] && echo "standalone: tools and server built without SDL2 and a JDK"
exit $status
