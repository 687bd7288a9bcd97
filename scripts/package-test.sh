#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program as a distribution ships it. In the build folder (default: build):
#   1. `cmake --install` under a prefix outside the system's path (with a space and a "$"
#      in it): the desktop entry's Exec names the installed program, which starts;
#   2. `dpkg-buildpackage -us -uc -b` builds the Debian package from a clean copy of the
#      tree (with a dbgsym package), and `lintian -EvIL +pedantic` reports no error and no
#      warning (its other notes are printed);
#   3. the .deb is installed with dpkg into a throwaway root: its menu entry starts the
#      installed `telvaro`, xdg-mime gives ".nmz" files to that entry, and xdg-open (a
#      double click) opens a book in the installed program, which registers nothing for
#      the user beside the installed copy;
#   4. removing it leaves none of its files behind.
# Needs what scripts/deps.sh installs; run as root or not (dpkg gets --force-not-root).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
id=io.github.ruvank.telvaro
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
version=$(sed -n 's/^project(Telvaro VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)

# The program of a desktop entry's Exec line, unquoted and unescaped by freedesktop.org's
# rules for desktop entries (the first word only).
exec_program() {
  python3 - "$1" <<'PY'
import sys
for line in open(sys.argv[1], encoding="utf-8"):
    if line.startswith("Exec="):
        value = line[5:].rstrip("\n")
        break
else:
    sys.exit("no Exec line")
# The file's own escapes first.
out, i = "", 0
while i < len(value):
    if value[i] == "\\" and i + 1 < len(value):
        out += {"s": " ", "n": "\n", "t": "\t", "r": "\r", "\\": "\\"}.get(value[i + 1], value[i + 1])
        i += 2
    else:
        out += value[i]
        i += 1
# Then the first argument: quoted (with \" \` \$ \\ inside) or up to a space.
if out.startswith('"'):
    arg, i = "", 1
    while out[i] != '"':
        if out[i] == "\\":
            i += 1
        arg += out[i]
        i += 1
else:
    arg = out.split(" ")[0]
print(arg.replace("%%", "%"))
PY
}

# Runs a program as the menu would: a bare name through PATH.
starts_as_version() {  # ENTRY PATH EXPECTED
  local program
  program=$(exec_program "$1") || { fail "$1: $program"; return; }
  local out
  if out=$(PATH="$2" QT_QPA_PLATFORM=offscreen command "$program" --version 2>&1); then
    [ "$out" = "$3" ] || fail "$program --version printed '$out'"
  else
    fail "the entry's program '$program' does not start: $out"
  fi
}

# A second start of the installed program hands over to the first one (and ends): the
# module of the open-request socket was installed where the program looks for it. The
# program itself does not link Qt Network.
hands_over() {  # PROGRAM
  local dir
  dir=$(mktemp -d "$work/handover.XXXXXX")
  mkdir -p "$dir/runtime" "$dir/config" "$dir/data" "$dir/state"
  chmod 700 "$dir/runtime"
  local with=(env XDG_RUNTIME_DIR="$dir/runtime" XDG_CONFIG_HOME="$dir/config"
    XDG_DATA_HOME="$dir/data" XDG_STATE_HOME="$dir/state" QT_QPA_PLATFORM=offscreen)
  if ldd "$1" | grep -q 'libQt6Network'; then fail "$1 links Qt Network"; fi
  "${with[@]}" "$1" >"$dir/first.log" 2>&1 &
  local first=$! i
  for i in $(seq 200); do [ -S "$dir/runtime/telvaro" ] && break; sleep 0.1; done
  if [ ! -S "$dir/runtime/telvaro" ]; then
    fail "$1 never listened for open requests: $(cat "$dir/first.log")"
  elif ! timeout 30 "${with[@]}" "$1" >"$dir/second.log" 2>&1; then
    fail "a second start of $1 did not hand over: $(cat "$dir/second.log")"
  fi
  kill "$first" 2>/dev/null || true
  wait "$first" 2>/dev/null || true
}

echo "== cmake --install under an odd prefix"
prefix="$work/opt/Telvaro \$x"
cmake --install "$build" --prefix "$prefix" >/dev/null
entry="$prefix/share/applications/$id.desktop"
# A validator older than 0.27 knows the format only up to 1.4: the two lines of 1.5 it
# refuses (the version and SingleMainWindow) are the only ones let through.
out=$(desktop-file-validate "$entry" 2>&1) || true
if dpkg --compare-versions "$(dpkg-query -W -f='${Version}' desktop-file-utils)" lt 0.27; then
  out=$(grep -v -e 'value "1.5" for key "Version" .* is not a known version' \
    -e 'file contains key "SingleMainWindow" .* should start with "X-"' <<<"$out" || true)
fi
[ -z "$out" ] || fail "installed entry does not validate: $out"
[ "$(exec_program "$entry")" = "$prefix/bin/telvaro" ] ||
  fail "Exec names '$(exec_program "$entry")', not the installed program"
starts_as_version "$entry" /usr/bin:/bin "Telvaro $version"
[ -f "$prefix/share/metainfo/$id.metainfo.xml" ] || fail "no AppStream data installed"
[ -f "$prefix/share/man/man1/telvaro.1.gz" ] || fail "no manual page installed"
hands_over "$prefix/bin/telvaro"

echo "== dpkg-buildpackage"
# A clean tree: the files git knows, as they are now, without any build folder.
src=$work/src/telvaro
mkdir -p "$src"
git ls-files -z --cached --others --exclude-standard | xargs -0 cp --parents -t "$src"
(cd "$src" && dpkg-buildpackage -us -uc -b >"$work/build.log" 2>&1) ||
  { tail -50 "$work/build.log"; fail "dpkg-buildpackage failed"; exit 1; }
deb=$(ls "$work"/src/telvaro_"$version"-*_*.deb)
ls "$work"/src/telvaro-dbgsym_"$version"-*_*.deb >/dev/null 2>&1 || fail "no dbgsym package"
dpkg-deb -f "$deb" Depends | grep -q 'libqt6widgets6' ||
  fail "the computed dependencies miss Qt: $(dpkg-deb -f "$deb" Depends)"
# Qt Network is the open-request module's, which the package ships all the same.
dpkg-deb -f "$deb" Depends | grep -q 'libqt6network6' ||
  fail "the computed dependencies miss Qt Network: $(dpkg-deb -f "$deb" Depends)"
# Listed first, then searched: grep -q ending early would fail the listing (pipefail).
contents=$(dpkg-deb -c "$deb")
grep -q 'usr/share/bash-completion/completions/telvaro-book$' <<<"$contents" ||
  fail "no bash completion in the package"
grep -q 'usr/lib/[^/]*/telvaro/telvaro_handover\.so$' <<<"$contents" ||
  fail "no open-request module in the package's private library folder"
changes=$(ls "$work"/src/telvaro_"$version"-*_*.changes)
lintian -EvIL +pedantic "$changes" >"$work/lintian.log" 2> >(grep -v 'running with root privileges' >&2) || true
cat "$work/lintian.log"
if grep -E '^[EW]: ' "$work/lintian.log"; then fail "lintian reports errors or warnings"; fi

echo "== install into a throwaway root"
root=$work/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/triggers"
touch "$root/var/lib/dpkg/status" "$root/var/lib/dpkg/available"
dpkg=(dpkg --root="$root" --force-not-root --force-depends --log=/dev/null)
# The dependencies are the host's, outside the root: dpkg's complaint about them is
# shown only when the install fails.
"${dpkg[@]}" -i "$deb" >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; exit 1; }
mapfile -t files < <(dpkg-deb --fsys-tarfile "$deb" | tar -t | sed 's|^\./|/|' | grep -v '/$')
for f in "${files[@]}"; do [ -f "$root$f" ] || fail "$f is not installed"; done
# What the triggers of shared-mime-info and desktop-file-utils do on a real system.
XDG_DATA_DIRS="$root/usr/share" update-mime-database "$root/usr/share/mime"
update-desktop-database "$root/usr/share/applications"

# The package's own smoke test (autopkgtest), on the programs of the root.
if ! PATH="$root/usr/bin:$PATH" AUTOPKGTEST_TMP="$work/smoke" sh debian/tests/smoke >"$work/smoke.log" 2>&1; then
  cat "$work/smoke.log"
  fail "debian/tests/smoke"
fi

entry=$root/usr/share/applications/$id.desktop
[ "$(exec_program "$entry")" = telvaro ] || fail "the package's Exec is '$(exec_program "$entry")'"
starts_as_version "$entry" "$root/usr/bin" "Telvaro $version"
hands_over "$root/usr/bin/telvaro"
out=$(PATH="$root/usr/bin" telvaro-book --version) && [ "$out" = "telvaro-book $version" ] ||
  fail "telvaro-book --version printed '$out'"
for page in telvaro telvaro-book; do
  out=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$root/usr/share/man/man1/$page.1.gz" 2>&1 >/dev/null) ||
    fail "man $page"
  [ -z "$out" ] || fail "man $page warns: $out"
done

# A user of this root: desktop-neutral (xdg-utils' generic mode), own folders.
home=$work/home
mkdir -p "$home/config" "$home/data" "$home/runtime" "$home/cache" "$home/state"
chmod 700 "$home/runtime"
user_env=(env -i PATH="$root/usr/bin:/usr/bin:/bin" HOME="$home" LANG=C.UTF-8
  XDG_DATA_DIRS="$root/usr/share" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config"
  XDG_RUNTIME_DIR="$home/runtime" XDG_CACHE_HOME="$home/cache" XDG_STATE_HOME="$home/state"
  DISPLAY=:99 BROWSER=/bin/false QT_QPA_PLATFORM=offscreen)
book=$work/kitap.nmz
: >"$book"  # an empty book opens without a password, as a new one
type=$("${user_env[@]}" xdg-mime query filetype "$book")
[ "$type" = application/x-telvaro-document ] || fail "xdg-mime gives the book type '$type'"
app=$("${user_env[@]}" xdg-mime query default application/x-telvaro-document)
[ "$app" = "$id.desktop" ] || fail "xdg-mime gives the type to '$app'"
# The double click: the installed program opens the book, shows its window and ends
# once it has done what waits for the window's first paint, its look at the desktop's
# registration among it (TELVARO_QUIT_AFTER_SHOW=listen); the book is then the first of
# its recent files.
if ! timeout 60 "${user_env[@]}" TELVARO_QUIT_AFTER_SHOW=listen xdg-open "$book" 2>"$work/open.log"; then
  cat "$work/open.log"
  fail "xdg-open failed"
fi
grep -qF "$book" "$home/config/Ruvank/Telvaro.conf" 2>/dev/null ||
  fail "the installed program did not open the book (no recent file in the profile)"
left=$(find "$home/data" -type f)
[ -z "$left" ] || fail "the installed program registered for the user: $left"

echo "== remove"
"${dpkg[@]}" --purge telvaro >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; exit 1; }
for f in "${files[@]}"; do [ ! -e "$root$f" ] || fail "$f is left after removal"; done
# Besides dpkg's own records, only the caches the triggers made may stay.
left=$(cd "$root" && find . -type f ! -path './var/lib/dpkg/*' ! -path './usr/share/mime/*' \
  ! -path ./usr/share/applications/mimeinfo.cache)
[ -z "$left" ] || fail "left after removal: $left"

[ "$failures" -eq 0 ] && echo "package test: ok"
[ "$failures" -eq 0 ]
