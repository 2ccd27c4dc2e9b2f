# Sourced by the scripts that run Windows programs: a private Wine prefix, the
# Chinese locale, a virtual display when none is set, and a wineserver that
# stays up so that each program starts in a fraction of a second.
#
#   LOANCALC_WINEPREFIX  prefix to use (default: build/wine/<purpose>)
#   LOANCALC_DISPLAY     X display number for the virtual display (default 91)

_loancalc_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

loancalc_wine_env() {
  local purpose=${1:-test}
  export WINEPREFIX=${LOANCALC_WINEPREFIX:-$_loancalc_root/build/wine/$purpose}
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml="
  export WINEARCH=win64
  export LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8
  mkdir -p "$(dirname "$WINEPREFIX")"

  if [ -z "${DISPLAY:-}" ]; then
    local n=${LOANCALC_DISPLAY:-91}
    export DISPLAY=:$n
    (
      flock 9
      if ! xdpyinfo -display "$DISPLAY" >/dev/null 2>&1; then
        setsid Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 < /dev/null &
        for _ in $(seq 100); do xdpyinfo -display "$DISPLAY" >/dev/null 2>&1 && break; sleep 0.1; done
      fi
    ) 9>"/tmp/loancalc-xvfb-$n.lock"
  fi

  (
    flock 9
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
      wineboot -i >/dev/null 2>&1 || true
      wineserver -w
    fi
    # A persistent server for as long as the prefix is in use.
    wineserver -p >/dev/null 2>&1 || true
  ) 9>"$WINEPREFIX.lock"
}
