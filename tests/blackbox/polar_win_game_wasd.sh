#!/usr/bin/env bash
# The whole winning game of polar_win_game.sh, walked with W A S D instead of
# the arrows: the same route, keys, pictures, sound and results checks.
set -euo pipefail
ROUTE_KEYS=letters exec "$(dirname "$0")/polar_win_game.sh"
