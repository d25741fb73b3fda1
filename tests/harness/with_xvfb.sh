#!/usr/bin/env bash
# Runs one command under a private Xvfb on a free display number.
# Usage: with_xvfb.sh COMMAND [ARGS...]
set -euo pipefail
. "$(dirname "$0")/xvfb.sh"
xvfb_start
trap xvfb_stop EXIT
"$@"
