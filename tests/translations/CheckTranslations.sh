#!/usr/bin/env bash
# Every translation is finished and knows every text of the sources: no
# entry waits for a translator, none is left over from a removed text, and
# lupdate run over today's sources adds nothing new.
# Usage: CheckTranslations.sh SOURCE_DIR LUPDATE
set -euo pipefail
source_dir=$1
lupdate=$2
status=0

for ts in "$source_dir"/translations/*.ts; do
  if grep -n 'type="\(unfinished\|vanished\|obsolete\)"' "$ts"; then
    echo "FAIL: $(basename "$ts") has entries without a finished translation (above)" >&2
    status=1
  fi
done

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp "$source_dir"/translations/*.ts "$scratch"/
(cd "$source_dir" && "$lupdate" -silent -locations none -no-obsolete src/ui src/csv src/app -ts "$scratch"/*.ts)
for ts in "$scratch"/*.ts; do
  if grep -B2 'type="unfinished"' "$ts"; then
    echo "FAIL: texts in the sources are missing from $(basename "$ts") (above); run scripts/update-translations.sh and translate them" >&2
    status=1
  fi
  if ! cmp -s "$ts" "$source_dir/translations/$(basename "$ts")"; then
    echo "FAIL: $(basename "$ts") is not as lupdate writes it for today's sources:" >&2
    diff "$source_dir/translations/$(basename "$ts")" "$ts" | head -20 >&2 || true
    status=1
  fi
done
[ $status -eq 0 ] && echo "translations finished and up to date"
exit $status
