#!/bin/sh
# Fails naming every C++ file that its .clang-format would change (tools/check-format.sh --fix
# formats them instead). Skipped, saying so, without clang-format.
set -eu
cd "$(dirname "$0")/.."
if ! command -v clang-format >/dev/null 2>&1; then
  echo "check-format: SKIPPED: clang-format is missing (tools/setup.sh installs it)"
  exit 0
fi
files=$(git ls-files '*.cpp' '*.h' 2>/dev/null || find app bench packages platform tests -name '*.cpp' -o -name '*.h')
if [ "${1:-}" = "--fix" ]; then
  # shellcheck disable=SC2086  # one file a word
  clang-format -i $files
  exit 0
fi
bad=""
for f in $files; do
  clang-format --dry-run --Werror "$f" >/dev/null 2>&1 || bad="$bad $f"
done
if [ -n "$bad" ]; then
  echo "check-format: not formatted (tools/check-format.sh --fix):$bad" >&2
  exit 1
fi
echo "check-format: every C++ file is formatted"
