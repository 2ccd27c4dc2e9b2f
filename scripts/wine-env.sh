# Sourced by the scripts that run Windows programs: a private Wine prefix, the
# Chinese locale, a virtual display when none is set, and a wineserver that
# stays up so that each program starts in a fraction of a second; and the
# dialog font the calculator is run with (loancalc_cjk_fonts).
#
#   LOANCALC_WINEPREFIX  prefix to use (default: build/wine/<purpose>)
#   LOANCALC_DISPLAY     X display number for the virtual display (default 91)
#   LOANCALC_LOCALE      the Unix locale Wine runs under (default zh_CN.UTF-8,
#                        ANSI code page 936; en_US.UTF-8 gives 1252, zh_TW.UTF-8 950)
#   LOANCALC_WINE_FRESH  1: the prefix is made afresh, whatever was in it (the
#                        programs still running there are stopped first)
#   LOANCALC_OWN_DISPLAY 1: a virtual display of the caller's own, whatever
#                        DISPLAY and LOANCALC_DISPLAY say, on a number no other
#                        server holds; it and the prefix's wineserver are
#                        stopped when the calling process ends
#
# A new prefix is a copy of one booted prefix, build/wine/template, which is
# booted once (again only when Wine changes): booting takes 15 to 20 seconds,
# a copy a fraction of one.

_loancalc_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
_loancalc_template=$_loancalc_root/build/wine/template

# Wine's programs and libraries in a prefix, which Wine writes only when it
# boots or updates the prefix: the copies share them with the template (hard
# links). Every other file (the registry, .ini files, the user's folders) is a
# copy of its own.
_loancalc_shared_files='.*\.\(dll\|exe\|drv\|sys\|ocx\|cpl\|acm\|tlb\|ax\|ds\|nls\|ttf\|ttc\|fon\|msstyles\)'

loancalc_wine_env() {
  local purpose=${1:-test}
  export WINEPREFIX=${LOANCALC_WINEPREFIX:-$_loancalc_root/build/wine/$purpose}
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml="
  export WINEARCH=win64
  export LANG=${LOANCALC_LOCALE:-zh_CN.UTF-8}
  export LC_ALL=$LANG
  mkdir -p "$(dirname "$WINEPREFIX")"

  if [ "${LOANCALC_WINE_FRESH:-}" = 1 ]; then
    loancalc_wine_stop "$WINEPREFIX"
    rm -rf "$WINEPREFIX"
  fi

  # The servers started below must not inherit the lock descriptor (9>&-):
  # a long-lived holder would block every later caller on the lock.
  if [ "${LOANCALC_OWN_DISPLAY:-}" = 1 ]; then
    loancalc_own_display
  elif [ -z "${DISPLAY:-}" ]; then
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

  (
    flock 9
    if [ -f "$WINEPREFIX/system.reg" ]; then
      _loancalc_wine_unshare_before_update "$WINEPREFIX"
    else
      loancalc_wine_copy_template "$WINEPREFIX"
    fi
  ) 9>"$WINEPREFIX.lock"
  # A persistent server for as long as the prefix is in use. When it is new,
  # one throw-away process brings up Wine's services and desktop with their
  # output on /dev/null; started by the caller's program instead, they would
  # keep its output pipes open, and CTest would wait on them until its timeout.
  if wineserver -p >/dev/null 2>&1; then
    wine cmd /c exit </dev/null >/dev/null 2>&1 9>&- || true
  fi
}

# The time of the installed Wine's wine.inf: a prefix whose .update-timestamp
# differs is updated by Wine at its next start.
_loancalc_wine_inf_time() {
  local inf
  for inf in /usr/share/wine/wine.inf /usr/share/wine/wine/wine.inf /usr/local/share/wine/wine.inf; do
    [ -f "$inf" ] && stat -c %Y "$inf" && return 0
  done
  true
}

# What identifies the Wine a prefix was booted by.
_loancalc_wine_build() {
  wine --version 2>/dev/null
  _loancalc_wine_inf_time
}

# Wine rewrites its programs and libraries in place when it updates a prefix
# (a Wine installed since the prefix was made): a prefix about to be updated
# first gets its own copies of the files it shares with the template.
_loancalc_wine_unshare_before_update() {
  local prefix=$1 now
  now=$(_loancalc_wine_inf_time)
  [ -n "$now" ] && [ -f "$prefix/.update-timestamp" ] || return 0
  [ "$(tr -d '\r\n' <"$prefix/.update-timestamp")" != "$now" ] || return 0
  find "$prefix" -type f -links +1 -exec sh -c 'for f; do cp -p "$f" "$f.own" && mv "$f.own" "$f"; done' sh {} +
}

# Boots the template when it is missing or of another Wine; under a lock, so
# that callers side by side boot it once. Boots without a display, in the
# default locale: a copy run under another locale takes that one's code pages
# and fonts at its first start, as a booted prefix does.
loancalc_wine_template() {
  local template=$_loancalc_template build
  build=$(_loancalc_wine_build)
  mkdir -p "$(dirname "$template")"
  (
    flock 9
    if [ "$(cat "$template/.loancalc-template" 2>/dev/null)" != "$build" ]; then
      echo "booting the Wine prefix every test copies: $template" >&2
      rm -rf "$template"
      (
        export WINEPREFIX=$template WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEARCH=win64
        export LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8
        unset DISPLAY
        wineboot -i >/dev/null 2>&1 </dev/null 9>&- || true
        wineserver -w 9>&-
      )
      # The user's folders are links to $HOME: a program's files stay in its
      # prefix instead. The server's note of its socket folder is its own.
      find "$template/drive_c/users" -type l -lname '/*' -exec sh -c 'rm "$1" && mkdir "$1"' sh {} \;
      rm -f "$template/wineserver"
      [ -f "$template/system.reg" ] && printf '%s\n' "$build" >"$template/.loancalc-template"
    fi
  ) 9>"$template.lock"
  [ -f "$template/.loancalc-template" ] || { echo "wineboot failed for $template" >&2; return 1; }
}

# A new prefix at $1, a copy of the (booted) template.
loancalc_wine_copy_template() {
  local dest=$1
  loancalc_wine_template || return 1
  rm -rf "$dest"
  cp -al "$_loancalc_template" "$dest"
  (
    cd "$_loancalc_template" || exit 1
    find . -type f ! -regex "$_loancalc_shared_files" -printf '%P\0' |
      (cd "$dest" && xargs -0 -r rm -f)
    find . -type f ! -regex "$_loancalc_shared_files" -printf '%P\0' |
      xargs -0 -r cp -p --parents -t "$dest"
  )
  rm -f "$dest/.loancalc-template"
}

# Stops what runs in prefix $1: its wineserver and every Windows program
# there, and the display of its own it was given (LOANCALC_OWN_DISPLAY).
loancalc_wine_stop() {
  local prefix=$1 pid
  [ -d "$prefix" ] || return 0
  WINEPREFIX=$prefix wineserver -k >/dev/null 2>&1 || true
  if [ -f "$prefix.xvfb" ]; then
    pid=$(cat "$prefix.xvfb")
    [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = Xvfb ] && kill "$pid" 2>/dev/null
    rm -f "$prefix.xvfb"
  fi
  true
}

# A virtual display of our own: Xvfb takes the first display number no other
# server holds (-displayfd) and says which. A watcher stops it and the
# prefix's wineserver when the calling process ends, however it ends. Its pid
# is kept beside the prefix ($WINEPREFIX.xvfb) for loancalc_wine_stop.
loancalc_own_display() {
  local caller=${BASHPID:-$$} numberfile n pid
  numberfile=$(mktemp)
  setsid Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$numberfile" >/dev/null 2>&1 </dev/null 9>&- &
  pid=$!
  for _ in $(seq 200); do
    n=$(head -n 1 "$numberfile")
    [ -n "$n" ] && [ "$(wc -l <"$numberfile")" -ge 1 ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  rm -f "$numberfile"
  if [ -z "$n" ]; then
    echo "Xvfb did not start" >&2
    kill "$pid" 2>/dev/null
    return 1
  fi
  export DISPLAY=:$n
  mkdir -p "$(dirname "$WINEPREFIX")"
  echo "$pid" >"$WINEPREFIX.xvfb"
  (
    set +e
    tail --pid="$caller" -s 0.2 -f /dev/null
    wineserver -k
    kill "$pid"
  ) </dev/null >/dev/null 2>&1 9>&- &
  disown 2>/dev/null || true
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
