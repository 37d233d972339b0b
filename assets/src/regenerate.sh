#!/usr/bin/env bash
# Remakes every picture, sound and icon of assets/ (the game's and the
# uninstaller's) from the scripts beside this file, then checks the board
# picture against the game's layout.
# Needs Debian's python3-numpy and python3-pil (run with /usr/bin/python3).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
PY=/usr/bin/python3
"$PY" -c 'import numpy, PIL' 2>/dev/null ||
  { echo "needs: apt-get install python3-numpy python3-pil" >&2; exit 1; }
"$PY" make_pictures.py
"$PY" make_sounds.py
"$PY" make_icons.py
"$PY" make_dialog_pictures.py
"$PY" make_removix_pictures.py
"$PY" check_geometry.py
