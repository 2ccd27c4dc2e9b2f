#!/usr/bin/env bash
# The program calls no ANSI ("A") function of the system's window, drawing,
# registry, control, shell or dialog libraries: every text crosses into Win32
# through the framework's wide calls, converted with code page 936. What the
# C and C++ runtimes import from kernel32 is theirs and not looked at.
#   ansi_imports.sh OBJDUMP PROGRAM.exe
set -euo pipefail
objdump=$1 program=$2
imports=$("$objdump" -p "$program")
found=$(echo "$imports" | awk '
  /DLL Name:/ { dll = tolower($3); next }
  dll ~ /^(user32|gdi32|advapi32|comctl32|shell32|comdlg32)\.dll$/ && NF >= 3 && $NF ~ /A$/ { print dll ": " $NF }')
if [ -n "$found" ]; then
  echo "ANSI functions imported by $(basename "$program"):"
  echo "$found"
  exit 1
fi
# The check sees the imports at all: a wide one the program is known to call.
grep -q 'SetWindowTextW' <<<"$imports" || { echo "no import table read from $program"; exit 1; }
echo "no ANSI imports from the system's libraries"
