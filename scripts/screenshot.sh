#!/usr/bin/env bash
# Makes docs/calculator.png: the calculator's first start as the packages give
# it, with the worked example (house 5000 元/m2 × 100 m2, no basement, 30 %
# down, 6 % a year, 20 years), run in a fresh Wine prefix on a Wine virtual
# desktop, cropped to the desktop. Then
# clicks the comparison table's "利息(元)" heading with the mouse and makes
# docs/calculator-sorted.png: the table sorted by that column, ascending, as
# text (so 1,xxxx.xx amounts come before 9xx.xx), the heading with its mark.
# Then opens the repayment plan window from the system menu with the keyboard
# (Alt+Space, P) and makes docs/plan-window.png: the plan window alone, with a
# stored scenario (a provident-fund part, a prepayment and a rate change) on
# the calendar (a first payment date and a loan date).
# Last the comparison window from the system menu (Alt+Space, V) and
# docs/compare-window.png: four plans remembered, the current one, it by
# equal principal, a saved plan file (30 years at 5.2 %) and it five years
# shorter.
#
#
#   scripts/screenshot.sh [OUTPUT.png [SORTED.png [PLAN.png [COMPARE.png]]]]
#
#   LOANCALC_SHOT_DPI  the display's DPI (Wine's LogPixels): 96 (100 %, the
#                      default) or e.g. 144 (150 %); above 96 the pictures are
#                      docs/*-<percent>.png and the desktop is as much larger
#
# LOANCALC_LOCALE=en_US.UTF-8 (or zh_TW.UTF-8, ...) takes the pictures on a
# system of that locale instead of a Simplified Chinese one: an English
# Windows' ANSI code page is 1252, yet the pictures show the same Chinese.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/calculator-common.sh"

dpi=${LOANCALC_SHOT_DPI:-96}
case $dpi in
  '' | *[!0-9]*) echo "LOANCALC_SHOT_DPI must be a whole number of dots per inch, not '$dpi'" >&2; exit 2 ;;
esac
if [ "$dpi" -lt 96 ] || [ "$dpi" -gt 192 ]; then
  echo "LOANCALC_SHOT_DPI must be between 96 and 192, not $dpi" >&2
  exit 2
fi
suffix=
[ "$dpi" -eq 96 ] || suffix=-$((dpi * 100 / 96))
out=${1:-$root/docs/calculator$suffix.png}
sorted_out=${2:-${out%.png}-sorted.png}
plan_out=${3:-$(dirname "$out")/plan-window$suffix.png}
compare_out=${4:-$(dirname "$out")/compare-window$suffix.png}

# Prints "X Y", the middle of the comparison list's third heading, in the
# pixels of the picture $1 of the calculator window (frame and caption
# included). The dialog units of the list (101,133) and of the dialog
# (254x255) are those of res/loancalc.rc; the frame, the caption and the
# dialog font's base units are measured on the picture, the list's border and
# the heading dividers are found on it near the place the units give.
heading_position() {
  convert "$1" -depth 8 txt:- | awk '
    NR > 1 {
      split($1, c, /[,:]/)
      for (i = 2; i <= NF; i++) if ($i ~ /^#/) { p[c[1] "," c[2]] = substr($i, 2, 6); break }
      if (c[1] + 1 > W) W = c[1] + 1
      if (c[2] + 1 > H) H = c[2] + 1
    }
    function px(x, y) { return ((x "," y) in p) ? p[x "," y] : "" }
    function round(v) { return int(v + 0.5) }
    function corner(x, y,   col, k) {
      col = px(x, y)
      if (col == "" || col == face || px(x + 1, y + 1) == col) return 0
      for (k = 1; k <= 30; k++) if (px(x + k, y) != col || px(x, y + k) != col) return 0
      return 1
    }
    END {
      # The dialog face below everything at the bottom; the frame is what lies
      # left of it, the caption the band above the client area.
      face = px(int(W / 2), H - 5)
      for (left = 0; left < W / 4 && px(left, H - 5) != face; left++) ;
      x = int(W / 2)
      for (top = left; top < H / 4 && px(x, top) == face; top++) ;
      for (; top < H / 4 && px(x, top) != face; top++) ;
      bx = round(4 * (W - 2 * left) / 254)
      by = round(8 * (H - top - left) / 255)
      ex = left + round(101 * bx / 4)
      ey = top + round(133 * by / 8)
      found = 0
      for (y = ey - 4; y <= ey + 4 && !found; y++)
        for (x = ex - 4; x <= ex + 4 && !found; x++)
          if (corner(x, y)) { lx = x; ly = y; found = 1 }
      if (!found) { print "no comparison list near " ex "," ey " in the picture" > "/dev/stderr"; exit 1 }
      border = px(lx, ly)
      for (lr = lx; px(lr + 1, ly) == border; lr++) ;
      # The heading dividers, on the row just below the list top.
      r = ly + 2
      back = px(lx + 1, r)
      n = 0
      for (x = lx + 1; x < lr; x++)
        if (px(x, r) != back && px(x - 1, r) == back) sep[++n] = x
      if (n < 2) { print "no heading dividers in the comparison list at " lx "," ly > "/dev/stderr"; exit 1 }
      for (bottom = r; px(sep[1], bottom + 1) == px(sep[1], r); bottom++) ;
      # The third heading ends at its divider or, when the list shows none
      # there, is taken as wide as the second one, within the list.
      right = (n >= 3) ? sep[3] : sep[2] + (sep[2] - sep[1])
      if (right > lr) right = lr
      print int((sep[2] + right) / 2), int((ly + 1 + bottom) / 2)
    }'
}

[ -n "${LOANCALC_EXE:-}" ] || bash "$root/scripts/install-deps.sh"
exe=$(loancalc_build)

# Always a display of our own, so nothing else is on the picture.
unset DISPLAY
export LOANCALC_DISPLAY=${LOANCALC_SHOT_DISPLAY:-93}
export LOANCALC_WINEPREFIX=$root/build/wine/shot
rm -rf "$LOANCALC_WINEPREFIX"
loancalc_wine_env shot
loancalc_dpi "$dpi"
loancalc_cjk_fonts
loancalc_caption_font

# The first start, as the packages give it: the worked example.
loancalc_seed_example
key='HKCU\Software\Brackwell'
# The plan window's scenario: 10 万 of the loan from the provident fund at
# 2.85 %, 5 万 prepaid after the 12th month (减少月供), 4.9 % from month 61;
# lent on 2025-06-18 and first paid on 2025-07-20 (the first period by its
# 32 days), so that the window shows the dates and where the loan stands.
for pair in plan_fund_amount=10 plan_fund_rate=2.85 plan_prepayment_count=1 plan_prepayment_1=12:50000:lower \
            plan_rate_change_count=1 plan_rate_change_1=61:4.9:commercial \
            plan_first_payment=2025-07-20 plan_loan_date=2025-06-18; do
  wine reg add "$key" /v "${pair%%=*}" /t REG_SZ /d "${pair#*=}" /f >/dev/null
done

# The plans the comparison window remembers: a saved plan file among them.
plans_dir="$WINEPREFIX/drive_c/方案"
mkdir -p "$plans_dir"
cat >"$plans_dir/三十年.fdplan" <<'PLAN'
{
  "format": "loancalc-plan",
  "version": 1,
  "name": "三十年商贷",
  "note": "",
  "calculator": {
    "housePrice": "5000",
    "houseArea": "100",
    "basementPrice": "0",
    "basementArea": "0",
    "basementFinanced": false,
    "downPayment": "30",
    "rate": "5.2",
    "term": "30",
    "method": "installment"
  },
  "scenario": {
    "fundAmount": "",
    "fundRate": "",
    "lprPriced": false,
    "lpr": "",
    "spreadBp": "",
    "firstRepricingMonth": "",
    "firstPaymentDate": null,
    "loanDate": null,
    "repricingDay": "month",
    "prepayments": [],
    "rateChanges": []
  }
}
PLAN
for pair in compare_plan_count=4 "compare_plan_1=plan current" "compare_plan_2=other-method current" \
            "compare_plan_3=plan file C:\方案\三十年.fdplan" "compare_plan_4=term-5 file C:\方案\三十年.fdplan"; do
  wine reg add "$key" /v "${pair%%=*}" /t REG_SZ /d "${pair#*=}" /f >/dev/null
done

# As large as a small laptop's screen, so that the plan window shows its
# columns and its chart beside them; no larger than the virtual display.
desk_w=$((1024 * dpi / 96)) desk_h=$((768 * dpi / 96))
[ "$desk_w" -le 1280 ] || desk_w=1280
[ "$desk_h" -le 1024 ] || desk_h=1024
wine explorer /desktop=shot,${desk_w}x${desk_h} "$exe" &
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

# A real click on the "利息(元)" heading: the pointer goes there on the X
# display and presses the button. The window's place on the desktop comes
# from its X window, the heading's place in it from the picture just taken.
sorted_ok=0
box=$(convert "$tmp/now.png" -format '%@' info:)
if win=$(loancalc_wait_window "$LOANCALC_CAPTION" 10); then
  eval "$(xdotool getwindowgeometry --shell "$win")"
  wx=$X wy=$Y ww=$WIDTH wh=$HEIGHT
  eval "$(xdotool getwindowgeometry --shell "$desk")"
  wx=$((wx - X)) wy=$((wy - Y))
  convert "$tmp/now.png" -crop "${ww}x${wh}+${wx}+${wy}" +repage "$tmp/window.png"
  if pos=$(heading_position "$tmp/window.png"); then
    read -r hx hy <<<"$pos"
    xdotool mousemove --window "$desk" $((wx + hx)) $((wy + hy)) click 1
    # Away from the window, so that no hover look is on the picture.
    xdotool mousemove --window "$desk" $((WIDTH - 1)) $((HEIGHT - 1))
    # Pixel signatures: the PNG files themselves carry the time of capture.
    before=$(identify -format '%#' "$tmp/now.png")
    prev=
    for _ in $(seq 40); do
      sleep 0.25
      import -window "$desk" "$tmp/now.png"
      sum=$(identify -format '%#' "$tmp/now.png")
      if [ "$sum" != "$before" ] && [ "$sum" = "$prev" ]; then
        sorted_ok=1
        break
      fi
      prev=$sum
    done
    if [ $sorted_ok -eq 1 ]; then
      convert "$tmp/now.png" -crop "$box" +repage -define png:exclude-chunks=date,time "$sorted_out"
      echo "screenshot: $sorted_out (click at $((wx + hx)),$((wy + hy)))"
    else
      echo "the window did not change after the click on the heading" >&2
    fi
  fi
else
  echo "the calculator window was not found for the click" >&2
fi

# A window of the calculator's beside it, opened from its system menu with
# the keyboard, painted, closed with Esc (it stores its place, where the
# picture is cut) and saved to $3.
#   shot_window CAPTION MNEMONIC OUTPUT PLACE_PREFIX
shot_window() {
  local caption=$1 letter=$2 output=$3 prefix=$4 ok=0 name
  xdotool key alt+space sleep 0.5 key "$letter"
  loancalc_wait_window "$caption" 50 >/dev/null || { echo "$caption did not open from the system menu" >&2; return 1; }
  prev=
  for _ in $(seq 40); do
    sleep 0.25
    import -window "$desk" "$tmp/now.png"
    sum=$(identify -format '%#' "$tmp/now.png")
    if [ "$sum" = "$prev" ]; then
      ok=1
      break
    fi
    prev=$sum
  done
  xdotool key Escape
  sleep 0.5
  place=()
  for name in "${prefix}_left" "${prefix}_top" "${prefix}_right" "${prefix}_bottom"; do
    place+=("$(wine reg query "$key" /v "$name" 2>/dev/null | tr -d '\r' | awk -v n="$name" '$1 == n { print $3 }')")
  done
  if [ $ok -eq 1 ] && [ "${#place[@]}" -eq 4 ] && [ -n "${place[3]}" ]; then
    convert "$tmp/now.png" -crop "$((place[2] - place[0]))x$((place[3] - place[1]))+${place[0]}+${place[1]}" \
      +repage -define png:exclude-chunks=date,time "$output"
    echo "screenshot: $output (window at ${place[*]})"
    return 0
  fi
  echo "$caption stored no place" >&2
  return 1
}

# The plan window, opened as a user would from the system menu of the
# calculator (active since the click on its heading), then the comparison.
plan_ok=0
if [ $sorted_ok -eq 1 ] && shot_window "还款计划表" p "$plan_out" plan; then
  plan_ok=1
fi

compare_ok=0
if [ $plan_ok -eq 1 ] && shot_window "方案对比" v "$compare_out" compare; then
  compare_ok=1
fi

# Close the calculator as the user would: a click on its caption makes it the
# active window, then Esc. The desktop ends with the program.
loancalc_close "$pid" "$desk" 150 10
# The prefix is made afresh each run: its server need not stay.
wineserver -k 2>/dev/null || true
[ $sorted_ok -eq 1 ] && [ $plan_ok -eq 1 ] && [ $compare_ok -eq 1 ] || exit 1
