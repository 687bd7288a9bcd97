#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Takes the pictures of docs/screenshots: the built program on a virtual X server,
# driven from the keyboard, one PNG per window. A window manager (openbox) is used when
# installed, so that title bars show.
#   tests/xvfb/screenshots.sh build/shell/telvaro docs/screenshots
set -eu
TELVARO=$(realpath "$1")
OUT=$(realpath "$2")
. "$(dirname "$0")/xvfb_lib.sh"
WM_PID=""
cleanup() { [ -n "$WM_PID" ] && kill "$WM_PID" 2>/dev/null; stop_x; }
trap cleanup EXIT
# The Turkish window, whose keys are pressed below, whatever the machine's language.
export TELVARO_LANG=tr
start_x
if command -v openbox >/dev/null 2>&1; then
    openbox >/dev/null 2>&1 &
    WM_PID=$!
    sleep 1
fi
mkdir -p "$OUT"

# Crops the screen to what is not background.
shot() {
    sleep 0.6
    import -window root "$WORK/screen.png"
    convert "$WORK/screen.png" -trim +repage "$OUT/$1"
    echo "wrote $OUT/$1"
}

# A book with a few days marked in this month and the last, and initial values.
book="$WORK/kayit.nmz"
le32() {
    local v=$1
    printf "\\$(printf %03o $((v & 255)))\\$(printf %03o $(((v >> 8) & 255)))"
    printf "\\$(printf %03o $(((v >> 16) & 255)))\\$(printf %03o $(((v >> 24) & 255)))"
}
{
    printf '\005gizli'
    le32 4
    for v in 120 95 80 110 90 60; do le32 "$v"; done
    for back in 0 1 2 35; do
        d=$(date -d "-$back day" +%-d); m=$(date -d "-$back day" +%-m); y=$(date -d "-$back day" +%Y)
        le32 "$d"; le32 "$m"; le32 "$y"
        for v in 1 1 $((back % 2)) 1 0 1; do le32 "$v"; done
    done
} >"$book"

# Books of earlier runs, so that the File menu shows its recent-file entries: one in the
# current folder (its name only), one with a long path (shortened), one short path.
mkdir -p "$XDG_CONFIG_HOME/Ruvank"
cat >"$XDG_CONFIG_HOME/Ruvank/Telvaro.conf" <<EOF
[Recent%20File%20List]
File1=/home/ayse/Belgeler/Namaz/2025 kaza defteri.nmz
File2=$WORK/annem.nmz
File3=/media/usb/yedek/eski.nmz
EOF

cd "$WORK"
"$TELVARO" "$book" >"$WORK/run.log" 2>&1 &
pid=$!
wait_window 150 60 >/dev/null
typed gizli
shot sifre-girisi.png
keys Return
main=$(wait_window 200 250)
xdotool windowactivate --sync "$main" 2>/dev/null || xdotool windowfocus --sync "$main"
keys Tab Tab Tab Tab Tab space   # tick Yatsı
shot ana-pencere.png

keys alt+d
shot dosya-menusu.png
keys Escape Escape

# Without a window manager a closed dialog gives the focus back to nobody: the main
# window takes it before each menu.
focus_main() { xdotool windowactivate --sync "$main" 2>/dev/null || xdotool windowfocus --sync "$main"; }

focus_main
keys alt+a Return                # Dosya Şifresini Değiştir...
shot sifre-degistir.png
keys Escape

focus_main
keys alt+a Down Return           # Daha Önceden Kıldığınız Namazları Ekleyin...
shot ilk-degerler.png
keys Escape

focus_main
keys alt+y Down Return           # Uygulama Kullanım Talimatnamesi...
shot talimatname.png
keys Escape

focus_main
keys alt+y Return                # Telvaro Hakkında...
shot hakkinda.png
keys Escape

focus_main
keys ctrl+y                      # New with the book modified: the save-changes prompt
shot kaydetme-sorusu.png
keys Escape

keys alt+d Up Return
sleep 0.5
keys alt+h                       # Hayır: nothing is written
wait_exit "$pid" >/dev/null || true

# The debt and the progress window, on a book of two years of marks: the pace grows over
# the two years, as it does for someone who keeps at it.
book2="$WORK/iki-yil.nmz"
perl -e '
    use POSIX qw(mktime);
    my @t = localtime(time); my $noon = mktime(0, 0, 12, $t[3], $t[4], $t[5]);
    my $days = 730;
    print pack("C", 5), "gizli", pack("V", $days), pack("V6", 120, 95, 80, 110, 90, 60);
    for my $back (reverse 0 .. $days - 1) {
        my @d = localtime($noon - $back * 86400);
        my $level = 2 + int(7 * ($days - $back) / $days);   # 2 .. 8 out of 10
        my @marks = map { ((($back * 7 + $_ * 13 + int($back / 5)) % 10) < $level) ? 1 : 0 } 0 .. 5;
        print pack("V3", $d[3], $d[4] + 1, $d[5] + 1900), pack("V6", @marks);
    }' >"$book2"
"$TELVARO" "$book2" >"$WORK/run2.log" 2>&1 &
pid=$!
wait_window 150 60 >/dev/null
typed gizli
keys Return
main=$(wait_window 200 250)
xdotool windowactivate --sync "$main" 2>/dev/null || xdotool windowfocus --sync "$main"
keys alt+a Down Down Return      # Kaza Borcu...
# The counts of about eleven years, Vitir a little less, typed as a user would.
for n in 4018 4018 4018 4018 4018 3900; do
    keys ctrl+a
    typed "$n"
    keys Tab
done
shot kaza-borcu.png
keys Return
xdotool windowactivate --sync "$main" 2>/dev/null || xdotool windowfocus --sync "$main"
keys ctrl+i                      # İlerleme...
sleep 0.5
progress=""
for i in $(seq 1 50); do
    progress=$(xdotool search --onlyvisible --name 'lerleme$' 2>/dev/null | head -1)
    [ -n "$progress" ] && break
    sleep 0.1
done
sleep 0.6
if [ -n "$progress" ]; then
    import -window "$progress" "$OUT/ilerleme.png"
    echo "wrote $OUT/ilerleme.png"
else
    echo "no progress window found" >&2
fi
xdotool windowactivate --sync "$main" 2>/dev/null || xdotool windowfocus --sync "$main"
keys alt+d Up Return
sleep 0.5
keys alt+h
wait_exit "$pid" >/dev/null || true
