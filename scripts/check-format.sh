#!/bin/sh
# Checks that every C++ source of the repository reads as .clang-format lays it out.
# Prints the files that differ (and how to mend them) and exits 1 when there is one.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
format=${CLANG_FORMAT:-clang-format}
files=$(git ls-files '*.cpp' '*.h' 2>/dev/null || find platform engine game frontend player tools bench tests -name '*.cpp' -o -name '*.h')
differ=$(printf '%s\n' $files | xargs -r -P "$(nproc 2>/dev/null || echo 4)" -n 40 "$format" --dry-run 2>&1 |
    sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: warning: code should be clang-formatted.*/\1/p' | LC_ALL=C sort -u)
if [ -n "$differ" ]; then
    printf '%s\n' "$differ"
    echo "check-format: the files above differ from .clang-format; mend them with: $format -i <file>" >&2
    exit 1
fi
