#!/usr/bin/env bash
# What the print tests under Wine ask of the Unix side (they start it through
# Wine's `start /wait /unix`, which passes no exit status back, so every
# answer is a file): the private scheduler's queue and printer, and the PDF
# read back with poppler.
#
#   print_helper.sh CUPS_DIR idle            wait (up to 3 minutes) until no job is pending
#   print_helper.sh CUPS_DIR jobs OUT        the jobs the scheduler completed, one a line
#   print_helper.sh CUPS_DIR reject|accept   the printer refuses or takes new jobs
#   print_helper.sh CUPS_DIR text PDF OUT    pdftotext -layout, UTF-8, pages separated by form feeds
#   print_helper.sh CUPS_DIR render PDF DPI OUT   page 1 as a grey PGM at DPI
set -u
export CUPS_SERVER=$1/cups.sock
printer=LoancalcPDF
case $2 in
  idle)
    for _ in $(seq 1800); do
      [ -z "$(lpstat -o 2>/dev/null)" ] && exit 0
      sleep 0.1
    done ;;
  jobs) lpstat -W completed -o >"$3.tmp" 2>&1; mv "$3.tmp" "$3" ;;
  reject) cupsreject "$printer" ;;
  accept) cupsaccept "$printer" ;;
  text) pdftotext -layout -enc UTF-8 "$3" "$4.tmp" && mv "$4.tmp" "$4" ;;
  render) pdftoppm -gray -r "$4" -f 1 -l 1 -singlefile "$3" "$5.tmp" && mv "$5.tmp.pgm" "$5" ;;
esac
