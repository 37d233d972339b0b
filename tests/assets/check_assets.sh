#!/usr/bin/env bash
# The built Assets folder holds every picture and sound the game loads, current
# with the sources, each one well-formed (see check_assets.py).
. "$(dirname "$0")/../e2e/lib.sh"

python3 "$(dirname "$0")/check_assets.py" "$BIN/Assets" "$SRC/assets/Assets" || fail "assets check"
finish
