#!/usr/bin/env bash
# The packages as a user gets them, under Wine in a fresh prefix of their own:
# their SHA-256 sums and sizes; the installer page by page, the installed
# program, the installer again over the running program (interactive and
# silent), the uninstaller page by page over the running program; and the
# portable package's program run from an unpacked folder. The checks
# themselves are package_check.exe's, one group after the other.
#   package_test.sh INSTALLER ZIP PACKAGE_CHECK_EXE WORK_DIR
set -euo pipefail
installer=$1 zip=$2 checker=$3 work=$4
root=$(cd "$(dirname "$0")/../.." && pwd)

echo "--- SHA256SUMS"
(cd "$(dirname "$installer")" && sha256sum -c SHA256SUMS)

echo "--- sizes"
limit=$((3 * 1024 * 1024))
for package in "$installer" "$zip"; do
  size=$(stat -c %s "$package")
  echo "$(basename "$package"): $size bytes"
  if [ "$size" -ge "$limit" ]; then
    echo "$(basename "$package") is $size bytes, not under $limit" >&2
    exit 1
  fi
done

rm -rf "$work"
mkdir -p "$work/home"
# Wine links the prefix's desktop and the like into $HOME: keep them in here.
export HOME=$work/home
export LOANCALC_WINEPREFIX=$work/prefix
source "$root/scripts/wine-env.sh"
loancalc_wine_env package
trap 'wineserver -k >/dev/null 2>&1 || true' EXIT
# No menu entries on the Linux desktop for the shortcuts the installer makes.
export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winemenubuilder.exe=d"

export LOANCALC_INSTALLER=$(winepath -w "$installer")
echo "--- install: $(basename "$installer"), page by page"
wine "$checker" --gtest_filter='Wizard.FirstInstall*:Installed.*'

echo "--- install again while the program runs"
wine "$checker" --gtest_filter='Wizard.Update*:Silent.*'

echo "--- uninstall while the program runs"
wine "$checker" --gtest_filter='Uninstall.*'

echo "--- portable: $(basename "$zip")"
unpacked="$WINEPREFIX/drive_c/便携 软件"
mkdir -p "$unpacked"
(cd "$unpacked" && cmake -E tar xf "$zip")
name=$(basename "$zip" .zip)
LOANCALC_PORTABLE_DIR="C:\\便携 软件\\$name" wine "$checker" --gtest_filter='Portable.*'
