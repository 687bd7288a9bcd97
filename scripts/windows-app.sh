#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the window program and telvaro-book for 64-bit Windows from the same sources,
# against the Qt for Windows that scripts/windows-qt.sh cross-builds (into build-mingw-app/);
# gathers them with the Qt libraries they use, the windows platform plugin, the mingw
# runtime and the licence into a portable folder and a .zip; makes the NSIS installer;
# then tries the installer and the program under Wine (tests/windows/wine_app_test.sh).
#
#   TELVARO_LINUX   the Linux window program whose saved bytes the Windows program's must
#                   equal (default: build/shell/telvaro, built when missing)
#   TELVARO_SKIP_WINE_TESTS=1   builds and packages only
#   TELVARO_JOBS    how many compilers run at once (default: one per processor)
#
# The results: build-mingw-app/dist/Telvaro-<version>-windows-x64/ (the portable folder),
# build-mingw-app/dist/Telvaro-<version>-windows-x64.zip and
# build-mingw-app/dist/Telvaro-<version>-setup.exe.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-mingw-app"
jobs=${TELVARO_JOBS:-$(nproc)}
started=$(date +%s)

bash "$root/scripts/deps.sh" g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine64 \
  cmake ninja-build nsis zip unzip python3 qt6-base-dev qt6-l10n-tools qt6-translations-l10n \
  xvfb xauth xdotool gcc libx11-dev

# The Qt for Windows: built once, then taken from the cache.
qt=$(bash "$root/scripts/windows-qt.sh" | tail -n 1)
test -f "$qt/.complete"

# Qt's toolchain file puts its prefix on the search path; it goes on to this tree's own
# toolchain (the runtime as DLLs, shared with Qt's).
cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
  -DQT_CHAINLOAD_TOOLCHAIN_FILE="$root/cmake/mingw-w64-qt.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DTELVARO_WERROR=ON -DTELVARO_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j "$jobs" --target telvaro telvaro-book

version=$(sed -n 's/^project(Telvaro VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
dist="$build/dist"
name="Telvaro-$version-windows-x64"
folder="$dist/$name"
rm -rf "$dist"
mkdir -p "$folder/platforms" "$folder/styles" "$folder/translations"

strip=x86_64-w64-mingw32-strip
install -m 644 "$build/shell/telvaro.exe" "$build/cli/telvaro-book.exe" "$folder/"
# The open-request pipe's module, loaded from beside the program; the only one to use Qt
# Network.
install -m 644 "$build/shell/telvaro_handover.dll" "$folder/"
for lib in Qt6Core Qt6Gui Qt6Widgets Qt6Network; do
  install -m 644 "$qt/bin/$lib.dll" "$folder/"
done
install -m 644 "$qt/plugins/platforms/qwindows.dll" "$folder/platforms/"
# The native look of buttons and boxes (a plugin of its own since Qt 6).
if [ -f "$qt/plugins/styles/qwindowsvistastyle.dll" ]; then
  install -m 644 "$qt/plugins/styles/qwindowsvistastyle.dll" "$folder/styles/"
fi
# The C++ runtime the program and Qt share.
gcc_dir=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")
for dll in "$gcc_dir/libstdc++-6.dll" "$gcc_dir/libgcc_s_seh-1.dll" \
  /usr/x86_64-w64-mingw32/lib/libwinpthread-1.dll; do
  install -m 644 "$dll" "$folder/"
done
"$strip" --strip-unneeded "$folder"/*.dll "$folder"/*.exe "$folder"/platforms/*.dll \
  "$folder"/styles/*.dll 2>/dev/null || true
# Qt's own texts in Turkish (the standard buttons: Tamam, İptal, Evet, Hayır).
install -m 644 /usr/share/qt6/translations/qtbase_tr.qm "$folder/translations/"
# The plugins and translations beside the program, wherever it is put.
printf '[Paths]\r\nPrefix = .\r\nPlugins = .\r\nTranslations = translations\r\n' >"$folder/qt.conf"
sed 's/$/\r/' "$root/LICENSE" >"$folder/LICENSE.txt"
sed 's/$/\r/' "$root/packaging/windows/README.txt" >"$folder/README.txt"

# Every DLL a program or plugin asks for is in the folder or is part of Windows.
python3 "$root/packaging/windows/check_imports.py" "$folder"
# The program maps Qt Network only with the module, when it needs the pipe.
if x86_64-w64-mingw32-objdump -p "$folder/telvaro.exe" | grep -qi 'DLL Name: Qt6Network'; then
  echo "telvaro.exe imports Qt6Network.dll" >&2
  exit 1
fi
# The programs carry their icons (the window program the document's as its second) and
# this version, as Explorer shows them.
python3 "$root/packaging/windows/check_resources.py" "$folder/telvaro.exe" "$version" 128 129
python3 "$root/packaging/windows/check_resources.py" "$folder/telvaro-book.exe" "$version" 128

(cd "$dist" && rm -f "$name.zip" && zip -qr -X "$name.zip" "$name")

# The installer: the folder's files, listed for installing and, in reverse, for removing.
nsis="$build/nsis"
mkdir -p "$nsis"
python3 - "$folder" "$nsis" <<'PY'
import os, sys
folder, out = sys.argv[1], sys.argv[2]
files, dirs = [], []
for base, subdirs, names in os.walk(folder):
    rel = os.path.relpath(base, folder)
    rel = "" if rel == "." else rel.replace("/", "\\")
    if rel:
        dirs.append(rel)
    for n in sorted(names):
        files.append((rel, n))
with open(os.path.join(out, "files.nsh"), "w", encoding="utf-8") as f:
    for rel, n in files:
        target = "$INSTDIR" + ("\\" + rel if rel else "")
        f.write(f'SetOutPath "{target}"\n')
        src = os.path.join(folder, rel.replace("\\", "/"), n)
        f.write(f'File "{src}"\n')
    f.write('SetOutPath "$INSTDIR"\n')
with open(os.path.join(out, "unfiles.nsh"), "w", encoding="utf-8") as f:
    for rel, n in files:
        f.write('Delete "$INSTDIR\\' + (rel + "\\" if rel else "") + n + '"\n')
    for rel in sorted(dirs, key=len, reverse=True):
        f.write(f'RMDir "$INSTDIR\\{rel}"\n')
PY
installer="$dist/Telvaro-$version-setup.exe"
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DSOURCE="$folder" \
  -DICON="$build/windows-resources/telvaro.ico" -DOUTFILE="$installer" \
  -DFILES="$nsis/files.nsh" -DUNFILES="$nsis/unfiles.nsh" \
  "$root/packaging/windows/telvaro.nsi"
echo "Windows program built and packaged in $(($(date +%s) - started)) s:"
ls -l "$dist"

if [ "${TELVARO_SKIP_WINE_TESTS:-}" = 1 ]; then exit 0; fi
linux=${TELVARO_LINUX:-$root/build/shell/telvaro}
if [ ! -x "$linux" ]; then
  cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTELVARO_WERROR=ON >/dev/null
  cmake --build "$root/build" -j "$jobs" --target telvaro
fi
bash "$root/tests/windows/wine_app_test.sh" "$installer" "$dist/$name.zip" "$linux"
echo "Windows program built, packaged and tried under Wine in $(($(date +%s) - started)) s"
