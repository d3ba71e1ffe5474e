#!/usr/bin/env bash
# Installs the SDK component into a fresh prefix and uses it the way a host team would.
set -euo pipefail
build=$1
src=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

# The library and its plugin (runtime), then what a host builds with (sdk).
cmake --install "$build" --prefix "$prefix" --component runtime >/dev/null
cmake --install "$build" --prefix "$prefix" --component sdk >/dev/null
lib=lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)
for f in $lib/cmake/ZafiModule/ZafiModuleConfig.cmake $lib/cmake/ZafiModule/ZafiModuleConfigVersion.cmake \
         include/zafi/zafi_module.h include/zafi/version.h $lib/qt6/qml/Zafi/qmldir; do
  [ -e "$prefix/$f" ] || { echo "FAIL: $f is not installed"; exit 1; }
done
ls "$prefix"/$lib/libZafiModule.so* >/dev/null || { echo "FAIL: the library is not installed"; exit 1; }
[ -e "$prefix/$lib/zafi2/libzafi_media_qt.so" ] || { echo "FAIL: the media plugin is not installed"; exit 1; }
# Qt Multimedia comes with the media plugin only, never with the library.
if readelf -d "$prefix/$lib/libZafiModule.so" | grep -q 'Multimedia'; then
  echo "FAIL: libZafiModule.so links Qt Multimedia"; exit 1
fi
# Nothing private comes along: only the public headers.
private=$(find "$prefix/include" -type f | grep -v -E '^'"$prefix"'/include/zafi/(zafi_module|zafi_module_item|host_channel|in_process_channel|system_ui|json|module_keys|usage_data|zafi_export|version)\.h$' || true)
[ -z "$private" ] || { echo "FAIL: private headers installed: $private"; exit 1; }
# They include each other as a host does, <zafi/NAME.h>, never by the source tree's paths.
stray=$(grep -l -E '#include "|_(platform|components|module)/src/' "$prefix"/include/zafi/*.h || true)
[ -z "$stray" ] || { echo "FAIL: installed headers include by source paths: $stray"; exit 1; }

# Each public header compiles on its own, against the installed package only.
mkdir -p "$work/headers"
{
  echo 'cmake_minimum_required(VERSION 3.25)'
  echo 'project(zafi_header_check LANGUAGES CXX)'
  echo 'find_package(ZafiModule 2.0 REQUIRED)'
  echo 'set(CMAKE_AUTOMOC ON)'
  echo 'add_library(header_check OBJECT)'
  echo 'target_link_libraries(header_check PRIVATE Zafi::Module)'
} > "$work/headers/CMakeLists.txt"
n=0
while IFS= read -r header; do
  rel=${header#"$prefix/include/"}
  n=$((n + 1))
  printf '#include <%s>\n#include <%s>\n' "$rel" "$rel" > "$work/headers/h$n.cpp"
  echo "target_sources(header_check PRIVATE h$n.cpp)" >> "$work/headers/CMakeLists.txt"
done < <(find "$prefix/include/zafi" -name '*.h' | sort)
[ "$n" -gt 0 ] || { echo "FAIL: no public headers"; exit 1; }
# The records a later version may extend hold one pointer to their data, so that a field added
# behind it changes neither their size nor their layout for a host built against this version.
cat > "$work/headers/records.cpp" <<'RECORDS'
#include <zafi/module_keys.h>
#include <zafi/usage_data.h>
#include <zafi/zafi_module.h>
static_assert(sizeof(zafi::ModuleKeys) == sizeof(void*), "ModuleKeys holds its fields behind a pointer");
static_assert(sizeof(zafi::UsageData) == sizeof(void*), "UsageData holds its counters behind a pointer");
static_assert(sizeof(zafi::ZafiModule::Platform) == sizeof(void*), "Platform holds its seams behind a pointer");
RECORDS
echo "target_sources(header_check PRIVATE records.cpp)" >> "$work/headers/CMakeLists.txt"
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
# A host of our own against the reference backend: no media environment variable, a video plays,
# the theme changes, the report comes before the close, and the close callback destroys the module.
cmake -S "$src/tests/sdk/host_check" -B "$work/host" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$work/host" >"$work/host-build.log" || { cat "$work/host-build.log"; exit 1; }
"$build/zafi_backend/zafi-backend" --port 0 --db "$work/backend.sqlite" --media "$build/media" \
  --fixtures "$src/zafi_backend/fixtures" --api-key sdk-install-key >"$work/backend.out" 2>"$work/backend.err" &
backend_pid=$!
trap 'kill $backend_pid 2>/dev/null; wait $backend_pid 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 100); do [ -s "$work/backend.out" ] && break; sleep 0.1; done
url=$(head -n1 "$work/backend.out")
[[ $url == http://127.0.0.1:* ]] || { echo "FAIL: the reference backend did not start: $(cat "$work/backend.err")"; exit 1; }
host_run() { # name, then environment assignments
  local name=$1; shift
  env -u QT_MEDIA_BACKEND QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software XDG_CACHE_HOME="$work/cache-$name" \
    QT_LOGGING_RULES='zafi.*.debug=true' "$@" timeout 120 "$work/host/zafi-sdk-host-check" "$url" sdk-install-key "host-$name" \
    >"$work/$name.out" 2>"$work/$name.err" || { echo "FAIL: the host ($name) ended with $?:"; cat "$work/$name.out"; tail -20 "$work/$name.err"; exit 1; }
  cat "$work/$name.out"
  local report closed
  report=$(grep -n '^report: {"assessmentsStarted":' "$work/$name.out" | cut -d: -f1 | head -n1 || true)
  closed=$(grep -n '^closed after the report$' "$work/$name.out" | cut -d: -f1 || true)
  [ -n "$report" ] && [ -n "$closed" ] && [ "$report" -lt "$closed" ] ||
    { echo "FAIL: ($name) the report did not reach the host before the close"; exit 1; }
  grep -q '^theme changed$' "$work/$name.out" || { echo "FAIL: ($name) the theme change was not accepted"; exit 1; }
  [ "$(sed -n 's/^report: //p' "$work/$name.out")" = "$(sed -n 's/^close requested: //p' "$work/$name.out")" ] ||
    { echo "FAIL: ($name) closeRequested did not carry the report"; exit 1; }
  grep -q '^module destroyed in the close callback$' "$work/$name.out" || { echo "FAIL: ($name) the module was not destroyed"; exit 1; }
}
# The module picks Qt Multimedia's ffmpeg backend by itself (Qt's default here, GStreamer, crashes).
host_run default
grep -q '^media: ffmpeg$' "$work/default.out" || { echo "FAIL: the video did not play with the ffmpeg backend"; exit 1; }
# A backend the host chose is respected; one that is not installed means no video, never a crash.
host_run missing QT_MEDIA_BACKEND=none-such
grep -q '^media: none (no video or sound: the media backend none-such set in QT_MEDIA_BACKEND is not installed' "$work/missing.out" ||
  { echo "FAIL: a missing backend was not reported as no video"; exit 1; }

# A host with a Qt Quick scene of its own embeds the module as an item: the same keys, report and
# close as the view, with the host's own header bar still in its window; a screenshot at each
# phone size.
cmake -S "$src/tests/sdk/item_host" -B "$work/item-host" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$work/item-host" >"$work/item-host-build.log" || { cat "$work/item-host-build.log"; exit 1; }
mkdir -p "$build/screenshots"
for size in 390x844 375x667; do
  shot=$build/screenshots/sdk-item-host-$size.png
  rm -f "$shot"
  env -u QT_MEDIA_BACKEND QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software XDG_CACHE_HOME="$work/cache-item-$size" \
    timeout 120 "$work/item-host/zafi-sdk-item-host" "$url" sdk-install-key "item-$size" "$size" "$shot" \
    >"$work/item-$size.out" 2>"$work/item-$size.err" ||
    { echo "FAIL: the item host ($size) ended with $?:"; cat "$work/item-$size.out"; tail -20 "$work/item-$size.err"; exit 1; }
  out=$work/item-$size.out
  cat "$out"
  grep -q '^first page: .*Test your moves | Assessments' "$out" || { echo "FAIL: ($size) the item did not show the module's first page"; exit 1; }
  [ -s "$shot" ] || { echo "FAIL: ($size) no screenshot of the item host"; exit 1; }
  report=$(grep -n '^report: {"assessmentsStarted":' "$out" | cut -d: -f1 | head -n1 || true)
  closed=$(grep -n '^closed after the report$' "$out" | cut -d: -f1 || true)
  [ -n "$report" ] && [ -n "$closed" ] && [ "$report" -lt "$closed" ] ||
    { echo "FAIL: ($size) the item's report did not reach the host before the close"; exit 1; }
  [ "$(sed -n 's/^report: //p' "$out")" = "$(sed -n 's/^close requested: //p' "$out")" ] ||
    { echo "FAIL: ($size) the item's closeRequested did not carry the report"; exit 1; }
  grep -q '^item destroyed in the close callback$' "$out" || { echo "FAIL: ($size) the item was not destroyed"; exit 1; }
  grep -q '^host still shows: Host app$' "$out" || { echo "FAIL: ($size) the host's own scene did not outlive the item"; exit 1; }
done

# The installed library loads its media plugin from beside itself, and without it says so: it never
# falls back on the build tree it came from.
grep -qxF "media plugin: $(realpath "$prefix/$lib/zafi2/libzafi_media_qt.so")" "$work/default.out" ||
  grep -qxF "media plugin: $prefix/$lib/zafi2/libzafi_media_qt.so" "$work/default.out" ||
  { echo "FAIL: the media plugin did not come from the installed SDK"; exit 1; }
mv "$prefix/$lib/zafi2/libzafi_media_qt.so" "$work/moved.so"
host_run noplugin
mv "$work/moved.so" "$prefix/$lib/zafi2/libzafi_media_qt.so"
grep -q '^media plugin: none$' "$work/noplugin.out" || { echo "FAIL: with the installed plugin gone a media plugin still loaded"; exit 1; }
grep -qF "$prefix/$lib/zafi2/libzafi_media_qt.so: not there" "$work/noplugin.out" ||
  { echo "FAIL: the error does not name the installed place"; exit 1; }
echo "PASS: installed SDK, $n public headers each compiled alone, example host ran, item host ran, media plugin loaded from the prefix"
