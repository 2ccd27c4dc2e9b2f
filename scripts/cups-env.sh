# Sourced by the print tests: a private CUPS scheduler of their own, with a
# cups-pdf printer whose output is a PDF file in a folder of the test's.
#
#   loancalc_cups_start DIR [--no-printer]
#       starts cupsd with its configuration, spool, socket, logs and output
#       under DIR (DIR/etc, DIR/spool, DIR/cups.sock, DIR/log, DIR/pdf),
#       exports CUPS_SERVER (the socket) and adds the printer LoancalcPDF as
#       the default (not with --no-printer: a scheduler without printers).
#   loancalc_cups_stop
#       stops it again; a trap in the caller should call it on every path.
#
# The system's scheduler, its configuration and its spool are never touched.
# cups-pdf reads its configuration from /etc/cups/cups-pdf-NAME.conf, a path
# it was built with, so the scheduler runs in a mount namespace of its own in
# which DIR/etc stands in for /etc/cups; nothing outside DIR sees the change.

loancalc_cups_printer=LoancalcPDF

loancalc_cups_start() {
  local dir=$1 printer=yes
  [ "${2:-}" = --no-printer ] && printer=no
  command -v cupsd >/dev/null && [ -x /usr/lib/cups/backend/cups-pdf ] || {
    echo "cups-env: cupsd or the cups-pdf backend is missing (scripts/install-deps.sh installs them)" >&2
    return 1
  }
  dir=$(mkdir -p "$dir" && cd "$dir" && pwd)
  rm -rf "$dir/etc" "$dir/spool" "$dir/cache" "$dir/run" "$dir/log" "$dir/pdf" "$dir/cups-pdf-spool" "$dir/cups.sock"
  mkdir -p "$dir/etc/ppd" "$dir/spool/tmp" "$dir/cache" "$dir/run" "$dir/log" "$dir/pdf" "$dir/cups-pdf-spool"
  # The filters run as lp: they read the spool and write the output folder.
  chmod 0777 "$dir/pdf" "$dir/cups-pdf-spool"
  chmod 0755 "$dir" "$dir/etc"

  cat >"$dir/etc/cups-files.conf" <<EOF
ServerRoot $dir/etc
RequestRoot $dir/spool
TempDir $dir/spool/tmp
CacheDir $dir/cache
StateDir $dir/run
ErrorLog $dir/log/error_log
AccessLog $dir/log/access_log
PageLog $dir/log/page_log
ServerBin /usr/lib/cups
DataDir /usr/share/cups
SystemGroup root
FileDevice No
EOF
  cat >"$dir/etc/cupsd.conf" <<EOF
Listen $dir/cups.sock
Browsing No
BrowseLocalProtocols none
WebInterface No
LogLevel warn
MaxLogSize 0
DefaultAuthType None
PreserveJobHistory Yes
PreserveJobFiles No
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
  # The printer's own cups-pdf configuration (device cups-pdf:/loancalc).
  cat >"$dir/etc/cups-pdf-loancalc.conf" <<EOF
Out $dir/pdf
AnonDirName $dir/pdf
Spool $dir/cups-pdf-spool
Log $dir/log
Label 1
TitlePref 0
Grp lp
UserUMask 0000
EOF

  loancalc_cups_dir=$dir
  # The namespace's private propagation keeps the bind mount inside it. The
  # scheduler stays in the caller's process group, so that whatever ends the
  # caller's group (a test's timeout) ends it too; its pid is the one started.
  unshare --mount --propagation private \
    sh -c 'mount --bind "$1/etc" /etc/cups && exec cupsd -f -c "$1/etc/cupsd.conf" -s "$1/etc/cups-files.conf"' \
    sh "$dir" >"$dir/log/cupsd.out" 2>&1 </dev/null &
  loancalc_cups_pid=$!
  export CUPS_SERVER=$dir/cups.sock
  local i
  for i in $(seq 100); do
    [ -S "$CUPS_SERVER" ] && lpstat -r >/dev/null 2>&1 && break
    kill -0 "$loancalc_cups_pid" 2>/dev/null || break
    sleep 0.1
  done
  if ! lpstat -r >/dev/null 2>&1; then
    echo "cups-env: the private scheduler did not start; its log:" >&2
    cat "$dir/log/cupsd.out" "$dir/log/error_log" >&2 2>/dev/null
    loancalc_cups_stop
    return 1
  fi
  if [ $printer = yes ]; then
    lpadmin -p "$loancalc_cups_printer" -E -v cups-pdf:/loancalc \
      -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd -o PageSize=A4 >/dev/null 2>&1 &&
      lpadmin -d "$loancalc_cups_printer" >/dev/null 2>&1 || {
      echo "cups-env: could not add the printer $loancalc_cups_printer" >&2
      cat "$dir/log/error_log" >&2 2>/dev/null
      loancalc_cups_stop
      return 1
    }
  fi
}

loancalc_cups_stop() {
  if [ -n "${loancalc_cups_pid:-}" ]; then
    kill "$loancalc_cups_pid" 2>/dev/null || true
    local i
    for i in $(seq 50); do kill -0 "$loancalc_cups_pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$loancalc_cups_pid" 2>/dev/null || true
    wait "$loancalc_cups_pid" 2>/dev/null || true
    loancalc_cups_pid=
  fi
}
