# Sourced by the scripts that run Windows programs: a private Wine prefix, the
# Chinese locale, a virtual display when none is set, and a wineserver that
# stays up so that each program starts in a fraction of a second; and the
# dialog font the calculator is run with (loancalc_cjk_fonts).
#
#   LOANCALC_WINEPREFIX  prefix to use (default: build/wine/<purpose>)
#   LOANCALC_DISPLAY     X display number for the virtual display (default 91)
#   LOANCALC_LOCALE      the Unix locale Wine runs under (default zh_CN.UTF-8,
#                        ANSI code page 936; en_US.UTF-8 gives 1252, zh_TW.UTF-8 950)

_loancalc_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

loancalc_wine_env() {
  local purpose=${1:-test}
  export WINEPREFIX=${LOANCALC_WINEPREFIX:-$_loancalc_root/build/wine/$purpose}
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml="
  export WINEARCH=win64
  export LANG=${LOANCALC_LOCALE:-zh_CN.UTF-8}
  export LC_ALL=$LANG
  mkdir -p "$(dirname "$WINEPREFIX")"

  # The servers started below must not inherit the lock descriptor (9>&-):
  # a long-lived holder would block every later caller on the lock.
  if [ -z "${DISPLAY:-}" ]; then
    local n=${LOANCALC_DISPLAY:-91}
    export DISPLAY=:$n
    if ! xdpyinfo -display "$DISPLAY" >/dev/null 2>&1; then
      (
        flock 9
        if ! xdpyinfo -display "$DISPLAY" >/dev/null 2>&1; then
          setsid Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 < /dev/null 9>&- &
          for _ in $(seq 100); do xdpyinfo -display "$DISPLAY" >/dev/null 2>&1 && break; sleep 0.1; done
        fi
      ) 9>"/tmp/loancalc-xvfb-$n.lock"
    fi
  fi

  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    (
      flock 9
      if [ ! -f "$WINEPREFIX/system.reg" ]; then
        wineboot -i >/dev/null 2>&1 9>&- || true
        wineserver -w 9>&-
      fi
    ) 9>"$WINEPREFIX.lock"
  fi
  # A persistent server for as long as the prefix is in use. When it is new,
  # one throw-away process brings up Wine's services and desktop with their
  # output on /dev/null; started by the caller's program instead, they would
  # keep its output pipes open, and CTest would wait on them until its timeout.
  if wineserver -p >/dev/null 2>&1; then
    wine cmd /c exit </dev/null >/dev/null 2>&1 9>&- || true
  fi
}

# The dialogs ask for "宋体" (SimSun), which Wine does not have: the SimSun
# names and the dialog font names are mapped, in the prefix in use, to
# WenQuanYi Micro Hei, an outline font that Wine draws whole at the dialogs'
# 9 points. Without it, WenQuanYi Zen Hei Sharp: its bitmap strikes draw the
# Chinese crisp (Zen Hei's outline face loses the top rows of its glyphs at
# that size in Wine), though some Latin text comes out a little wider than
# measured. Once per prefix and font.
loancalc_cjk_fonts() {
  local font="WenQuanYi Micro Hei"
  [ -n "$(fc-list "$font" family)" ] || font="WenQuanYi Zen Hei Sharp"
  local marker="$WINEPREFIX/.loancalc-cjk-fonts-${font// /-}"
  [ -f "$marker" ] && return 0
  local face
  for face in "宋体" "SimSun" "新宋体" "NSimSun" "MS Shell Dlg" "MS Shell Dlg 2"; do
    wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$face" /t REG_SZ /d "$font" /f >/dev/null 2>&1
  done
  rm -f "$WINEPREFIX"/.loancalc-cjk-fonts-*
  touch "$marker"
}

# The display's scale in the prefix in use: Wine's LogPixels, the DPI every
# program there sees (96 is 100 %). Once per prefix and value.
loancalc_dpi() {
  local dpi=$1
  local marker="$WINEPREFIX/.loancalc-dpi-$dpi"
  [ -f "$marker" ] && return 0
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
  rm -f "$WINEPREFIX"/.loancalc-dpi-*
  touch "$marker"
}
