#!/usr/bin/env bash
# Draws the Color pane's adjustment pictures (resources/color/) with ImageMagick: the preview
# still life of sweets, the colour wheel, the six direction arrows and the blank picture.
# The pictures are committed; run this only to draw them anew.
set -euo pipefail
out="${1:-$(dirname "$0")/../../resources/color}"
font=DejaVu-Sans

# Jelly beans: glossy ellipses of many colours on a warm table, each with a highlight.
beans=()
colors=(crimson orange gold limegreen deepskyblue royalblue purple hotpink tomato yellowgreen
        turquoise orchid chocolate white black salmon khaki seagreen darkorange mediumvioletred)
i=0
for y in 30 70 110 150 190 230; do
  for x in 25 65 105 145 185 225; do
    c=${colors[$(( (i * 7 + y / 10) % ${#colors[@]} ))]}
    dx=$(( (i * 13) % 11 - 5 )); dy=$(( (i * 17) % 9 - 4 )); a=$(( (i * 37) % 180 ))
    cx=$((x + dx)); cy=$((y + dy))
    beans+=(-fill "$c" -draw "translate $cx,$cy rotate $a ellipse 0,0 17,11 0,360")
    beans+=(-fill 'rgba(255,255,255,0.55)' -draw "translate $cx,$cy rotate $a ellipse -6,-4 6,3 0,360")
    i=$((i + 1))
  done
done
convert -size 256x256 gradient:'#f6e7cf'-'#d9b98f' "${beans[@]}" -blur 0x0.6 -quality 92 "$out/jellybeans.jpg"

# The colour wheel: hue round the circle, saturation out from the centre, clear outside.
convert -size 96x96 xc: -colorspace HSB \
  -channel R -fx '(atan2(j-47.5,i-47.5)/pi+1)/2' \
  -channel G -fx 'min(1,hypot(i-47.5,j-47.5)/46)' \
  -channel B -fx '1' +channel -colorspace sRGB \
  \( -size 96x96 xc:black -fill white -draw 'circle 47.5,47.5 47.5,1.5' \) \
  -alpha off -compose copy_opacity -composite "$out/lab_a.png"

arrow() {  # name glyph colour
  convert -size 24x24 xc:none -font "$font" -pointsize 20 -fill "$3" -gravity center -annotate 0 "$2" "$out/$1.png"
}
arrow hueanticlockwise '↺' '#7a2cc0'
arrow hueclockwise '↻' '#7a2cc0'
arrow saturationup '▲' '#d2461e'
arrow saturationdown '▼' '#d2461e'
arrow brightnessup '▲' '#c08a00'
arrow brightnessdown '▼' '#505050'
convert -size 24x24 xc:none "$out/transparent.png"
