#!/usr/bin/env bash
# Fuzzes the readers of outside input with libFuzzer, under ASan and UBSan, side by side.
# Usage: run.sh [SECONDS [READER...]], every reader by default. What finds a fault is left in
# build/fuzz/: make a test of it.
set -euo pipefail
cd "$(dirname "$0")/../.."

readonly seconds=${1:-600} out=build/fuzz
# A reader named here needs a function of that name in readers.h or package_readers.h, and its
# seeds below.
readonly all=(storedFile builtRecord packageJson feed cloudContent referrer serverTime packageZip
  picture sound)
readers=("${@:2}")
((${#readers[@]} > 0)) || readers=("${all[@]}")
readonly sources=(tools/fuzz/{readers,value_maker,package_readers,shaped_media}.cpp platform/formats/*.cpp
  platform/base/*.cpp platform/stage/*.cpp platform/net/link_opener.cpp platform/package/*.cpp
  core/{main_record,record_file,spare_fields,package_limits,write_pace}.cpp
  services/invite_id.cpp economy/server_time.cpp
  platform/render/{decoder,jpeg_markers,bitmap,mapped_blend}.cpp platform/desktop/vorbis_decoder.cpp)
readonly libraries=(libzip libsodium libwebp libturbojpeg cairo vorbisfile pugixml)
read -ra cflags <<<"$(pkg-config --cflags "${libraries[@]}")"
read -ra libs <<<"$(pkg-config --libs "${libraries[@]}")"
readonly compile=(clang++ -std=c++20 -O1 -g -I. '-fsanitize=fuzzer,address,undefined'
  -fno-sanitize-recover=all "${cflags[@]}")

mkdir -p $out/objects "${all[@]/#/$out/corpus/}"
printf '%s\n' "${sources[@]}" |
  xargs -P 8 -I{} sh -c '"$@" -c {} -o "$0/$(basename {}).o"' $out/objects "${compile[@]}"

printf '\n\v\1\33GameEnterOnce\3\11ssst\4\1\23StarArray\11\5\1\6\1\4\3\13Game1\n\1\13saved\6\10\1\1' \
  >$out/corpus/storedFile/seed
head -c 64 /dev/zero >$out/corpus/builtRecord/seed
cp assets/*/symbols/*.json $out/corpus/packageJson/ 2>/dev/null || true
find tools/site/files -name '*.xml' -exec cp {} $out/corpus/feed \;
echo '{"tcoin":0,"ssst":2,"StarArray":["",3.5],"completed":{"Game1":true}}' >$out/corpus/cloudContent/seed
printf 'QJX_0123abcd' >$out/corpus/referrer/seed
printf '1766577600\n' >$out/corpus/serverTime/seed
# A package's zip is its file without the signature that ends it; a few of its entries are enough.
rm -rf $out/unpacked
for package in build/packages/*.pak; do
  head -c -64 "$package" >$out/whole.zip
  rm -f "$out/corpus/packageZip/$(basename "$package")"
  zip -qU $out/whole.zip index.json texts/english.json --out "$out/corpus/packageZip/$(basename "$package")"
  unzip -qo $out/whole.zip 'pictures/*' 'sounds/*' -d $out/unpacked 2>/dev/null || true
done
rm $out/whole.zip
# The smallest of each kind: baked JPEGs are larger, and most have a grey JPEG of alpha after them.
smallest() { find $out/unpacked -name "$1" -printf '%s %p\n' | sort -n | awk -v n="$2" 'NR <= n { print $2 }'; }
# Pictures and sounds follow the bytes that shape them; none leaves them as they are.
shaped() { while read -r file; do head -c 8 /dev/zero | cat - "$file" >"$1/$(basename "$file")"; done; }
smallest '*.webp' 100 | shaped $out/corpus/picture
smallest '*.jpg' 2 | shaped $out/corpus/picture
smallest '*.ogg' 5 | shaped $out/corpus/sound

for reader in "${readers[@]}"; do
  (
    "${compile[@]}" -DFM_READER="$reader" tools/fuzz/entry.cpp $out/objects/*.o "${libs[@]}" \
      -o "$out/$reader"
    "$out/$reader" -max_total_time="$seconds" -timeout=20 -artifact_prefix="$out/$reader-" \
      "$out/corpus/$reader" 2>"$out/$reader.log"
  ) &
  jobs+=($!)
done
status=0
for i in "${!readers[@]}"; do
  wait "${jobs[i]}" || status=1
  echo "${readers[i]}: $(tail -n 1 "$out/${readers[i]}.log")"
done
exit $status
