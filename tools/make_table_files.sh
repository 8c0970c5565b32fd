#!/usr/bin/env bash
# Creates every table file the catalogue names that does not exist yet: the description line and
# the header, from `holdline-tables headers`. Existing files are never touched, so authored rows
# stay; run the check afterwards (`holdline-tables`) to see what an existing file lacks.
# usage: tools/make_table_files.sh [HOLDLINE_TABLES_BINARY] [ASSETS_DIR]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
tool="${1:-$here/build/holdline-tables}"
assets="${2:-$here/assets}"
[ -x "$tool" ] || { echo "no holdline-tables at $tool (build it first)" >&2; exit 2; }
mkdir -p "$assets/tables"

# The switch tables are read from their first row, so they ship with one.
declare -A first_row=(
  [BUILD_CONFIG]="1,1.0.0,1,1"  # sdk 1: money kinds go to the payment sandbox
  [GAME_CONFIG]="1,1.0.0,1,0"
)

created=0
while read -r table; do
  file="$assets/tables/$table.csv"
  [ -e "$file" ] && continue
  "$tool" headers "$table" > "$file.tmp"
  if [ -n "${first_row[$table]:-}" ]; then printf '%s\n' "${first_row[$table]}" >> "$file.tmp"; fi
  mv "$file.tmp" "$file"
  created=$((created + 1))
done < <("$tool" list)
echo "created $created table files in $assets/tables"
