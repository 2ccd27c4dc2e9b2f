#!/usr/bin/env bash
# Builds loancalc.exe (the windows build in build/windows) and runs it under
# Wine in a prefix of its own that lasts between runs, so the inputs typed in
# one run come back in the next. Its first run starts with the worked example,
# as the packages' first start does.
#
#   scripts/run-calculator.sh [--screenshot FILE]
#
# With a display the program runs until you close it. Without one (DISPLAY
# unset) it runs on a virtual display, a screenshot is saved (default
# build/screenshots/run-calculator.png) and the program is closed.
#
#   LOANCALC_WINEPREFIX  the prefix (default build/wine/app)
#   LOANCALC_EXE         run this loancalc.exe instead of building one
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/calculator-common.sh"

shot=$root/build/screenshots/run-calculator.png
while [ $# -gt 0 ]; do
  case $1 in
    --screenshot) shot=$2; shift 2 ;;
    -h|--help) sed -n '2,14p' "$0"; exit 0 ;;
    *) echo "unknown argument: $1" >&2; exit 2 ;;
  esac
done

[ -n "${LOANCALC_EXE:-}" ] || bash "$root/scripts/install-deps.sh"
exe=$(loancalc_build)

headless=0
[ -z "${DISPLAY:-}" ] && headless=1
loancalc_wine_env app
loancalc_cjk_fonts
loancalc_caption_font
loancalc_seed_example
echo "prefix: $WINEPREFIX"

if [ $headless -eq 0 ]; then
  exec wine "$exe"
fi

wine "$exe" &
pid=$!
if ! loancalc_wait_window "$LOANCALC_CAPTION" 300 >/dev/null; then
  echo "the calculator window did not appear" >&2
  kill "$pid" 2>/dev/null || true
  exit 1
fi
sleep 1  # let the first paint finish
mkdir -p "$(dirname "$shot")"
loancalc_capture_root "$shot"
echo "screenshot: $shot"

# Close it as the user would: a click into the window, then Esc.
id=$(loancalc_wait_window "$LOANCALC_CAPTION" 1 || true)
loancalc_close "$pid" "$id" 5 5
