#!/usr/bin/env bash
# Static checks over our own code: cppcheck, then clang-tidy with the
# committed .clang-tidy, over lang/, polar/, typist/, tools/ and tests/harness/.
# Third-party code (raylib, Allegro) is read as system headers and never
# reported. Exits non-zero on any finding.
# Usage: scripts/static_checks.sh [BUILD_DIR]   (needs compile_commands.json,
# which the build writes)
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${1:-$repo/build}
dirs=(lang polar typist tools tests/harness)

cd "$repo"
# cppcheck: warnings, performance and portability. Inline suppressions carry
# their reason on the same line (cppcheck-suppress id ; reason). The
# one-definition check is off: polar and typist are two programs that share
# no code, so a type of the same name in each (CommandLine) is no clash.
cppcheck --enable=warning,performance,portability --std=c++17 --inline-suppr --quiet \
    --suppress=ctuOneDefinitionRuleViolation \
    --error-exitcode=1 -I . -I polar -I typist "${dirs[@]}"
echo "cppcheck: clean"

pattern="$repo/($(IFS='|'; echo "${dirs[*]}"))/.*\\.(c|cpp)\$"
if ! run-clang-tidy -quiet -p "$build_dir" -j "$(nproc)" "$pattern" >"$build_dir/clang-tidy.log" 2>&1; then
    grep -E 'error:|warning:' "$build_dir/clang-tidy.log" | sed 's/\x1b\[[0-9;]*m//g' | sort -u
    echo "clang-tidy: findings above (whole output: $build_dir/clang-tidy.log)"
    exit 1
fi
echo "clang-tidy: clean"
