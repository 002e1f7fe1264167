#!/usr/bin/env bash
# The Windows build's window and error box under Wine in a virtual X server:
# the window "Form1" with its client area of 280 x 179 pixels, the bold label
# "Attendere" drawn inside its place (64, 64, 177 x 53), then the box of
# error 1250, titled "compattatore", closed by Enter, and the box's status.
# The screenshots are left in OUT (finestra.png, riquadro.png). With no
# window manager, X draws no title bar: the titles are read from the windows'
# names. Skipped (77) where Wine, Xvfb, xdotool, ImageMagick or the Windows
# build is missing.
#   bash tests/windows/finestra_sotto_wine.sh BUILD_WINDOWS WINE_PREFIX OUT
set -uo pipefail
windows=$1 prefisso=$2 uscita=$3
qui=$(cd "$(dirname "$0")" && pwd)
programma="$windows/bin/finestra_prova.exe"
[ -f "$programma" ] || { echo "$programma is missing (bash scripts/prepara.sh prove builds it): skipped"; exit 77; }
for p in wine Xvfb xdotool import convert; do
  command -v $p >/dev/null || { echo "$p is not installed: skipped"; exit 77; }
done
mkdir -p "$uscita"

exec 5< <(exec Xvfb -displayfd 1 -screen 0 800x600x24 -nolisten tcp 2>/dev/null)
server=$!
read -r -t 20 numero <&5 || { echo "Xvfb did not start: skipped"; exit 77; }
export DISPLAY=:$numero
# Wine's own processes of this prefix end before the X server they draw on.
fine() {
  [ -n "${corsa:-}" ] && kill $corsa 2>/dev/null
  WINEPREFIX=$(realpath -m "$prefisso") wineserver -k 2>/dev/null
  kill $server 2>/dev/null
}
trap fine EXIT

bash "$qui/con_wine.sh" "$prefisso" "$programma" 4 &
corsa=$!
guasti=0

finestra=$(xdotool search --sync --onlyvisible --name '^Form1$' 2>/dev/null | head -1)
[ -n "$finestra" ] || { echo "no window named Form1"; exit 1; }
sleep 1
eval "$(xdotool getwindowgeometry --shell "$finestra")"
echo "window Form1: ${WIDTH}x${HEIGHT} at $X,$Y"
[ "$WIDTH" -eq 280 ] && [ "$HEIGHT" -eq 179 ] || { echo "the client area is not 280 x 179"; guasti=1; }
import -window root "$uscita/finestra.png"
# The label's ink: everything in the client area that is not its
# background, trimmed to its bounding box.
read -r w h x y < <(convert "$uscita/finestra.png" -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage \
  -fuzz 10% -trim -format "%w %h %X %Y" info:)
x=${x#+} y=${y#+}
echo "label ink: ${w}x${h} at $x,$y (its place: 177 x 53 at 64,64)"
if [ "$x" -lt 64 ] || [ "$y" -lt 64 ] || [ $((x + w)) -gt 241 ] || [ $((y + h)) -gt 117 ] ||
   [ "$w" -lt 100 ] || [ "$h" -lt 15 ]; then
  echo "the label is not drawn in its place, or too small for bold 24 points"
  guasti=1
fi

riquadro=$(xdotool search --sync --onlyvisible --name '^compattatore$' 2>/dev/null | head -1)
[ -n "$riquadro" ] || { echo "no box named compattatore"; exit 1; }
sleep 1
import -window root "$uscita/riquadro.png"
xdotool windowfocus --sync "$riquadro" 2>/dev/null
xdotool key --window "$riquadro" Return
for _ in $(seq 100); do kill -0 $corsa 2>/dev/null || break; sleep 0.1; done
if kill -0 $corsa 2>/dev/null; then echo "Enter did not close the box"; exit 1; fi
wait $corsa
stato=$?
corsa=
echo "status after Enter: $stato"
[ $stato -eq 3 ] || { echo "expected the box's status 3"; guasti=1; }
exit $guasti
