#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The desktop's files as they are kept in the source tree and installed: the desktop
# entry, the MIME package, the AppStream data and the icons pass the freedesktop.org
# validators, and the MIME package maps a ".nmz" file to the program's type.
#   desktop_files_test.sh SHARE_DIR    (res/desktop, laid out as <prefix>/share)
set -euo pipefail
share=$1
id=io.github.ruvank.telvaro
for tool in desktop-file-validate appstreamcli xmllint update-mime-database identify; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (scripts/deps.sh installs it)"; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Any message of the validator counts, hints included. The entry is of version 1.5 of the
# format (SingleMainWindow); validators older than 0.27 (Debian 12 has 0.26) know only 1.4
# and refuse exactly those two lines, which are then the only ones let through.
entry="$share/applications/$id.desktop"
grep -qx 'Version=1.5' "$entry" || fail "the entry is not of version 1.5"
grep -qx 'SingleMainWindow=true' "$entry" || fail "the entry lacks SingleMainWindow=true"
grep -qx 'StartupNotify=true' "$entry" || fail "the entry lacks StartupNotify=true"
grep -qx 'StartupWMClass=Telvaro' "$entry" || fail "the entry's StartupWMClass is not Telvaro"
out=$(desktop-file-validate "$entry" 2>&1) || true
if dpkg --compare-versions "$(dpkg-query -W -f='${Version}' desktop-file-utils)" lt 0.27; then
  out=$(grep -v -e 'value "1.5" for key "Version" .* is not a known version' \
    -e 'file contains key "SingleMainWindow" .* should start with "X-"' <<<"$out" || true)
fi
[ -z "$out" ] || fail "desktop-file-validate says: $out"
# The developer is named in the form of AppStream 1.0 (<developer id=...><name>); validators
# older than 1.0 (Debian 12 has 0.16) do not know the tag yet and note exactly that line.
grep -q '<developer id="[a-z.]*">' "$share/metainfo/$id.metainfo.xml" ||
  fail "the AppStream data does not name its developer in the current form"
! grep -q '<developer_name>' "$share/metainfo/$id.metainfo.xml" ||
  fail "the AppStream data still has the old developer_name"
status=0
out=$(appstreamcli validate --no-net --pedantic --strict "$share/metainfo/$id.metainfo.xml" 2>&1) ||
  status=$?
if dpkg --compare-versions "$(appstreamcli --version | sed -n 's/^AppStream version: //p')" lt 1.0; then
  out=$(grep -v -E '^I: [a-z.]+:[0-9]+: unknown-tag developer$' <<<"$out" || true)
  # --strict fails on any note; with that one let through, the other lines decide.
  grep -q '^✘' <<<"$out" && ! grep -qE '^[EWIP]:' <<<"$out" && status=0
fi
[ "$status" -eq 0 ] || fail "appstreamcli validate: $out"
grep -qE '^[EWIP]:' <<<"$out" && fail "appstreamcli validate says: $out"

xmllint --noout "$share/mime/packages/telvaro-document.xml" || fail "MIME package is not well-formed"
mkdir -p "$work/mime/packages"
cp "$share/mime/packages/telvaro-document.xml" "$work/mime/packages/"
out=$(XDG_DATA_DIRS=$work update-mime-database "$work/mime" 2>&1) || fail "update-mime-database: $out"
[ -z "$out" ] || fail "update-mime-database says: $out"
grep -qx 'application/x-telvaro-document:\*.nmz' <(cut -d: -f2,3 "$work/mime/globs2") ||
  fail "the compiled database does not map *.nmz to application/x-telvaro-document"
grep -q 'xml:lang="tr"' "$work/mime/application/x-telvaro-document.xml" ||
  fail "the compiled type has no Turkish comment"

# The entry, the MIME package and the AppStream data name the same program and type.
grep -qx "Icon=$id" "$share/applications/$id.desktop" || fail "the entry's icon is not $id"
grep -qx 'MimeType=application/x-telvaro-document;' "$share/applications/$id.desktop" ||
  fail "the entry does not claim the type"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$share/metainfo/$id.metainfo.xml" ||
  fail "the AppStream data does not launch $id.desktop"
grep -q '<mediatype>application/x-telvaro-document</mediatype>' "$share/metainfo/$id.metainfo.xml" ||
  fail "the AppStream data does not provide the type"

# Every icon of the theme at its folder's size, both pictures in every size.
for size in 16 22 24 32 48 64 128 256; do
  for icon in "apps/$id" mimetypes/application-x-telvaro-document; do
    f=$share/icons/hicolor/${size}x${size}/$icon.png
    got=$(identify -format '%wx%h' "$f" 2>/dev/null) || { fail "$f is missing or unreadable"; continue; }
    [ "$got" = "${size}x${size}" ] || fail "$f is $got"
  done
done
for icon in "apps/$id" mimetypes/application-x-telvaro-document; do
  xmllint --noout "$share/icons/hicolor/scalable/$icon.svg" || fail "$icon.svg is not well-formed"
done
# The screenshots the AppStream data names are the tree's, at the sizes it gives (a
# picture retaken without its size changed there would be shown squeezed).
docs=$(cd "$share/../.." && pwd)/docs/screenshots
while read -r width height name; do
  [ -f "$docs/$name" ] || { fail "screenshot $name is not in docs/screenshots"; continue; }
  got=$(identify -format '%wx%h' "$docs/$name")
  [ "$got" = "${width}x${height}" ] || fail "screenshot $name is $got, the AppStream data says ${width}x${height}"
done < <(sed -n 's|.*<image type="source" width="\([0-9]*\)" height="\([0-9]*\)">.*/\([^/]*\.png\)</image>.*|\1 \2 \3|p' \
  "$share/metainfo/$id.metainfo.xml")
[ "$failures" -eq 0 ] && echo "desktop files: ok"
[ "$failures" -eq 0 ]
