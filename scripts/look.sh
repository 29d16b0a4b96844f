#!/bin/sh
# The contact sheets for a reviewer: every window the skins describe, painted
# off-screen in Chinese and in English on a 1920x1080 and a 1366x768 screen,
# and the main frame's caption in each of its looks (idle, hover, pressed,
# disabled, logged in), labelled, one picture per language and screen:
# <build>/look-zh_CN-1920x1080.png and so on. It fails, once the sheets are
# made, when a text does not fit its control; the texts are listed.
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
cmake -S "$root" -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target look-windows test-app-frame
look="$build/look"
rm -rf "$look"
mkdir -p "$look"
fits=0
"$build/tests/look-windows" "$look" || fits=$?
# The caption's captures are the caption test's own output.
(cd "$build" && ctest -R '^app-frame\.CaptionLookTest\.' --output-on-failure >/dev/null)

# Columns of pictures, each under its name, on a light grey sheet; a column ends before the sheet grows past
# what the renderer can draw.
png_size() {  # width and height from the PNG header
  od -An -tu1 -j16 -N8 "$1" | awk '{ print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }'
}
tallest_sheet=30000
for folder in "$look"/*/; do
  name=$(basename "$folder")
  cp "$build"/tests/output/app-frame/caption_*.png "$folder"
  body=""
  left=10
  top=10
  widest=0
  height=0
  for png in "$folder"caption_*.png $(ls "$folder"*.png | grep -v '/caption_'); do
    set -- $(png_size "$png")
    if [ "$top" -gt 10 ] && [ $((top + 22 + $2 + 16)) -gt "$tallest_sheet" ]; then
      left=$((left + widest + 20))
      top=10
      widest=0
    fi
    label=$(basename "$png" .png)
    body="$body<text x=\"$left\" y=\"$((top + 14))\" font-family=\"DejaVu Sans\" font-size=\"14\" fill=\"#1E1E1E\">$label ($1 x $2)</text>"
    body="$body<image x=\"$left\" y=\"$((top + 22))\" width=\"$1\" height=\"$2\" href=\"$(basename "$png")\"/>"
    top=$((top + 22 + $2 + 16))
    [ "$1" -gt "$widest" ] && widest=$1
    [ "$top" -gt "$height" ] && height=$top
  done
  width=$((left + widest + 10))
  printf '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d"><rect width="100%%" height="100%%" fill="#EEF1F5"/>%s</svg>\n' \
    "$width" "$height" "$body" > "$folder/sheet.svg"
  (cd "$folder" && rsvg-convert --output "$build/look-$name.png" sheet.svg)
  echo "$build/look-$name.png"
done
exit "$fits"
