#!/usr/bin/env bash
# Bakes a tune (.abc) or an effect recipe (.sox) into Ogg Vorbis; docs/assets.md describes both.
# Usage: bake_sound.sh SOURCE OUT.ogg
set -euo pipefail
set -f # Effect chains are split into words, never expanded as file names.
export LC_ALL=C
unset SOX_OPTS

readonly RATE=44100
readonly SOUNDFONT=/usr/share/sounds/sf3/MuseScore_General_Lite.sf3
readonly NUMBER='[0-9]+(\.[0-9]+)?'
# Everything before the last step stays this far down, since sox clips between effects.
readonly HEADROOM_DB=-20

if (($# != 2)); then
  echo "usage: ${0##*/} SOURCE OUT.ogg" >&2
  exit 2
fi
readonly source_file=$1 out_file=$2
work=$(mktemp -d)
trap 'rm -rf "$work" "$out_file.$$"' EXIT

place=$source_file # What an error is blamed on: the file, or one of its lines.
level='' length='' loop_bars='' rate=$RATE effects=()
layers=()

fail() {
  echo "$place: $*" >&2
  exit 1
}

# -R fixes the noise generator and the Ogg serial number, so equal sources give equal bytes.
run_sox() {
  sox -R -V2 "$@" 2>"$work/log" || fail "$(head -n 3 "$work/log")"
  if grep -q clipped "$work/log"; then fail "$(grep -m 1 clipped "$work/log")"; fi
}

read_setting() {
  local name=$1 value=$2 words
  case $name in
    level) [[ $value =~ ^-$NUMBER$ ]] && level=$value ;;
    length) [[ $value =~ ^$NUMBER$ ]] && length=$value ;;
    # A quiet tune with little above 10 kHz may be kept at half the rate: it decodes at less cost.
    rate) [[ $value =~ ^(22050|44100)$ ]] && rate=$value ;;
    effects) read -ra words <<<"$value" && effects+=("${words[@]}") ;;
    *) fail "unknown setting '$name'" ;;
  esac || fail "'$value' is not a valid $name"
}

# TIMES DB SYNTH [| EFFECTS]: one voice, struck at each of the comma-separated times.
add_layer() {
  local times gain chain synth shaping time
  read -r times gain chain <<<"$1"
  [[ $times =~ ^$NUMBER(,$NUMBER)*$ && $gain =~ ^(0|-$NUMBER)$ && -n $chain ]] ||
    fail "expected 'layer TIMES DB SYNTH | EFFECTS'"
  IFS='|' read -r synth shaping <<<"$chain"
  # shellcheck disable=SC2086
  run_sox -r $RATE -c 1 -n "$work/voice.wav" synth $synth gain $HEADROOM_DB $shaping
  for time in ${times//,/ }; do
    layers+=("$work/layer${#layers[@]}.wav")
    run_sox "$work/voice.wav" "${layers[-1]}" gain -n $HEADROOM_DB gain "$gain" pad "$time"
  done
}

render_recipe() {
  local number=0 name value
  while read -r name value || [[ -n $name ]]; do
    place=$source_file:$((++number))
    case $name in
      '' | '#'*) ;;
      layer) add_layer "$value" ;;
      *) read_setting "$name" "$value" ;;
    esac
  done <"$source_file"
  place=$source_file
  case ${#layers[@]} in
    0) fail "no layer" ;;
    1) mv "${layers[0]}" "$work/dry.wav" ;;
    *) run_sox -m "${layers[@]}" "$work/dry.wav" ;;
  esac
}

render_tune() {
  local number=0 mark name value
  while read -r mark name value || [[ -n $mark ]]; do
    place=$source_file:$((++number))
    [[ $mark == %bake ]] || continue
    if [[ $name == loop ]]; then
      [[ $value =~ ^[1-9][0-9]*$ ]] || fail "'$value' is not a number of bars"
      loop_bars=$value
    else
      read_setting "$name" "$value"
    fi
  done <"$source_file"
  place=$source_file
  # abc2midi reports success even for a short bar or voices of unequal length.
  if ! abc2midi "$source_file" -o "$work/tune.mid" >"$work/log" 2>&1 ||
    grep -qE 'Error|Warning' "$work/log" || [[ ! -s $work/tune.mid ]]; then
    fail "abc2midi: $(tail -n +2 "$work/log")"
  fi
  [[ -r $SOUNDFONT ]] || fail "$SOUNDFONT is missing; install musescore-general-soundfont-small"
  # An empty command file keeps the user's own fluidsynth settings out of the result.
  fluidsynth -niq -f /dev/null -R 0 -C 0 -g 0.2 -r $RATE -O s32 -o synth.dynamic-sample-loading=1 \
    -o synth.lock-memory=0 -F "$work/dry.wav" "$SOUNDFONT" "$work/tune.mid" >"$work/log" 2>&1 ||
    fail "fluidsynth: $(cat "$work/log")"
}

loop_samples() {
  awk -F '[:/= ]+' -v bars="$loop_bars" -v rate=$RATE '
    /^M:/ && $3 > 0 { bar = $2 / $3; meters++ }
    /^Q:/ && $4 > 0 { whole = 60 * $3 / ($2 * $4); tempos++ }
    END { if (meters != 1 || tempos != 1) exit 1; printf "%.0f", bars * bar * whole * rate }
  ' "$source_file" || fail "a loop needs one meter like M:3/4 and one tempo like Q:1/4=90"
}

# What rings on past the last bar is laid over the first, as it would sound on a repeat.
fold_loop() {
  local samples overhang
  samples=$(loop_samples)
  # The synthesizer runs on in silence, so the tune's length is where it was last heard.
  run_sox "$work/dry.wav" "$work/heard.wav" gain -n -1 reverse silence 1 1s -60d
  overhang=$(($(soxi -s "$work/heard.wav") - samples))
  ((overhang > -RATE && overhang < 4 * RATE)) || fail "the tune is not $loop_bars bars long"
  run_sox "$work/wet.wav" "$work/body.wav" trim 0 "${samples}s"
  run_sox "$work/wet.wav" "$work/tail.wav" trim "${samples}s"
  run_sox -m "$work/body.wav" "$work/tail.wav" "$work/cut.wav" trim 0 "${samples}s"
}

# A one-shot starts at once and ends at its stated length, or else where it has died away.
trim_one_shot() {
  local ending=(reverse silence 1 1s -52d fade t 0.02 reverse)
  if [[ -n $length ]]; then
    ending=(pad 0 "$length" fade h 0 "$length" "$(awk "BEGIN { print $length / 4 }")")
  fi
  run_sox "$work/wet.wav" "$work/cut.wav" gain -n -1 silence 1 1s -46d "${ending[@]}"
}

[[ -r $source_file ]] || fail "cannot be read"
case $source_file in
  *.abc) render_tune ;;
  *.sox) render_recipe ;;
  *) fail "neither a tune (.abc) nor a recipe (.sox)" ;;
esac
[[ -n $level ]] || fail "no level"
[[ -z $loop_bars || -z $length ]] || fail "a loop takes no length"

# The padding gives reverberation room to ring out.
run_sox "$work/dry.wav" "$work/wet.wav" gain -n $HEADROOM_DB pad 0 3 highpass 30 "${effects[@]}"
if [[ -n $loop_bars ]]; then fold_loop; else trim_one_shot; fi
run_sox "$work/cut.wav" -C 4 --comment '' "$work/out.ogg" gain -n "$level" rate "$rate"
(($(soxi -s "$work/out.ogg") > 0)) || fail "the result is silent"

# Renamed into place, so that an interrupted build never finds half a file.
mkdir -p "$(dirname "$out_file")"
cp "$work/out.ogg" "$out_file.$$"
mv "$out_file.$$" "$out_file"
