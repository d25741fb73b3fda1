#!/usr/bin/env bash
# Regenerates the fuzz targets' seed corpora, into corpus/<target>/:
#   word_list   the typist word-list fixtures and the start of the shipped list
#   typed_keys  small word lists, each followed by a NUL byte and a key stream
#               (a key byte queues a key, a 0 byte runs a frame)
#   replay      polar's won route as a replay file, cut short, with a key
#               changed, and with its header's time edited
#   mp3         short MP3s of each MPEG version, mono and stereo, with and
#               without tags, a cut one and a text file
#   records     typist's player files, NUL between them: results.tsv, keys.tsv,
#               pace.txt, words_mode.txt, ordinary and at the numbers' edges
#   level_file  polar's shipped level, the same on one line, cut short, and
#               a map with no layers
#   polar_records  polar's results.tsv, NUL, settings.txt: ordinary, at the
#               numbers' edges, cut short, another program's file
# Deterministic: the same tools give the same files. Needs sox and lame.
# The fuzzers add what they find to their own working copy, not here.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
corpus=$here/corpus
rm -rf "$corpus"
mkdir -p "$corpus/word_list" "$corpus/typed_keys" "$corpus/mp3" "$corpus/records" \
    "$corpus/level_file" "$corpus/polar_records" "$corpus/replay"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# --- word lists
cp "$repo"/tests/fixtures/typist/* "$corpus/word_list/"
head -n 40 "$repo/data/words" >"$corpus/word_list/shipped_start"
printf 'caf\xc3\xa9\n\x00nul\nword\n' >"$corpus/word_list/bytes"

# --- typed keys: LIST, NUL, then keys (each followed by a frame unless told)
keys_seed() {
    local name=$1 list=$2 stream=$3
    { printf '%b' "$list"; printf '\0'; printf '%b' "$stream"; } >"$corpus/typed_keys/$name"
}
# the word typed key by key, one key a frame
keys_seed one_word 'zindle\n' 'Z\0I\0N\0D\0L\0E\0'
# the whole word queued at once, then frames take it a key at a time
keys_seed queued 'zindle\n' 'ZINDLE\0\0\0\0\0\0'
# wrong keys, keys outside the typed range, then the word
keys_seed wrong_keys 'snow\n' 'X\0~\0\x7f\0\x01\0SNOW\0\0\0\0'
# a word with a carriage return before its line feed
keys_seed crlf 'snow\r\nrain\r\n' 'SNOW\0\0\0\0\r\0\0RAIN\0\0\0\0\0'
# a blank line scores without typing
keys_seed blank '\nlamp\n' '\0\0\0LAMP\0\0\0\0'
# more keys than the queue holds
keys_seed overflow 'abc\n' "$(printf 'ABC%.0s' $(seq 1 30))\\0\\0\\0\\0"
# frames without keys until the word escapes on the left
keys_seed escape 'window\n' "$(printf '\\0%.0s' $(seq 1 60))WINDOW\\0\\0\\0"
# no list: the built-in words
keys_seed builtin '' 'SNOW\0\0\0\0\0'

# --- records: RESULTS, NUL, KEYS, NUL, PACE, NUL, WORDS MODE
records_seed() {
    local name=$1 results=$2 keys=$3 pace=$4 mode=$5
    { printf '%b' "$results"; printf '\0'; printf '%b' "$keys"; printf '\0'
      printf '%b' "$pace"; printf '\0'; printf '%b' "$mode"; } >"$corpus/records/$name"
}
results_header='date\tpace\tstep\tseconds\twords\tescaped\tcharacters\twrong\twpm\taccuracy'
keys_header='character\tright\twrong\ttimed\tmilliseconds'
records_seed ordinary \
    "$results_header\tmode\n2027-01-04 01:00:00\tLearner\t4\t60\t10\t2\t50\t1\t10\t98\tAll\n" \
    "$keys_header\nU+0071\t10\t2\t8\t2400\nU+0020\t5\t0\t4\t800\n" 'Fast\n' 'Weak keys\n'
records_seed old_header \
    "$results_header\n2027-01-04 01:00:00\tZindle\t25\t6\t1\t0\t5\t0\t10\t100\n" \
    "$keys_header\r\nU+0436\t1\t0\t0\t0\r\n" 'learner\r\n' 'ALL'
records_seed extremes \
    "$results_header\tmode\nd\tCustom\t800\t1000000000000\t0\t0\t0\t0\t2147483647\t100\tWeak keys\nd\tp\t4\t-1\t2147483648\t0\t0\t0\t9223372036854775808\t0\tAll\n" \
    "$keys_header\nU+0071\t999999999999999999\t999999999999999999\t999999999999999999\t999999999999999999\nU+0077\t9999999999999999999\t0\t0\t0\nU+10FFFF\t0\t1\t0\t0\n" \
    '2147483648\n' '-1\n'
records_seed cut_short \
    "$results_header\tmode\n2027-01-04\tLearner\t4\t60" "$keys_header\nU+0071\t3" '' ''

# --- polar's records: RESULTS, NUL, SETTINGS
polar_seed() {
    { printf '%b' "$2"; printf '\0'; printf '%b' "$3"; } >"$corpus/polar_records/$1"
}
polar_header='date\toutcome\tseconds\talarms\tlives_lost\tfish_left'
polar_seed ordinary "$polar_header\n2026-12-15 21:00:00\twon\t222.4\t2\t1\t3\n" \
    'volume=70\nmute=0\n'
polar_seed extremes \
    "$polar_header\nd\twon\t429496730.0\t0\t0\t0\nd\twon\t214748363.9\t2147483648\t0\t0\nd\tquit\t1000000000000.0\t-1\t9223372036854775808\t0\n" \
    'volume=9999999999999999999\nmute=1\ncolour=blue\n'
polar_seed cut_short "$polar_header\r\nd\tout of fish\t10.9\t12\t0\t0\r\nd\twon\t5" 'volume=3'
polar_seed not_ours 'shopping list\nmilk\teggs\n' '# a note\nVolume=60\n'

# --- MP3s
sox -D -n -r 44100 -c 1 -b 16 "$work/m44.wav" synth 0.06 sine 440 vol 0.5
sox -D -n -r 22050 -c 2 -b 16 "$work/s22.wav" synth 0.06 sine 880 vol 0.5
sox -D -n -r 8000 -c 1 -b 16 "$work/m8.wav" synth 0.1 sine 300 vol 0.5
lame --quiet -b 32 --noreplaygain -t "$work/m44.wav" "$corpus/mp3/mpeg1_mono.mp3"
lame --quiet -b 32 --noreplaygain "$work/s22.wav" "$corpus/mp3/mpeg2_stereo_info.mp3"
lame --quiet -b 8 --noreplaygain -t "$work/m8.wav" "$corpus/mp3/mpeg25_mono.mp3"
lame --quiet -b 32 --noreplaygain -t --id3v2-only --tt seed --ta polar \
    "$work/m44.wav" "$corpus/mp3/id3v2.mp3"
lame --quiet -b 32 --noreplaygain -t --id3v1-only --tt seed "$work/m44.wav" "$corpus/mp3/id3v1.mp3"
head -c 300 "$corpus/mp3/mpeg1_mono.mp3" >"$corpus/mp3/cut.mp3"
printf 'This is not an MP3 file.\n' >"$corpus/mp3/text.mp3"

# --- level files
cp "$repo/data/levels/01_ice_map.tmj" "$corpus/level_file/shipped.tmj"
tr -d '\n ' <"$repo/data/levels/01_ice_map.tmj" >"$corpus/level_file/one_line.tmj"
head -c 2000 "$repo/data/levels/01_ice_map.tmj" >"$corpus/level_file/cut.tmj"
printf '{"type": "map", "width": 40, "height": 23, "tilewidth": 32, "tileheight": 32}\n' \
    >"$corpus/level_file/no_layers.tmj"

# --- replays
won=$repo/tests/fixtures/polar/replays/won_route.replay
cp "$won" "$corpus/replay/won"
head -c 300 "$won" >"$corpus/replay/cut"
sed '2s/R/L/' "$won" >"$corpus/replay/key_changed"
sed -E '1s/; ticks [0-9]+$/; ticks 1/' "$won" >"$corpus/replay/header_time"
