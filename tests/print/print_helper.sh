#!/usr/bin/env bash
# What the print tests under Wine ask of the Unix side (they start it through
# Wine's `start /unix`, which neither waits nor passes an exit status back, so
# every answer is a file, and the file DONE says the helper has finished):
# the private scheduler's queue and printer, and the PDF read back with poppler.
#
#   print_helper.sh CUPS_DIR DONE idle            wait (up to 3 minutes) until no job is pending
#   print_helper.sh CUPS_DIR DONE jobs OUT        the jobs the scheduler completed, one a line
#   print_helper.sh CUPS_DIR DONE reject|accept   the printer refuses or takes new jobs
#   print_helper.sh CUPS_DIR DONE text PDF OUT    pdftotext -layout, UTF-8, pages separated by form feeds
#   print_helper.sh CUPS_DIR DONE render PDF DPI OUT   page 1 as a grey PGM at DPI
set -u
export CUPS_SERVER=$1/cups.sock
done=$2
trap 'touch "$done"' EXIT
shift 2
printer=LoancalcPDF
case $1 in
  idle)
    for _ in $(seq 1800); do
      [ -z "$(lpstat -o 2>/dev/null)" ] && exit 0
      sleep 0.1
    done ;;
  jobs) lpstat -W completed -o >"$2.tmp" 2>&1; mv "$2.tmp" "$2" ;;
  reject) cupsreject "$printer" ;;
  accept) cupsaccept "$printer" ;;
  text) pdftotext -layout -enc UTF-8 "$2" "$3" ;;
  render) pdftoppm -gray -r "$3" -f 1 -l 1 -singlefile "$2" "$4" && mv "$4.pgm" "$4" ;;
esac
