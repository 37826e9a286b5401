#!/usr/bin/env bash
# Draws Lorvane's own artwork with ImageMagick and writes it into app/window:
#   Image1.jpg   the main window's 647 x 434 background (96 DPI, so that it
#                covers 9705 x 6510 twips)
#   Lorvane.ico  the 32 x 32, 24-bit icon of the window and the program file
# Run it again after changing the drawing; commit both outputs.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
out=$here/app/window
font=/usr/share/fonts/truetype/wqy/wqy-microhei.ttc
[ -f "$font" ] || { echo "make_artwork: needs fonts-wqy-microhei ($font)" >&2; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Background: a blue banner with the name over the upper half; the lower half,
# where the status line, the path fields and the buttons sit, stays pale so
# that the labels drawn over it read well.
convert -size 647x200 gradient:'#1d4f86-#3f86c6' \
  -fill '#ffffff22' -stroke none -draw 'circle 560,40 660,120' -draw 'circle 610,170 700,230' \
  -fill '#ffffff18' -draw 'circle 60,190 140,260' \
  -fill '#f2a93b' -draw 'rectangle 40,112 120,116' \
  -font "$font" -fill white -pointsize 46 -annotate +38+96 'Lorvane' \
  -pointsize 18 -fill '#e3eef9' -annotate +40+150 '中文词条  →  拼音输入法用户词库' \
  -pointsize 14 -fill '#c4dbf0' -annotate +40+178 '中国  →  中国 zhong guo' \
  "$tmp/banner.png"
convert -size 647x234 gradient:'#eef3f8-#dfe8f1' "$tmp/lower.png"
convert "$tmp/banner.png" "$tmp/lower.png" -append \
  -strip -units PixelsPerInch -density 96 -quality 92 -sampling-factor 4:2:0 \
  "$out/Image1.jpg"

# Icon: a white page with three pinyin-blue lines on the banner's blue, and
# an amber corner; written as raw RGB and packed into a 24-bit ICO.
convert -size 32x32 xc:'#1d4f86' \
  -fill white -stroke none -draw 'roundrectangle 6,4 25,27 2,2' \
  -fill '#3f86c6' -draw 'rectangle 9,9 22,10' -draw 'rectangle 9,14 22,15' -draw 'rectangle 9,19 18,20' \
  -fill '#f2a93b' -draw 'polygon 19,27 25,21 25,27' \
  -depth 8 "rgb:$tmp/icon.rgb"
python3 "$here/tools/rgb_to_ico.py" "$tmp/icon.rgb" 32 "$out/Lorvane.ico"
echo "make_artwork: wrote $out/Image1.jpg and $out/Lorvane.ico"
