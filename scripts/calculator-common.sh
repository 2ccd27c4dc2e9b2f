# Sourced by run-calculator.sh and screenshot.sh: building loancalc.exe,
# making Chinese text visible to Wine, and finding the program's window.

_calc_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$_calc_root/scripts/wine-env.sh"

LOANCALC_CAPTION="房 贷 计 算 器"

# Configures build/windows when needed and builds loancalc.exe; prints its path.
# LOANCALC_EXE names a loancalc.exe to use instead (nothing is built then).
loancalc_build() {
  if [ -n "${LOANCALC_EXE:-}" ]; then
    echo "$LOANCALC_EXE"
    return 0
  fi
  local build=$_calc_root/build/windows
  if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$_calc_root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$_calc_root/cmake/mingw-w64-x86_64.cmake" \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo >&2
  fi
  cmake --build "$build" --target loancalc -j "$(nproc)" >&2
  echo "$build/window/loancalc.exe"
}

# Wine draws the caption buttons with Marlett; this Wine does not find its own
# copy, and the buttons show the letters "0 1 r". The prefix gets one.
loancalc_caption_font() {
  local fonts=$WINEPREFIX/drive_c/windows/Fonts src
  [ -f "$fonts/marlett.ttf" ] && return 0
  for src in /usr/share/wine/fonts/marlett.ttf /usr/share/wine/wine/fonts/marlett.ttf; do
    if [ -f "$src" ]; then
      mkdir -p "$fonts" && cp "$src" "$fonts/"
      return 0
    fi
  done
}

# The worked example the packages give a first start (house 5000 元/m2 ×
# 100 m2, no basement, not financed, 30 % down, 6 % a year, 20 years), as the
# calculator stores its eight values.
LOANCALC_WORKED_EXAMPLE="d_jiage=5000 d_mianji=100 d_jiage_dixiashi=0 d_mianji_dixiashi=0 bDixiashiDaikuan=0 d_shoufu=30 d_lilv=6 d_nianxian=20"

# Writes the worked example into the prefix in use, as the installer does:
# only when none of the eight values is there, never over the user's own.
loancalc_seed_example() {
  local key='HKCU\Software\Brackwell' stored pair
  stored=$(wine reg query "$key" 2>/dev/null | tr -d '\r' | awk 'NF >= 2 { print tolower($1) }' || true)
  for pair in $LOANCALC_WORKED_EXAMPLE; do
    if printf '%s\n' "$stored" | grep -qx "$(printf '%s' "${pair%%=*}" | tr '[:upper:]' '[:lower:]')"; then
      return 0
    fi
  done
  for pair in $LOANCALC_WORKED_EXAMPLE; do
    wine reg add "$key" /v "${pair%%=*}" /t REG_SZ /d "${pair#*=}" /f >/dev/null
  done
}

# Waits until an X window whose name matches $1 is mapped; prints its id.
loancalc_wait_window() {
  local name=$1 tries=${2:-200} id
  for _ in $(seq "$tries"); do
    id=$(xdotool search --onlyvisible --name "$name" 2>/dev/null | head -n 1 || true)
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    sleep 0.1
  done
  return 1
}

# PNG of the X screen, cut to what is on it (the plain root background goes).
loancalc_capture_root() {
  xwd -root -silent | convert xwd:- -trim +repage png:"$1"
}

# Closes the calculator as the user would and waits for its process to end:
# a click at (x, y) in the given X window makes the calculator active (there is
# no window manager on the virtual display), then Esc. Stops it if it stays.
#   loancalc_close PID WINDOW X Y
loancalc_close() {
  local pid=$1 window=$2 x=$3 y=$4
  if [ -n "$window" ]; then
    xdotool mousemove --window "$window" "$x" "$y" click 1 sleep 0.3 key Escape 2>/dev/null || true
  fi
  for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    echo "the calculator did not close; stopping it" >&2
    kill "$pid" 2>/dev/null || true
  fi
  wait "$pid" 2>/dev/null || true
}
