#!/usr/bin/env bash
# Makes docs/calculator.png: the calculator with the worked example (house
# 5000 元/m2 × 100 m2, no basement, 30 % down, 6 % a year, 20 years), run in a
# fresh Wine prefix on a Wine virtual desktop, cropped to the desktop.
#
#   scripts/screenshot.sh [OUTPUT.png]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/calculator-common.sh"

out=${1:-$root/docs/calculator.png}

[ -n "${LOANCALC_EXE:-}" ] || bash "$root/scripts/install-deps.sh"
exe=$(loancalc_build)

# Always a display of our own, so nothing else is on the picture.
unset DISPLAY
export LOANCALC_DISPLAY=${LOANCALC_SHOT_DISPLAY:-93}
export LOANCALC_WINEPREFIX=$root/build/wine/shot
rm -rf "$LOANCALC_WINEPREFIX"
loancalc_wine_env shot
loancalc_cjk_fonts
loancalc_caption_font

key='HKCU\Software\Brackwell'
for pair in d_jiage=5000 d_mianji=100 d_jiage_dixiashi=0 d_mianji_dixiashi=0 \
            bDixiashiDaikuan=0 d_shoufu=30 d_lilv=6 d_nianxian=20; do
  wine reg add "$key" /v "${pair%%=*}" /t REG_SZ /d "${pair#*=}" /f >/dev/null
done

wine explorer /desktop=shot,800x600 "$exe" &
pid=$!
if ! desk=$(loancalc_wait_window "shot" 300); then
  echo "the Wine desktop did not appear" >&2
  kill "$pid" 2>/dev/null || true
  exit 1
fi

# Wait for the calculator to be painted: two captures in a row that are the
# same and hold more than the empty desktop.
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
prev=
for _ in $(seq 60); do
  sleep 0.5
  import -window "$desk" "$tmp/now.png"
  size=$(convert "$tmp/now.png" -trim -format '%w' info: 2>/dev/null || echo 0)
  sum=$(md5sum <"$tmp/now.png")
  if [ "$size" -gt 300 ] && [ "$sum" = "$prev" ]; then
    break
  fi
  prev=$sum
done

mkdir -p "$(dirname "$out")"
# The desktop's plain background around the window goes.
convert "$tmp/now.png" -trim +repage "$out"
echo "screenshot: $out"

# Close the calculator as the user would: a click on its caption makes it the
# active window, then Esc. The desktop ends with the program.
xdotool mousemove --window "$desk" 150 10 click 1 sleep 0.3 key Escape 2>/dev/null || true
for _ in $(seq 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  echo "the calculator did not close; stopping it" >&2
  kill "$pid" 2>/dev/null || true
fi
wait "$pid" 2>/dev/null || true
# The prefix is made afresh each run: its server need not stay.
wineserver -k 2>/dev/null || true
