#!/usr/bin/env bash
# Makes the three Debian packages, checks what they hold and their Depends, and runs lintian on
# them (nothing is installed: apt-get only simulates the installation of the packages' files).
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$build" && cpack -G DEB -B "$work" >/dev/null)
runtime=$(ls "$work"/libzafimodule2_*.deb)
sdk=$(ls "$work"/libzafi-module-dev_*.deb)
backend=$(ls "$work"/zafi-backend_*.deb)
fail=0
arch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
expect() { # package pattern what
  dpkg-deb -c "$1" | awk '{print $6}' | grep -q -E "$2" || { echo "FAIL: $(basename "$1") lacks $3"; fail=1; }
}
expect "$runtime" "^\./usr/lib/$arch/libZafiModule\.so\.[0-9.]+$" "the shared library in the multiarch folder"
expect "$runtime" "^\./usr/lib/$arch/zafi2/libzafi_media_qt\.so$" "the media plugin"
expect "$sdk" "^\./usr/lib/$arch/libZafiModule\.so$" "the link to the library"
expect "$sdk" '^\./usr/include/zafi/zafi_module\.h$' "the entry header"
expect "$sdk" '^\./usr/include/zafi/in_process_channel\.h$' "the in-process channel header"
expect "$sdk" '^\./usr/include/zafi/version\.h$' "the version header"
expect "$sdk" "^\./usr/lib/$arch/cmake/ZafiModule/ZafiModuleConfig\.cmake$" "the CMake package"
expect "$sdk" "^\./usr/lib/$arch/cmake/ZafiModule/ZafiModuleConfigVersion\.cmake$" "the package version file"
# The QML module's description where Qt looks for QML modules (qmllint, Qt Creator).
qml=$(qtpaths6 --query QT_INSTALL_QML)
expect "$sdk" "^\.$qml/Zafi/qmldir$" "the QML module description in $qml"
expect "$sdk" "^\.$qml/Zafi/zafi_components\.qmltypes$" "the QML type information in $qml"
expect "$backend" '^\./usr/bin/zafi-backend$' "the binary"
expect "$backend" '^\./usr/share/zafi-backend/fixtures/[^/]+\.json$' "the fixtures"
expect "$backend" '^\./usr/lib/systemd/system/zafi-backend\.service$' "the systemd unit"
dpkg-deb -e "$backend" "$work/control"
grep -q 'adduser --system' "$work/control/postinst" || { echo "FAIL: postinst makes no system user"; fail=1; }
grep -q '^User=zafi-backend$' <(dpkg-deb --fsys-tarfile "$backend" | tar -xO ./usr/lib/systemd/system/zafi-backend.service) ||
  { echo "FAIL: the unit does not run as its own user"; fail=1; }
# Nothing of the build tree or the tests: no objects, no test programs, no build paths.
for deb in "$runtime" "$sdk" "$backend"; do
  stray=$(dpkg-deb -c "$deb" | awk '{print $6}' | grep -E 'CMakeFiles|\.o$|\.a$|/test_|_autogen|/build/' || true)
  [ -z "$stray" ] || { echo "FAIL: $(basename "$deb") holds build files: $stray"; fail=1; }
done
# The installed backend takes its folders from its unit, never from where it was built.
src=$(cd "$(dirname "$0")/../.." && pwd)
dpkg-deb -x "$backend" "$work/backend-tree"
paths=$(grep -rlaF -e "$src" -e "$(realpath "$build")" "$work/backend-tree" || true)
[ -z "$paths" ] || { echo "FAIL: zafi-backend holds paths of the source or build tree: $paths"; fail=1; }
# What is loaded at run time without being linked is in the Depends.
depends=$(dpkg-deb -f "$runtime" Depends)
for needed in 'qt6-declarative-abi (= ' libqt6svg6 libqt6sql6-sqlite qml6-module-qtquick-templates qml6-module-qtquick-controls \
              qml6-module-qtquick-layouts libqt6multimedia6 libc6 libqt6quick6; do
  grep -qF "$needed" <<<"$depends" || { echo "FAIL: libzafimodule2 does not depend on $needed: $depends"; fail=1; }
done
grep -qF 'libqt6texttospeech6' <<<"$depends" || { echo "FAIL: libzafimodule2 does not depend on Qt TextToSpeech: $depends"; fail=1; }
grep -qF 'qt6-speech-flite-plugin' <<<"$(dpkg-deb -f "$runtime" Recommends)" ||
  { echo "FAIL: libzafimodule2 does not recommend a speech engine"; fail=1; }
grep -qF 'libzafimodule2 (= ' <<<"$(dpkg-deb -f "$sdk" Depends)" || { echo "FAIL: the -dev package does not pin the library"; fail=1; }
grep -qF 'libboost-json1.81.0' <<<"$(dpkg-deb -f "$backend" Depends)" || { echo "FAIL: zafi-backend does not depend on Boost.JSON"; fail=1; }
# Every Depends can be met from the archive (a simulated installation of the three).
if ! apt-get install -s -q "$runtime" "$sdk" "$backend" > "$work/apt.log" 2>&1; then
  echo "FAIL: the packages cannot be installed:"; cat "$work/apt.log"; fail=1
fi
# lintian: no error and no warning (the few tags left on purpose are explained in the overrides
# file beside this script).
lintian --no-tag-display-limit --suppress-tags-from-file "$(dirname "$0")/lintian-suppressed.txt" \
  "$runtime" "$sdk" "$backend" > "$work/lintian.log" 2>&1 || true
if grep -E '^(E|W): ' "$work/lintian.log"; then
  echo "FAIL: lintian: $(grep -c '^E: ' "$work/lintian.log") errors, $(grep -c '^W: ' "$work/lintian.log") warnings"; fail=1
fi
dpkg-deb -c "$runtime"; dpkg-deb -c "$sdk"; dpkg-deb -c "$backend"
[ $fail -eq 0 ] && echo "PASS: the three packages hold what they should, their Depends are met and lintian is clean"
exit $fail
