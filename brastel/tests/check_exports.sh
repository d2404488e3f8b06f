#!/bin/sh
# The library's dynamic symbol table defines the entries named after it
# (CheckBrastel and CreateBrastel by default) and nothing else.
set -eu
library=$1
shift
[ $# -gt 0 ] || set -- CheckBrastel CreateBrastel
expected=$(printf '%s\n' "$@" | sort | tr '\n' ' ')
exports=$(nm -D --defined-only "$library" | awk '{print $NF}' | sort | tr '\n' ' ')
if [ "$exports" != "$expected" ]; then
    echo "unexpected exports: $exports"
    exit 1
fi
