#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows program as a Windows user meets it, under Wine in a throwaway prefix and a
# private X server, driven from the keyboard:
#  1. the installer runs silently (/S): the files, the Start-menu entry, the file type's
#     keys and the uninstall entry are there;
#  2. a book made here on Linux, named "Kaza Defterim ğüşıöç.nmz" in a folder with spaces,
#     is opened through its file type (as a double click does): the password prompt, a
#     tick, Ctrl+K; the bytes equal what the Linux program writes for the same keys;
#  3. a second start with another book hands it to the running program and ends; two
#     books dropped on the window from a file manager (an XDND drop, which Wine gives the
#     program as the shell's drag and drop) open one after the other, each with its
#     password prompt; the profile's recent list in the registry then holds all four, the
#     last one opened first;
#  4. the profile and file-type keys read back with `reg query`; "-Unregister" removes
#     them with its message, "/UNREGISTER /Embedding" without one; the uninstaller run
#     while the program is open changes nothing;
#  5. the uninstaller (/S) leaves no file and no key of the program; the books and the
#     user's data folder stay;
#  6. the portable .zip, unpacked into a folder with spaces: its programs start there; a
#     start registers the file type with the program's short (8.3) path, leaves ".nmz"
#     to the type that already owns it, and keeps the profile's PreviewPages; so do the
#     installer and the uninstaller, run again.
#
#   wine_app_test.sh INSTALLER ZIP LINUX_PROGRAM
set -u
INSTALLER=$1
ZIP=$2
LINUX=$3
TELVARO=$LINUX  # for xvfb_lib.sh
. "$(dirname "$0")/../xvfb/xvfb_lib.sh"

wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver64)
cleanup() {
    [ -n "${WINEPREFIX:-}" ] && "$wineserver" -k >/dev/null 2>&1
    stop_x
}
trap cleanup EXIT
start_x
# The file manager's side of a drop, built for this X server.
if ! cc -O1 -o "$WORK/xdnd_drop" "$(dirname "$0")/xdnd_drop.c" -lX11; then
    echo "FAIL: the drop helper does not build (gcc and libx11-dev are needed)"
    exit 1
fi
# No .NET or Gecko downloads, and no menu entries on the Linux desktop of whoever runs this.
export WINEPREFIX="$WORK/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# Wine hands the environment on: nothing of a test run's Qt settings may reach the program.
unset QT_QPA_PLATFORM QT_FONT_DPI QT_SCALE_FACTOR
# The keys below are the Turkish ones (Ctrl+K, Dosya on Alt+D): both programs run in
# Turkish, whatever the language of the machine running this.
export TELVARO_LANG=tr
# Wine hands Unix arguments over in the Unix locale's encoding: UTF-8, whatever this
# machine's language.
export LC_ALL=C.UTF-8
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
ok() { echo "ok: $*"; }
# The value text of a registry value ("" when the key or value is missing).
regval() {  # KEY [VALUE]
    local out
    if [ $# -gt 1 ]; then
        out=$("$wine" reg query "$1" /v "$2" 2>/dev/null | tr -d '\r')
    else
        out=$("$wine" reg query "$1" /ve 2>/dev/null | tr -d '\r')
    fi
    printf '%s\n' "$out" | sed -n 's/^ *[^ ].*REG_[A-Z_]* *//p' | head -n 1
}
# A key as `reg export` writes it (UTF-16, every letter kept), as UTF-8 text.
regexport() {
    rm -f "$WORK/export.reg"
    "$wine" reg export "$1" "$(winpath "$WORK/export.reg")" >/dev/null 2>&1 &&
        iconv -f UTF-16LE -t UTF-8 "$WORK/export.reg" | tr -d '\r'
}
# The program's visible windows of at least WxH pixels, one id a line.
visible_windows() {
    local w geo
    for w in $(xdotool search --onlyvisible --class telvaro 2>/dev/null); do
        geo=$(xdotool getwindowgeometry "$w" 2>/dev/null | awk '/Geometry/ {print $2}')
        [ -n "$geo" ] && [ "${geo%x*}" -ge "$1" ] && [ "${geo#*x}" -ge "$2" ] && echo "$w"
    done
}
# Waits up to 60 s for a window of at least WxH that is not among BEFORE; prints its id.
# (A Qt program's first start in a new Wine prefix is slow.)
wait_new_window() {  # W H BEFORE
    local i w
    for i in $(seq 1 600); do
        for w in $(visible_windows "$1" "$2"); do
            case " $3 " in *" $w "*) ;; *) echo "$w"; return 0 ;; esac
        done
        sleep 0.1
    done
    return 1
}
# Waits up to 10 s for FILE to differ from OTHER.
wait_changed() {
    local i
    for i in $(seq 1 100); do
        cmp -s "$1" "$2" || return 0
        sleep 0.1
    done
    return 1
}
haskey() { "$wine" reg query "$1" >/dev/null 2>&1; }
# Waits up to 30 s for window WID to be gone from the screen.
wait_closed() {
    local i
    for i in $(seq 1 300); do
        case " $(xdotool search --onlyvisible --class telvaro 2>/dev/null | tr '\n' ' ') " in
            *" $1 "*) sleep 0.1 ;;
            *) return 0 ;;
        esac
    done
    return 1
}
# Answers a password prompt of the program: put in front as a click would (there is no
# window manager here to do it), the password typed, Enter; then waits for it to close.
answer_prompt() {  # WID
    xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus --sync "$1" 2>/dev/null
    typed gizli
    keys Return
    wait_closed "$1"
}
winpath() { "$wine" winepath -w "$1" 2>/dev/null | tr -d '\r'; }
# Waits for every Windows process of the prefix to end, for at most five minutes: a program
# left waiting on a window the test could not answer (a very busy machine) fails the
# check and is ended, instead of holding the whole test run.
settle() {
    if ! timeout 300 "$wineserver" -w; then
        fail "Windows programs still running 300 s after the step of $*; ended"
        "$wineserver" -k >/dev/null 2>&1
        timeout 30 "$wineserver" -w
    fi
}

"$wine" wineboot -i >/dev/null 2>&1
settle "line $LINENO"
localappdata=$("$wine" cmd /c echo %LOCALAPPDATA% 2>/dev/null | tr -d '\r')
lad=$(realpath "$("$wine" winepath -u "$localappdata" 2>/dev/null | tr -d '\r')")
[ -d "$lad" ] || { echo "FAIL: no %LOCALAPPDATA% in the Wine prefix"; exit 1; }
instdir="$lad/Programs/Telvaro"
exe="$instdir/telvaro.exe"
classes='HKCU\Software\Classes'

# --- 1. silent install -------------------------------------------------------------
"$wine" "$INSTALLER" /S >/dev/null 2>&1
settle "line $LINENO"
for f in telvaro.exe telvaro-book.exe Qt6Core.dll platforms/qwindows.dll uninstall.exe; do
    [ -f "$instdir/$f" ] || fail "not installed: $f"
done
startmenu=$(find "$WINEPREFIX/drive_c" -iname 'Telvaro.lnk' | head -n 1)
[ -n "$startmenu" ] || fail "no Start-menu entry"
open_cmd=$(regval "$classes\\Telvaro.Document\\shell\\open\\command")
case "$open_cmd" in
    *[Tt][Ee][Ll][Vv][Aa][Rr][Oo].[Ee][Xx][Ee]' "%1"') ok "open command: $open_cmd" ;;
    *) fail "open command after install: '$open_cmd'" ;;
esac
[ "$(regval "$classes\\.nmz")" = Telvaro.Document ] || fail ".nmz not ours after install"
[ -n "$(regval 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Telvaro' UninstallString)" ] ||
    fail "no uninstall entry"
settle "line $LINENO"

# --- 2. a Linux-made book, opened through its file type; tick, Ctrl+K --------------------
# The password "gizli", initial values 3 0 0 0 0 7, one day (1.12.2026) with Sabah and
# Yatsı ticked.
le32() { python3 -c "import struct,sys; sys.stdout.buffer.write(struct.pack('<i', $1))"; }
make_book() {
    {
        printf '\005gizli'
        le32 1
        for v in 3 0 0 0 0 7; do le32 "$v"; done
        for v in 1 12 2026 1 0 0 0 1 0; do le32 "$v"; done
    } >"$1"
}
books="$WORK/prefix/drive_c/users/Belgeler Klasörüm"
drops="$WORK/prefix/drive_c/users/Bırakılan Defterler"
deep=$(printf 'Çok Uzun Bir Klasör Adı, İçinde Boşluklar %s/' 1 2 3 4 5 6)
deep=${deep%/}
mkdir -p "$books" "$WORK/linux"
book="$books/Kaza Defterim ğüşıöç.nmz"
make_book "$book"
make_book "$WORK/linux/kitap.nmz"
cp "$book" "$WORK/original.nmz"

# The same keys on both: the password, Tab from the date picker to "Sabah" and Space
# (today's day, appended), Ctrl+K, then Dosya > Çıkış.
same_steps() {  # NAME
    local main prompt
    if ! prompt=$(wait_new_window 100 50 ""); then fail "no password prompt ($1)"; return 1; fi
    typed gizli
    keys Return
    if ! main=$(wait_new_window 200 250 "$prompt"); then fail "no main window ($1)"; return 1; fi
    xdotool windowfocus --sync "$main" 2>/dev/null
    keys Tab space
    keys ctrl+k
    return 0
}
quit_program() { keys alt+d Up Return; }

"$LINUX" "$WORK/linux/kitap.nmz" >"$WORK/linux.log" 2>&1 &
linux_pid=$!
same_steps linux && quit_program
wait_exit_status "$linux_pid"
[ "$exit_status" = 0 ] || fail "the Linux program ended with '$exit_status'"

# Through the file type, as Explorer opens a double-clicked book: the registered open
# command with the book in the place of %1. (Wine 8 does not merge the per-user classes
# into HKEY_CLASSES_ROOT as Windows does, so its `start` cannot find the type.)
registered=$(printf '%s' "$open_cmd" | sed -n 's/^"\{0,1\}\([^"]*[Tt][Ee][Ll][Vv][Aa][Rr][Oo]\.[Ee][Xx][Ee]\)"\{0,1\} "%1"$/\1/p')
[ -n "$registered" ] || fail "cannot read the program from the open command '$open_cmd'"
"$wine" "$registered" "$(winpath "$book")" >"$WORK/windows.log" 2>&1 &
if ! same_steps windows; then
    cat "$WORK/windows.log"
else
    wait_changed "$book" "$WORK/original.nmz"
    if cmp -s "$book" "$WORK/linux/kitap.nmz" && ! cmp -s "$book" "$WORK/original.nmz"; then
        ok "the book saved on Windows holds the same bytes as the one saved on Linux"
    else
        fail "the Windows save differs from the Linux one:"
        od -An -tx1 "$book" | head -n 8
        echo "Linux:"
        od -An -tx1 "$WORK/linux/kitap.nmz" | head -n 8
    fi

    # --- 3. a second start hands its book over ----------------------------------------
    # (A Qt program's start under Wine takes seconds: its end is waited for a minute.)
    second="$books/İkinci Defter.nmz"
    make_book "$second"
    before=$(date +%s%N)
    running=$(visible_windows 100 50 | tr '\n' ' ')
    "$wine" "$exe" "$(winpath "$second")" >"$WORK/second.log" 2>&1 &
    second_pid=$!
    wait_exit_status "$second_pid" 60
    status=$exit_status
    [ "$status" = 0 ] || fail "the second start ended with '$status'"
    # The running program asks for the second book's password.
    if prompt=$(wait_new_window 100 50 "$running"); then
        answer_prompt "$prompt" || fail "the second book's prompt stayed open"
        ok "the second start handed its book over in $((($(date +%s%N) - before) / 1000000)) ms"
    else
        fail "the running program did not take the second book"
    fi

    # Two books dropped in the middle of the window, over the form: opened in the order
    # the drop lists them, each asking for its password. The first lies so deep that
    # its path is longer than the 260 characters of the classic calls.
    mkdir -p "$drops/$deep"
    make_book "$drops/$deep/Üçüncü Defter.nmz"
    make_book "$drops/dört.nmz"
    main=$(visible_windows 200 250 | head -n 1)
    if [ -n "$main" ]; then
        eval "$(xdotool getwindowgeometry --shell "$main")"
        if "$WORK/xdnd_drop" "$main" $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) \
            "$drops/$deep/Üçüncü Defter.nmz" "$drops/dört.nmz"; then
            for n in 1 2; do
                if ! prompt=$(wait_new_window 100 50 "$main"); then
                    fail "no password prompt for dropped book $n"
                    break
                fi
                answer_prompt "$prompt" || fail "the prompt of dropped book $n stayed open"
            done
        else
            fail "the window did not take the dropped books"
        fi
        xdotool windowfocus --sync "$main" 2>/dev/null
    fi
    quit_program
fi
settle "line $LINENO"
recent=$(regexport 'HKCU\Software\Ruvank\Telvaro\Recent File List')
file1=$(printf '%s\n' "$recent" | sed -n 's/^"File1"="\(.*\)"$/\1/p')
file2=$(printf '%s\n' "$recent" | sed -n 's/^"File2"="\(.*\)"$/\1/p')
file3=$(printf '%s\n' "$recent" | sed -n 's/^"File3"="\(.*\)"$/\1/p')
file4=$(printf '%s\n' "$recent" | sed -n 's/^"File4"="\(.*\)"$/\1/p')
# (`reg export` doubles every backslash.)
deep_win=$(printf '%s' "$deep" | sed 's|/|\\\\|g')
expected="C:\\\\users\\\\Bırakılan Defterler\\\\dört.nmz|\
C:\\\\users\\\\Bırakılan Defterler\\\\$deep_win\\\\Üçüncü Defter.nmz|\
C:\\\\users\\\\Belgeler Klasörüm\\\\İkinci Defter.nmz|\
C:\\\\users\\\\Belgeler Klasörüm\\\\Kaza Defterim ğüşıöç.nmz"
if [ "$file1|$file2|$file3|$file4" = "$expected" ]; then
    ok "recent list in the registry: $file1, $file2, $file3, $file4"
else
    fail "recent list: File1='$file1' File2='$file2' File3='$file3' File4='$file4'"
fi
haskey 'HKCU\Software\Ruvank\Telvaro\Settings' || fail "no Settings key in the profile"

# --- 4. the keys, and unregistering -----------------------------------------------------
[ "$(regval "$classes\\Telvaro.Document")" = "Telvar Document" ] || fail "type name"
icon=$(regval "$classes\\Telvaro.Document\\DefaultIcon")
case "$icon" in *,1) ;; *) fail "DefaultIcon '$icon'" ;; esac
printto=$(regval "$classes\\Telvaro.Document\\shell\\printto\\command")
case "$printto" in *' /pt "%1" "%2" "%3" "%4"') ;; *) fail "printto '$printto'" ;; esac
[ "$(regval "$classes\\.nmz\\ShellNew" NullFile)" = "" ] && haskey "$classes\\.nmz\\ShellNew" ||
    fail "no ShellNew"

"$wine" "$exe" -Unregister >"$WORK/unreg.log" 2>&1 &
unreg_pid=$!
if wait_new_window 150 50 "" >/dev/null; then
    import -window root "$WORK/unregister.png" 2>/dev/null
    keys Return
else
    fail "-Unregister showed no message"
fi
wait_exit_status "$unreg_pid" 60
[ "$exit_status" = 0 ] || fail "-Unregister ended with '$exit_status'"
settle "line $LINENO"
for key in "$classes\\Telvaro.Document" "$classes\\.nmz" 'HKCU\Software\Ruvank'; do
    haskey "$key" && fail "left after -Unregister: $key"
done
ok "-Unregister removed the file type and the profile"

# A normal start registers again; then "/" and capitals, without a message.
"$wine" "$exe" >/dev/null 2>&1 &
if main=$(wait_new_window 200 250 ""); then
    # The uninstaller, run in place while the program is open: it ends at once (status
    # 2) and takes nothing, neither a file the open program holds nor a key it would
    # write back.
    "$wine" "$instdir/uninstall.exe" /S "_?=$(winpath "$instdir")" >/dev/null 2>&1
    status=$?
    [ "$status" = 2 ] || fail "the uninstaller ran while the program was open (status $status)"
    [ -f "$instdir/Qt6Core.dll" ] && haskey "$classes\\Telvaro.Document" ||
        fail "the uninstaller took files or keys of the open program"
    xdotool windowfocus --sync "$main" 2>/dev/null
    quit_program
else
    fail "no window at a plain start"
fi
settle "line $LINENO"
haskey "$classes\\Telvaro.Document\\shell\\open\\command" || fail "not registered again"
"$wine" "$exe" /UNREGISTER /Embedding >/dev/null 2>&1 &
quiet_pid=$!
wait_exit_status "$quiet_pid" 60
[ "$exit_status" = 0 ] || fail "/UNREGISTER /Embedding ended with '$exit_status'"
haskey "$classes\\Telvaro.Document" && fail "/UNREGISTER /Embedding left the file type"
settle "line $LINENO"

# --- 5. uninstall --------------------------------------------------------------------------
"$wine" "$instdir/uninstall.exe" /S >/dev/null 2>&1
settle "line $LINENO"
left=$(find "$WINEPREFIX/drive_c" \( -iname '*telvaro*' -o -iname 'Qt6*.dll' \) \
    -not -path "$lad/Ruvank/*" -not -path "$books/*" 2>/dev/null)
[ -z "$left" ] || fail "files left after uninstalling: $left"
keys_left=$(grep -i -E '^\[Software\\\\(Ruvank|Classes\\\\(Telvaro|\.nmz))|Uninstall\\\\Telvaro' \
    "$WINEPREFIX/user.reg")
[ -z "$keys_left" ] || fail "keys left after uninstalling: $keys_left"
[ -f "$book" ] && [ -f "$second" ] || fail "the uninstaller took a book"
[ -d "$lad/Ruvank/Telvaro" ] || fail "the user's data folder is gone"
[ -z "$left$keys_left" ] && ok "the uninstaller left no file and no key; books and data stay"

# --- 6. the portable folder, from a folder with spaces -----------------------------------
portable_root="$WINEPREFIX/drive_c/users/Taşınabilir Programlar"
mkdir -p "$portable_root"
unzip -q "$ZIP" -d "$portable_root"
portable=$(find "$portable_root" -name telvaro.exe | head -n 1)
version=$("$wine" "$portable" --version 2>/dev/null | tr -d '\r')
case "$version" in "Telvaro "*) ok "portable: $version" ;; *) fail "portable --version: '$version'" ;; esac
shown=$("$wine" "$(dirname "$portable")/telvaro-book.exe" --version 2>/dev/null | tr -d '\r')
[ -n "$shown" ] || fail "portable telvaro-book.exe did not answer"

# Another program owns ".nmz", and the profile holds a PreviewPages the program never
# changes. A plain start from the folder with spaces, then Dosya > Çıkış.
"$wine" reg add "$classes\\.nmz" /ve /d Baska.Belge /f >/dev/null 2>&1
"$wine" reg add 'HKCU\Software\Ruvank\Telvaro\Settings' /v PreviewPages /t REG_DWORD /d 3 /f \
    >/dev/null 2>&1
"$wine" "$portable" >/dev/null 2>&1 &
portable_pid=$!
if main=$(wait_new_window 200 250 ""); then
    xdotool windowfocus --sync "$main" 2>/dev/null
    quit_program
else
    fail "no window at the portable program's start"
fi
wait_exit_status "$portable_pid" 60
[ "$exit_status" = 0 ] || fail "the portable program ended with '$exit_status'"
settle "line $LINENO"
open_cmd=$(regval "$classes\\Telvaro.Document\\shell\\open\\command")
program=${open_cmd% \"%1\"}
case "$program" in
    *' '* | *'"'* | '') fail "the open command does not use the short path: '$open_cmd'" ;;
    *) if [ "$(realpath "$("$wine" winepath -u "$program" 2>/dev/null | tr -d '\r')")" = \
        "$(realpath "$portable")" ]; then
        ok "the open command names the program by its short path: $open_cmd"
    else
        fail "the open command's path '$program' is not the portable program"
    fi ;;
esac
[ "$(regval "$classes\\.nmz")" = Baska.Belge ] || fail ".nmz taken from the type that owned it"
haskey "$classes\\.nmz\\ShellNew" && fail "ShellNew written for an extension not ours"
pages=$(regval 'HKCU\Software\Ruvank\Telvaro\Settings' PreviewPages)
[ "$pages" = 0x3 ] || fail "PreviewPages after a start: '$pages'"
# Another program of the same maker keeps its settings beside ours: they stay.
"$wine" reg add 'HKCU\Software\Ruvank\Baska' /v Ayar /d 1 /f >/dev/null 2>&1
"$wine" "$portable" /Unregister /Embedding >/dev/null 2>&1 &
quiet_pid=$!
wait_exit_status "$quiet_pid" 60
settle "line $LINENO"
haskey "$classes\\Telvaro.Document" && fail "/Unregister left the file type"
[ "$(regval "$classes\\.nmz")" = Baska.Belge ] || fail "/Unregister took the other type's .nmz"
haskey 'HKCU\Software\Ruvank\Telvaro' && fail "/Unregister left the profile"
[ "$(regval 'HKCU\Software\Ruvank\Baska' Ayar)" = 1 ] || fail "/Unregister took another program's key"

# The installer leaves the extension to its owner too, and so does its uninstaller.
"$wine" "$INSTALLER" /S >/dev/null 2>&1
settle "line $LINENO"
haskey "$classes\\Telvaro.Document\\shell\\open\\command" || fail "the second install wrote no file type"
[ "$(regval "$classes\\.nmz")" = Baska.Belge ] || fail "the installer took .nmz from its owner"
"$wine" "$instdir/uninstall.exe" /S >/dev/null 2>&1
settle "line $LINENO"
[ "$(regval "$classes\\.nmz")" = Baska.Belge ] || fail "the uninstaller took the other type's .nmz"
[ -f "$exe" ] && fail "the second uninstall left the program"

if [ "$failures" -gt 0 ]; then
    echo "$failures failure(s)"
    exit 1
fi
echo "all Wine checks passed"
