#!/usr/bin/env bash
# Takes the README's pictures anew, by playing the game through the driver.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/build.sh release frostmere-drive
shots=$(mktemp -d)
trap 'rm -rf "$shots"' EXIT

build/frostmere-drive --no-adverts >"$shots/answers" <<PLAY
until screen LangBg
tap Daily_Gift.c1
tap Daily_Gift.btnClose
tap Titlecontinue
wait 1000
shot $shots/title.png
tap start_mc
tap case1
tap Story.closeBtn
shot $shots/chapters.png
tap a1
until scene zoom7
tap nxt
tap nxt
tap nxt
tap clsbtn2
until visible inst_pan1
tap close_btn
tap btclose
tap nobtn
tap zoom1
tap mc1
until scene main2
tap btclose
wait 1500
shot $shots/room.png
tap zoom2
tap obj2
wait 1000
tap downbtn
tap zoom4
shot $shots/lock.png
PLAY
if grep '"ok":false' "$shots/answers"; then exit 1; fi

mkdir -p docs/pictures
for shot in "$shots"/*.png; do
  cwebp -quiet -q 80 -resize 960 540 "$shot" -o "docs/pictures/$(basename "$shot" .png).webp"
done
