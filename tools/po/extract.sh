#!/usr/bin/env bash
# Writes a game's translation template: every text marked with Tr, TrN or
# TR_NOOP in its sources, as xgettext extracts them.
# Usage: tools/po/extract.sh DOMAIN VERSION OUTPUT.pot SOURCE...
# A SOURCE is a folder of C++ sources, a table (.tsv) of the game's data
# with a "name" column whose names a player reads (polar's campaign), or a
# desktop entry or AppStream metainfo (packaging/), whose translatable
# fields xgettext knows, or a web page's script (.js) marking its texts
# pageText("...").
# The files are listed sorted and named relative to the checkout, so the
# template is the same wherever and whenever it is made (but for its date).
set -euo pipefail
domain=${1:?usage: extract.sh DOMAIN VERSION OUTPUT.pot SOURCE_FOLDER...}
version=${2:?}
output=${3:?}
shift 3
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
files=$scratch/files
tables=()
entries=()
scripts=()
for source in "$@"; do
  case "$source" in
    *.tsv | *.desktop | *.xml | *.js) ;;
    *) find "$source" -type f \( -name '*.cpp' -o -name '*.h' \) -not -path '*/web/*' ;;
  esac
done | LC_ALL=C sort -u >"$files"
for source in "$@"; do
  case "$source" in
    *.tsv) tables+=("$source") ;;
    *.desktop | *.xml) entries+=("$source") ;;
    *.js) scripts+=("$source") ;;
  esac
done
# The desktop entries and metainfo, by the rules xgettext has for them.
if [ ${#entries[@]} -gt 0 ]; then
  xgettext --from-code=UTF-8 --add-location=file --package-name="$domain" \
    --package-version="$version" --msgid-bugs-address="studio@winter-games.example" \
    --copyright-holder="The winter games studio" --output="$scratch/code.pot" "${entries[@]}"
  [ -s "$files" ] || { sed 's/charset=CHARSET/charset=UTF-8/' "$scratch/code.pot" >"$output"; exit 0; }
fi
xgettext --from-code=UTF-8 --language=C++ \
  --keyword=Tr --keyword=TrN:1,2 --keyword=TR_NOOP \
  --add-comments=TRANSLATORS: --add-location=file \
  --package-name="$domain" --package-version="$version" \
  --msgid-bugs-address="studio@winter-games.example" \
  --copyright-holder="The winter games studio" \
  --files-from="$files" --output="$scratch/code.pot"
# The page's words, from its scripts.
if [ ${#scripts[@]} -gt 0 ]; then
  xgettext --from-code=UTF-8 --language=JavaScript --keyword=pageText \
    --add-comments=TRANSLATORS: --add-location=file --omit-header \
    --output="$scratch/scripts.pot" "${scripts[@]}"
  [ -s "$scratch/scripts.pot" ] && msgcat --use-first --output-file="$scratch/code.pot" \
    "$scratch/code.pot" "$scratch/scripts.pot"
fi
# Each table's names, as entries of their own: a C++ file of marks that
# xgettext reads like the code, located at the table.
for table in ${tables[@]+"${tables[@]}"}; do
  awk -F'\t' -v table="$table" '
    NR == 1 { for (i = 1; i <= NF; i++) if ($i == "name") column = i; next }
    column && $column != "" {
      gsub(/\\/, "\\\\", $column); gsub(/"/, "\\\"", $column)
      printf "// TRANSLATORS: a level'"'"'s name, from %s\nTr(\"%s\");\n", table, $column
    }' "$table" >"$scratch/names.cpp"
  xgettext --from-code=UTF-8 --language=C++ --keyword=Tr --add-comments=TRANSLATORS: \
    --omit-header --add-location=never --output="$scratch/names.pot" "$scratch/names.cpp"
  [ -s "$scratch/names.pot" ] && msgcat --use-first --output-file="$scratch/code.pot" \
    "$scratch/code.pot" "$scratch/names.pot"
done
# The code is UTF-8; the template says so, as each catalogue will.
sed 's/charset=CHARSET/charset=UTF-8/' "$scratch/code.pot" >"$output"
