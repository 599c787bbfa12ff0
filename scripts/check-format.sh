#!/usr/bin/env bash
# Refuses C++ files that clang-format would change (.clang-format at the root).
set -euo pipefail
cd "$(dirname "$0")/.."

if ! git ls-files '*.h' '*.cpp' | xargs -r clang-format --dry-run --Werror 2>/tmp/skyvora-format.log; then
    grep 'error:' /tmp/skyvora-format.log | cut -d: -f1 | sort -u | sed 's/^/not formatted: /' >&2
    echo "run: git ls-files '*.h' '*.cpp' | xargs clang-format -i" >&2
    exit 1
fi
