#!/usr/bin/env bash
# The SDK's shared objects as a loader and a linker see them: what libZafiModule.so exports is the
# committed list (a change to the public API changes the list in the same commit:
# `tests/sdk/test_sdk_abi.sh LIB PLUGIN LIST --update` writes it), and every loadable segment of
# the library and of its media plugin is aligned to 16 KB, as loaders with 16 KB pages need.
set -euo pipefail
lib=$1
plugin=$2
list=$3
exported() { nm -D -C --defined-only "$1" | sed -E 's/^[0-9a-f]+ [A-Za-z] //' | LC_ALL=C sort -u; }
if [ "${4:-}" = "--update" ]; then
  exported "$lib" > "$list"
  echo "wrote $(wc -l < "$list") symbols to $list"
  exit 0
fi
fail=0
if ! diff -u "$list" <(exported "$lib") > /tmp/zafi-abi.$$.diff; then
  echo "FAIL: libZafiModule.so exports other symbols than $list (+ exported now, - listed):"
  cat /tmp/zafi-abi.$$.diff
  fail=1
fi
rm -f /tmp/zafi-abi.$$.diff
# The plugin exports Qt's two plugin entry points and nothing else.
plugin_symbols=$(exported "$plugin" | tr '\n' ' ')
[ "$plugin_symbols" = "qt_plugin_instance qt_plugin_query_metadata_v2 " ] ||
  { echo "FAIL: the media plugin exports $plugin_symbols"; fail=1; }
for so in "$lib" "$plugin"; do
  aligns=$(readelf -lW "$so" | awk '$1 == "LOAD" { print $NF }')
  [ -n "$aligns" ] || { echo "FAIL: no LOAD segments in $so"; fail=1; }
  for align in $aligns; do
    (( align >= 16384 )) || { echo "FAIL: $(basename "$so") has a LOAD segment aligned to $align (not 16 KB)"; fail=1; }
  done
done
[ $fail -eq 0 ] && echo "PASS: $(wc -l < "$list") exported symbols as listed; plugin exports its entry points only; LOAD segments 16 KB aligned"
exit $fail
