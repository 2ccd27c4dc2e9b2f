#!/usr/bin/env bash
# Writes core/gbk_table.cpp, code page 936 as Windows converts it, from a small
# Windows program run under Wine. Run again only when the table's layout
# changes; the windows build's tests check the table against the system's
# conversion every time they run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=$root/build/gbk_table
mkdir -p "$work"
x86_64-w64-mingw32-g++-posix -std=c++20 -O1 -static -I"$root" \
  "$root/scripts/gbk_table/make_gbk_table.cpp" -o "$work/make_gbk_table.exe"
LOANCALC_WINE_PURPOSE=gbk_table "$root/scripts/wine-run" "$work/make_gbk_table.exe" | tr -d '\r' >"$work/gbk_table.cpp"
mv "$work/gbk_table.cpp" "$root/core/gbk_table.cpp"
echo "wrote core/gbk_table.cpp"
