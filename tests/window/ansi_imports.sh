#!/usr/bin/env bash
# The program calls no ANSI ("A") function of the system's window, drawing,
# registry, control, shell, dialog or print libraries: every text crosses into
# Win32 through the framework's wide calls, converted with code page 936. What
# the C and C++ runtimes import from kernel32 is theirs and not looked at.
#   ansi_imports.sh OBJDUMP PROGRAM.exe [NM DEF...]
# The libraries loaded on first use (cmake/delay_load.cmake) are not in the
# import table: their functions are the program's __imp_ symbols (NM) that
# one of their export lists (DEF) names.
set -euo pipefail
objdump=$1 program=$2
imports=$("$objdump" -p "$program")
found=$(echo "$imports" | awk '
  /DLL Name:/ { dll = tolower($3); next }
  dll ~ /^(user32|gdi32|advapi32|comctl32|shell32|comdlg32|winspool\.drv)(\.dll)?$/ && NF >= 3 && $NF ~ /A$/ { print dll ": " $NF }')
if [ $# -gt 2 ]; then
  nm=$3
  shift 3
  called=$("$nm" "$program" | sed -n 's/^[0-9a-f]* I __imp_//p' | sort -u)
  grep -q '^SetWindowTextW$' <<<"$called" || { echo "no import symbols read from $program"; exit 1; }
  for def in "$@"; do
    dll=$(sed -n 's/^LIBRARY //p' "$def")
    ansi=$(comm -12 <(echo "$called") <(sed '1,/^EXPORTS/d' "$def" | sort -u) | grep 'A$' | sed "s/^/$dll (on first use): /" || true)
    found=$(printf '%s\n%s' "$found" "$ansi" | sed '/^$/d')
  done
fi
if [ -n "$found" ]; then
  echo "ANSI functions imported by $(basename "$program"):"
  echo "$found"
  exit 1
fi
# The check sees the imports at all: a wide one the program is known to call.
grep -q 'SetWindowTextW' <<<"$imports" || { echo "no import table read from $program"; exit 1; }
echo "no ANSI imports from the system's libraries"
