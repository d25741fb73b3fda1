#!/usr/bin/env bash
# Every catalogue of a game compiles with msgfmt --check (a format text whose
# placeholders differ from the English, a broken plural header) and covers
# its template: no text untranslated, none fuzzy, none the template lacks.
# Usage: catalogues_complete.sh GAME [LANGUAGE...]
# Without languages, every po/GAME/*.po; with them, those must all exist.
set -euo pipefail
game=${1:?usage: catalogues_complete.sh GAME [LANGUAGE...]}
shift
root=$(cd "$(dirname "$0")/../.." && pwd)
template=$root/po/$game/$game.pot
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
languages=("$@")
if [ ${#languages[@]} -eq 0 ]; then
  for catalogue in "$root/po/$game"/*.po; do
    [ -e "$catalogue" ] || continue
    name=${catalogue##*/}
    languages+=("${name%.po}")
  done
fi
[ ${#languages[@]} -gt 0 ] || fail "po/$game has no catalogue"
for language in "${languages[@]}"; do
  catalogue=$root/po/$game/$language.po
  if [ ! -f "$catalogue" ]; then
    fail "po/$game/$language.po is missing"
    continue
  fi
  if ! output=$(msgfmt --check --statistics -o /dev/null "$catalogue" 2>&1); then
    fail "po/$game/$language.po does not compile with msgfmt --check:"
    echo "$output"
    continue
  fi
  untranslated=$(msgattrib --untranslated --no-obsolete --no-wrap "$catalogue" | grep -c '^msgid ' || true)
  fuzzy=$(msgattrib --only-fuzzy --no-obsolete --no-wrap "$catalogue" | grep -c '^msgid ' || true)
  # msgattrib keeps the header; count texts without it.
  [ "$untranslated" -gt 0 ] && untranslated=$((untranslated - 1))
  [ "$fuzzy" -gt 0 ] && fuzzy=$((fuzzy - 1))
  [ "$untranslated" -eq 0 ] || fail "po/$game/$language.po: $untranslated untranslated text(s)"
  [ "$fuzzy" -eq 0 ] || fail "po/$game/$language.po: $fuzzy fuzzy text(s)"
  # Every text of the template is in the catalogue, and the other way round.
  msgcmp "$catalogue" "$template" 2>&1 | sed "s#^#po/$game/$language.po: #" || fail "po/$game/$language.po lacks texts of the template"
  msgcmp --use-untranslated "$template" "$catalogue" >/dev/null 2>&1 ||
    fail "po/$game/$language.po has texts the template no longer has (run ${game}_update_po)"
  echo "po/$game/$language.po: $output"
done
[ "$failures" -eq 0 ] || exit 1
