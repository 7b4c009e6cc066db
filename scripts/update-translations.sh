#!/usr/bin/env bash
# Brings translations/*.ts up to date with the texts in the window's, the CSV
# library's and the program's sources. New texts arrive unfinished;
# tests/translations checks that none stays so.
set -euo pipefail
cd "$(dirname "$0")/.."
LUPDATE=${LUPDATE:-/usr/lib/qt6/bin/lupdate}
"$LUPDATE" -silent -locations none -no-obsolete src/ui src/csv src/app \
  -ts translations/orvella_de.ts translations/orvella_en.ts
