#!/usr/bin/env bash
# Makes docs/print-plan.png and docs/print-calculator.png: page 1 of the plan
# window's printout of the worked example (house 5000 元/m2 × 100 m2, 30 %
# down, 6 % a year, 20 years) and of the calculator's, as the program prints
# them through Wine's PostScript driver to a private cups-pdf printer
# (scripts/with-cups), rendered by pdftoppm at 72 DPI.
#
#   scripts/print-pictures.sh [DOCS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
docs=${1:-$root/docs}
build=$root/build/windows
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake --preset windows -S "$root" >&2
fi
cmake --build "$build" --target print_window_test -j "$(nproc)" >&2
work=$build/print-pictures
rm -rf "$work"
mkdir -p "$work/pdf"
export LOANCALC_PRINT_HELPER=$root/tests/print/print_helper.sh
export LOANCALC_PRINT_PICTURES=$work/pdf
export LOANCALC_WINEPREFIX=$work/prefix
# A fresh prefix and a display of its own, both stopped when the program ends.
export LOANCALC_WINE_FRESH=1 LOANCALC_OWN_DISPLAY=1
bash "$root/scripts/with-cups" "$work/cups" -- "$root/scripts/wine-run" "$build/tests/print/print_window_test.exe" \
  --gtest_filter=WindowPrintTest.PicturesForTheGuide
for name in plan calculator; do
  pdftoppm -png -r 72 -f 1 -l 1 -singlefile "$work/pdf/$name.pdf" "$work/$name"
  cp "$work/$name.png" "$docs/print-$name.png"
  echo "$docs/print-$name.png"
done
