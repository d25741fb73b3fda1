#!/usr/bin/env bash
# Installs puppeteer-core from the lock file into BUILD_DIR/web-test (npm ci),
# unless the same lock file is installed there already. Shared by the pages'
# tests; the lock file names no registry, so npm's configured one serves.
# Usage: install_puppeteer.sh BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
modules="${1:?usage: install_puppeteer.sh BUILD_DIR}/web-test"
exec 9>"${1}/web-test.lock"
flock 9
if ! cmp -s "$here/package-lock.json" "$modules/package-lock.json" ||
  [ ! -d "$modules/node_modules/puppeteer-core" ]; then
  rm -rf "$modules"
  mkdir -p "$modules"
  cp "$here/package.json" "$here/package-lock.json" "$modules/"
  (cd "$modules" && npm ci --ignore-scripts --no-audit --no-fund)
fi
