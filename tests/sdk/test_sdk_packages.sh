#!/usr/bin/env bash
# Makes the two Debian packages and checks what they hold (nothing is installed).
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$build" && cpack -G DEB -B "$work" >/dev/null)
sdk=$(ls "$work"/libzafi-module-dev_*.deb)
backend=$(ls "$work"/zafi-backend_*.deb)
fail=0
expect() { # package pattern what
  dpkg-deb -c "$1" | awk '{print $6}' | grep -q -E "$2" || { echo "FAIL: $(basename "$1") lacks $3"; fail=1; }
}
expect "$sdk" '^\./usr/lib/([^/]+/)?libZafiModule\.so\.[0-9.]+$' "the shared library"
expect "$sdk" '^\./usr/lib/([^/]+/)?zafi/libzafi_media_qt\.so$' "the media plugin"
expect "$sdk" '^\./usr/include/zafi/zafi_module/src/zafi_module\.h$' "the entry header"
expect "$sdk" '^\./usr/include/zafi/zafi_platform/src/channel/in_process_channel\.h$' "the in-process channel header"
expect "$sdk" '^\./usr/lib/([^/]+/)?cmake/ZafiModule/ZafiModuleConfig\.cmake$' "the CMake package"
expect "$sdk" '^\./usr/lib/([^/]+/)?cmake/ZafiModule/ZafiModuleConfigVersion\.cmake$' "the package version file"
expect "$sdk" '^\./usr/lib/([^/]+/)?qt6/qml/Zafi/qmldir$' "the QML module description"
expect "$backend" '^\./usr/bin/zafi-backend$' "the binary"
expect "$backend" '^\./usr/share/zafi-backend/fixtures/[^/]+\.json$' "the fixtures"
expect "$backend" '^\./usr/lib/systemd/system/zafi-backend\.service$' "the systemd unit"
dpkg-deb -e "$backend" "$work/control"
grep -q 'adduser --system' "$work/control/postinst" || { echo "FAIL: postinst makes no system user"; fail=1; }
grep -q '^User=zafi-backend$' <(dpkg-deb --fsys-tarfile "$backend" | tar -xO ./usr/lib/systemd/system/zafi-backend.service) ||
  { echo "FAIL: the unit does not run as its own user"; fail=1; }
# Nothing of the build tree or the tests: no objects, no test programs, no build paths.
for deb in "$sdk" "$backend"; do
  stray=$(dpkg-deb -c "$deb" | awk '{print $6}' | grep -E 'CMakeFiles|\.o$|\.a$|/test_|_autogen|/build/' || true)
  [ -z "$stray" ] || { echo "FAIL: $(basename "$deb") holds build files: $stray"; fail=1; }
done
dpkg-deb -c "$sdk"; dpkg-deb -c "$backend"
[ $fail -eq 0 ] && echo "PASS: both packages hold what they should"
exit $fail
