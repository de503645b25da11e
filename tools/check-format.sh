#!/usr/bin/env bash
# Fails when a C++ source of the repository is not formatted by the project's .clang-format.
# Usage: tools/check-format.sh   (tools/check-format.sh --fix formats in place)
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h' 2>/dev/null || find src tests bench fuzz tools resources -name '*.cpp' -o -name '*.h')
if [ "${1:-}" = "--fix" ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
clang-format --dry-run --Werror "${files[@]}"
