#!/usr/bin/env bash
# Brings a game's template in step with its code and merges it into every
# catalogue, as a translator's tools expect: new texts come in untranslated,
# changed ones fuzzy, removed ones obsolete. The build's target
# <game>_update_po runs it; it writes into po/<game>/ of the checkout.
# Usage: tools/po/update.sh DOMAIN VERSION SOURCE_FOLDER...
set -euo pipefail
domain=${1:?usage: update.sh DOMAIN VERSION SOURCE_FOLDER...}
version=${2:?}
shift 2
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
template=$root/po/$domain/$domain.pot
"$here/extract.sh" "$domain" "$version" "$template" "$@"
for catalogue in "$root/po/$domain"/*.po; do
  [ -e "$catalogue" ] || continue
  msgmerge --quiet --update --backup=none --previous "$catalogue" "$template"
done
