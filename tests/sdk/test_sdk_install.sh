#!/usr/bin/env bash
# Installs the SDK component into a fresh prefix and uses it the way a host team would.
set -euo pipefail
build=$1
src=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

cmake --install "$build" --prefix "$prefix" --component sdk >/dev/null
for f in lib/cmake/ZafiModule/ZafiModuleConfig.cmake lib/cmake/ZafiModule/ZafiModuleConfigVersion.cmake \
         include/zafi/zafi_module/src/zafi_module.h lib/qt6/qml/Zafi/qmldir; do
  [ -e "$prefix/$f" ] || { echo "FAIL: $f is not installed"; exit 1; }
done
ls "$prefix"/lib/libZafiModule.so* >/dev/null || { echo "FAIL: the library is not installed"; exit 1; }
# Nothing private comes along: only the public headers.
private=$(find "$prefix/include" -name '*.h' | grep -v -E '/(zafi_module\.h|host_channel\.h|in_process_channel\.h|system_ui\.h|json\.h|module_keys\.h|usage_data\.h)$' || true)
[ -z "$private" ] || { echo "FAIL: private headers installed: $private"; exit 1; }

# Each public header compiles on its own, against the installed package only.
mkdir -p "$work/headers"
{
  echo 'cmake_minimum_required(VERSION 3.25)'
  echo 'project(zafi_header_check LANGUAGES CXX)'
  echo 'set(CMAKE_CXX_STANDARD 20)'
  echo 'find_package(ZafiModule 1.0 REQUIRED)'
  echo 'set(CMAKE_AUTOMOC ON)'
  echo 'add_library(header_check OBJECT)'
  echo 'target_link_libraries(header_check PRIVATE Zafi::Module)'
} > "$work/headers/CMakeLists.txt"
n=0
while IFS= read -r header; do
  rel=${header#"$prefix/include/zafi/"}
  n=$((n + 1))
  printf '#include "%s"\n#include "%s"\n' "$rel" "$rel" > "$work/headers/h$n.cpp"
  echo "target_sources(header_check PRIVATE h$n.cpp)" >> "$work/headers/CMakeLists.txt"
done < <(find "$prefix/include/zafi" -name '*.h' | sort)
[ "$n" -gt 0 ] || { echo "FAIL: no public headers"; exit 1; }
cmake -S "$work/headers" -B "$work/headers/build" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$work/headers/build" >/dev/null

# The example host finds the package, links Zafi::Module and runs to its first frame.
cmake -S "$src/examples/minimal-host" -B "$work/example" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$work/example" >/dev/null
cat > "$work/keys.json" <<'KEYS'
{"apiBaseUrl": "http://127.0.0.1:9", "apiKey": "k", "userId": "u", "startingPage": "directory", "theme": {}}
KEYS
out=$(QT_QPA_PLATFORM=offscreen timeout 60 "$work/example/zafi-minimal-host" "$work/keys.json" --exit-after-first-frame)
echo "$out"
grep -q "^ZAFI SDK Module [0-9]*\.[0-9]*\.[0-9]*$" <<<"$out" || { echo "FAIL: no version line"; exit 1; }
grep -q "^first frame shown$" <<<"$out" || { echo "FAIL: the example did not reach its first frame"; exit 1; }
echo "PASS: installed SDK, $n public headers each compiled alone, example host ran"
