#!/bin/sh
# The library's dynamic symbol table defines its two entries and nothing else.
set -eu
exports=$(nm -D --defined-only "$1" | awk '{print $NF}' | sort | tr '\n' ' ')
if [ "$exports" != "CheckBrastel CreateBrastel " ]; then
    echo "unexpected exports: $exports"
    exit 1
fi
