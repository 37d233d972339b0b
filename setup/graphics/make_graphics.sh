#!/usr/bin/env bash
# Makes the setup's two pictures from the game's own art (assets/): the side
# picture of the welcome and finish pages (164 x 314) and the picture at the
# right of the other pages' header (150 x 57), both 24-bit BMP as the
# installer wants them. The results are committed, so that building the setup
# needs no picture tools; run this again after the art changed (ImageMagick).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
art="$here/../../assets"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# The side picture: the game's background with its emblem and name.
convert "$art/Assets/background.png" -resize x314 -gravity center -crop 164x314+60+0 +repage \
  "$tmp/back.png"
convert "$art/dialogs/emblem.png" -resize 100x100 "$tmp/emblem.png"
convert "$tmp/back.png" \
  "$tmp/emblem.png" -gravity north -geometry +0+56 -composite \
  -font DejaVu-Sans-Bold -pointsize 22 -fill white -annotate +0+170 'Quarn' \
  -font DejaVu-Sans -pointsize 12 -fill '#C9D2FF' -annotate +0+202 'Velora' \
  -font DejaVu-Sans -pointsize 10 -fill '#9AA3D6' -gravity south -annotate +0+14 'Kestrin Software' \
  -alpha off -type TrueColor "BMP3:$here/wizard.bmp"

# The header picture: the emblem at the right on the header's white.
convert "$art/dialogs/emblem.png" -resize 48x48 "$tmp/small.png"
convert -size 150x57 xc:white "$tmp/small.png" -gravity east -geometry +6+0 -composite \
  -alpha off -type TrueColor "BMP3:$here/header.bmp"
