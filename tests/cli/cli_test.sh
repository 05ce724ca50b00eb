#!/usr/bin/env bash
# Command-line behaviour of tavlin: renders, preset and state commands, and the rule that
# bad input prints one line on stderr, exits with status 2 and leaves no output file.
# Usage: cli_test.sh TAVLIN SCRATCH_FOLDER
set -uo pipefail
tavlin="$1"
scratch="$2/cli"
rm -rf "$scratch" && mkdir -p "$scratch"
export HOME="$scratch/home"   # keeps user presets of the machine out of the listing
failures=0

# User presets whose names are numbers: a name wins over a list index.
user_presets="$HOME/.config/TavlinV2/Presets"
mkdir -p "$user_presets"
echo '<PRESET name="808" category="Bass" cutoff="300.0" waveType="3"/>' >"$user_presets/808.xml"
echo '<PRESET name="16" category="Lead" cutoff="5000.0" waveType="1"/>' >"$user_presets/16.xml"
# Another presets folder, and a bank of the factory presets, read in place.
mkdir -p "$scratch/other-presets"
echo '<PRESET name="Deep" category="Bass" cutoff="300.0" waveType="3"/>' >"$scratch/other-presets/Deep.xml"
"$tavlin" presets export --factory "$scratch/bank.bwpresetbank" >/dev/null
user16=$("$tavlin" presets list | awk -F'\t' '$2 == "16" && $4 == "User" { print $1 }')
drone=$("$tavlin" presets list | awk -F'\t' '$3 == "Drone" { print $2; exit }')
# A factory preset exported by name; a preset with blank category imported into a store of its own.
"$tavlin" presets export --preset "Solar Lead" "$scratch/solar.xml" >/dev/null
echo '<PRESET name="Imported Tone" category="" cutoff="1200.0" waveType="1"/>' >"$scratch/imported.xml"
echo '<PRESETBANK><OTHER/></PRESETBANK>' >"$scratch/no-presets.bwpresetbank"
echo 'no xml' >"$scratch/junk.xml"
mkdir -p "$scratch/import-dir" "$scratch/empty-presets"
"$tavlin" --presets-dir "$scratch/import-dir" presets import "$scratch/imported.xml" >/dev/null

pass() { echo "  ok    $1"; }
fail() { echo "  FAIL  $1"; failures=$((failures + 1)); }

expect_bad_input() {
    local what="$1"; shift
    local out="$scratch/bad.out"
    rm -f "$out"
    timeout 60 "$tavlin" "$@" >/dev/null 2>"$scratch/stderr"
    local status=$?
    local lines
    lines=$(wc -l <"$scratch/stderr")
    if [ "$status" -eq 2 ] && [ "$lines" -eq 1 ] && [ ! -e "$out" ]; then pass "$what"
    else fail "$what (status $status, $lines stderr lines, output exists: $([ -e "$out" ] && echo yes || echo no))"; fi
}

bad="$scratch/bad.out"
expect_bad_input "unknown option"             render --note 60 --bogus 1 -o "$bad"
expect_bad_input "unknown setting"            render --note 60 --set nosuch=1 -o "$bad"
expect_bad_input "unparsable value"           render --note 60 --set cutoff=abc -o "$bad"
expect_bad_input "non-finite value"           render --note 60 --set cutoff=inf -o "$bad"
expect_bad_input "note above 127"             render --note 128 -o "$bad"
expect_bad_input "velocity above 127"         render --note 60:200 -o "$bad"
expect_bad_input "negative note"              render --note -1 -o "$bad"
expect_bad_input "zero sample rate"           render --note 60 --sample-rate 0 -o "$bad"
expect_bad_input "sample rate below 1 Hz"     render --note 60 --sample-rate 0.5 -o "$bad"
expect_bad_input "sample rate not whole Hz"   render --note 60 --sample-rate 44100.5 -o "$bad"
expect_bad_input "absurd sample rate"         render --note 60 --sample-rate 1e9 -o "$bad"
expect_bad_input "render too long for a WAV"  render --note 60 --seconds 100000 -o "$bad"
expect_bad_input "negative block size"        render --note 60 --block-size -5 -o "$bad"
expect_bad_input "unreadable MIDI file"       render --midi "$scratch/missing.mid" -o "$bad"
expect_bad_input "unwritable output"          render --note 60 -o "$scratch/no/such/folder/out.wav"
expect_bad_input "unknown preset"             render --preset "No Such Preset" --note 60 -o "$bad"
expect_bad_input "unreadable state file"      render --state "$scratch/missing.state" --note 60 -o "$bad"
expect_bad_input "unknown command"            frobnicate
expect_bad_input "state save without output"  state save --preset 0
expect_bad_input "snapshot size without x"    snapshot --size 1328 -o "$bad"
expect_bad_input "snapshot size zero"         snapshot --size 0x792 -o "$bad"
expect_bad_input "snapshot without output"    snapshot --size 800x600
expect_bad_input "snapshot after negative"    snapshot --play 60 --after -1 -o "$bad"
expect_bad_input "snapshot played note 128"   snapshot --play 128 -o "$bad"
expect_bad_input "snapshot unknown overlay"   snapshot --overlay menu -o "$bad"
expect_bad_input "snapshot unknown tab"       snapshot --overlay browser --browser-tab Brass -o "$bad"
expect_bad_input "snapshot mouse without y"   snapshot --mouse 400 -o "$bad"
expect_bad_input "snapshot mouse not numbers" snapshot --mouse 4x,5 -o "$bad"
expect_bad_input "snapshot glow phase above a turn" snapshot --glow-phase 7 -o "$bad"
expect_bad_input "snapshot glow phase not a number" snapshot --glow-phase abc -o "$bad"

# A MIDI file whose second event comes after the longest delta time a file can hold.
printf 'MThd\x00\x00\x00\x06\x00\x00\x00\x01\x00\x60MTrk\x00\x00\x00\x0f\x00\x90\x3c\x64\xff\xff\xff\x7f\x80\x3c\x40\x00\xff\x2f\x00' >"$scratch/far.mid"

# Messages and exit status, one case per row: what | status | stream | pattern it must show | arguments.
# The arguments are split by the shell; $bad, $scratch and $tavlin are expanded.
expect_message() {
    local what="$1" status="$2" stream="$3" pattern="$4" arguments="$5" got
    eval "set -- $arguments"
    "$tavlin" "$@" >"$scratch/stdout" 2>"$scratch/stderr"
    got=$?
    if [ "$got" -eq "$status" ] && grep -qE -- "$pattern" "$scratch/std$stream" && [ ! -e "$bad" ]; then pass "$what"
    else fail "$what (status $got, std$stream: $(head -c 200 "$scratch/std$stream"))"; fi
}
while IFS='|' read -r what status stream pattern arguments; do
    [ -n "$what" ] && expect_message "$what" "$status" "$stream" "$pattern" "$arguments"
done <<'CASES'
help on stdout, status 0|0|out|^Usage:|--help
a command's help on stdout, status 0|0|out|^tavlin render |render --help
help after other options|0|out|^tavlin snapshot |snapshot --size 10x10 --help
version|0|out|^tavlin [0-9]+[.][0-9]+[.][0-9]+$|--version
bare tavlin: short usage on stderr, status 2|2|err|^usage: tavlin .*render|
unknown command: suggestion and usage|2|err|did you mean 'render'.*usage: tavlin|rendr
render without notes says --note or --midi|2|err|--note.*--midi|render -o "$bad"
mistyped setting suggests the setting|2|err|did you mean 'cutoff'|render --note 60 --set cutof=500 -o "$bad"
mistyped option suggests the option|2|err|did you mean '--channels'|render --note 60 --chanels 2 -o "$bad"
a user preset named by a number|0|out|^wrote|state save --preset 808 -o "$scratch/808.state"
a preset index past the list|2|err|no index 4294967296|render --preset 4294967296 --note 60 -o "$bad"
a negative preset index|2|err|no preset named '-1'|render --preset -1 --note 60 -o "$bad"
presets folder that is no folder|2|err|is no folder|--presets-dir "$scratch/no-such-folder" presets list
a bank of many presets needs a name|2|err|name one as FILE:NAME|render --preset-file "$scratch/bank.bwpresetbank" --note 60 -o "$bad"
a name not in the bank|2|err|no preset named 'Nope'|render --preset-file "$scratch/bank.bwpresetbank:Nope" --note 60 -o "$bad"
--preset and --preset-file together|2|err|not both|render --preset 0 --preset-file "$scratch/other-presets/Deep.xml" --note 60 -o "$bad"
unknown choice name lists the names|2|err|Sine, Sqr, Tri, Saw, Pulse|render --note 60 --set waveType=Sawtooth -o "$bad"
mistyped automated setting suggests the setting|2|err|did you mean 'cutoff'|render --note 60 --automate cutof=500@0.5 -o "$bad"
automation without a time|2|err|ID=VALUE@SECONDS|render --note 60 --automate cutoff=500 -o "$bad"
automation at a negative time|2|err|seconds from 0 up|render --note 60 --automate cutoff=500@-1 -o "$bad"
bits other than 16, 24 or 32|2|err|16, 24 or 32|render --note 60 --bits 8 -o "$bad"
clipping to 16 bits is reported with count and peak|0|err|warning: [0-9]+ samples beyond full scale.*peak 1[.]|render --note 60:100:0:0.3 --set gain=3 --set softClipEnabled=0 --bits 16 -o "$scratch/clipped.wav"
a change past a fixed length is reported|0|err|cutoff at 1 s is past the end|render --note 60 --seconds 0.5 --automate cutoff=500@1 -o "$scratch/short.wav"
export of one preset by name|0|out|wrote preset 'Solar Lead'|presets export --preset "Solar Lead" "$scratch/solar-bank.bwpresetbank"
export of an unknown preset|2|err|no preset named 'Nope'|presets export --preset Nope "$bad"
export of user presets when there are none|2|err|no user presets|--presets-dir "$scratch/empty-presets" presets export --user "$bad"
import of a bank without presets|2|err|could not be imported|--presets-dir "$scratch/empty-presets" presets import "$scratch/no-presets.bwpresetbank"
import of a file that is no preset|2|err|cannot import|--presets-dir "$scratch/empty-presets" presets import "$scratch/junk.xml"
a sample rate a WAV file cannot store|2|err|whole number of Hz from 8000 to 768000, not '0[.]5'|render --note 60 --sample-rate 0.5 -o "$bad"
a length a WAV file cannot store|2|err|render of 100000 s does not fit in a WAV file: at most [0-9]+ s|render --note 60 --seconds 100000 -o "$bad"
a MIDI file with a huge delta time|2|err|last note or change ends at [0-9.]+ s.*does not fit in a WAV file|render --midi "$scratch/far.mid" -o "$bad"
CASES

# Two MIDI files with one key played twice, the second note starting where the first ends
# (96 ticks, 0.5 s): the same-time note-on and note-off in both orders.
write_midi() { printf "$(echo "4d546864000000060000000100604d54726b00000014$2" | sed 's/\(..\)/\\x\1/g')" >"$1"; }
write_midi "$scratch/on-before-off.mid" 00903c6460903c6400803c4060803c4000ff2f00
write_midi "$scratch/off-before-on.mid" 00903c6460803c4000903c6460803c4000ff2f00

# Renders that must be the same sample for sample, one pair per row: what | first arguments | second arguments.
# Patches without noise, drift or random phases, so equal settings give equal files.
renders_alike() {
    local what="$1" first="$2" second="$3"
    eval "set -- $first"; "$tavlin" render "$@" -o "$scratch/alike-1.wav" >/dev/null 2>&1
    eval "set -- $second"; "$tavlin" render "$@" -o "$scratch/alike-2.wav" >/dev/null 2>&1
    if [ -s "$scratch/alike-1.wav" ] && cmp -s "$scratch/alike-1.wav" "$scratch/alike-2.wav"; then pass "$what"
    else fail "$what"; fi
    rm -f "$scratch/alike-1.wav" "$scratch/alike-2.wav"
}
while IFS='|' read -r what first second; do
    [ -n "$what" ] && renders_alike "$what" "$first" "$second"
done <<'CASES'
wave shape by name|--preset 0 --set waveType=Saw --note 60 --seconds 0.5|--preset 0 --set waveType=3 --note 60 --seconds 0.5
filter mode by name|--preset 0 --set filterMode=HP --note 48 --seconds 0.5|--preset 0 --set filterMode=2 --note 48 --seconds 0.5
LFO destinations by bit names|--preset 0 --set lfoDepth=1 --set lfoTarget=Pitch+Cutoff --note 60 --seconds 0.5|--preset 0 --set lfoDepth=1 --set lfoTarget=5 --note 60 --seconds 0.5
the user preset named 16 wins over index 16|--preset 16 --note 60 --seconds 0.3|--preset "$user16" --note 60 --seconds 0.3
notes meeting on one key, in either order|--preset 0 --note 60:100:0:1 --note 60:100:1:1 --seconds 2|--preset 0 --note 60:100:1:1 --note 60:100:0:1 --seconds 2
notes meeting within a rounding error|--preset 0 --note 60:100:0:0.30000000000000004 --note 60:100:0.3 --seconds 1|--preset 0 --note 60:100:0:0.3 --note 60:100:0.3 --seconds 1
a MIDI file's same-time note-on and note-off|--preset 0 --midi "$scratch/on-before-off.mid" --seconds 1.5|--preset 0 --midi "$scratch/off-before-on.mid" --seconds 1.5
a preset in a bank by name|--preset-file "$scratch/bank.bwpresetbank:Solar Lead" --note 60 --seconds 0.5|--preset "Solar Lead" --note 60 --seconds 0.5
a preset file, and another presets folder|--preset-file "$scratch/other-presets/Deep.xml" --note 48 --seconds 0.5|--presets-dir "$scratch/other-presets" --preset Deep --note 48 --seconds 0.5
a factory preset exported by name|--preset-file "$scratch/solar.xml" --note 60 --seconds 0.5|--preset "Solar Lead" --note 60 --seconds 0.5
an imported preset played by name|--presets-dir "$scratch/import-dir" --preset "Imported Tone" --note 60 --seconds 0.5|--preset-file "$scratch/imported.xml" --note 60 --seconds 0.5
an automated choice by name or number|--preset 0 --note 60 --automate waveType=Saw@0.3 --seconds 0.6|--preset 0 --note 60 --automate waveType=3@0.3 --seconds 0.6
CASES

[ "$(ls "$user_presets" | wc -l)" -eq 2 ] && pass "--preset-file copies nothing into the presets folder" \
    || fail "--preset-file copies nothing into the presets folder"

# tavlin settings lists every setting of the sound, the 47 host parameters marked as such.
"$tavlin" settings >"$scratch/settings.txt"
[ "$(grep -cE '^[a-z][A-Za-z0-9]+ ' "$scratch/settings.txt")" -eq 64 ] \
    && [ "$(grep -cE ' yes( |$)' "$scratch/settings.txt")" -eq 47 ] \
    && grep -qE '^waveType .*3 Saw' "$scratch/settings.txt" && grep -qE '^lfoTarget .*4 Cutoff' "$scratch/settings.txt" \
    && pass "settings lists 64 settings, 47 of them host parameters, with their value names" \
    || fail "settings lists 64 settings, 47 of them host parameters, with their value names"

mkfifo "$scratch/pipe.mid" "$scratch/pipe.state"
expect_bad_input "MIDI file that is a FIFO"   render --midi "$scratch/pipe.mid" -o "$bad"
expect_bad_input "state file that is a FIFO"  render --state "$scratch/pipe.state" --note 60 -o "$bad"

# A write that fails halfway (a file size limit, as on a full disk or over quota) exits
# with status 2 and leaves the previous file byte for byte, and no temporary file.
# With the file size signal left to the tool (SIGXFSZ) it still says why, in one line
# (read through a pipe: the limit holds for a file that takes stderr too).
expect_previous_file_kept() {
    local what="$1" limit_kb="$2" signal="$3"; shift 3
    local target="$scratch/kept/previous.out"
    rm -rf "$scratch/kept" && mkdir -p "$scratch/kept"
    head -c 5000 /dev/urandom >"$target"
    cp "$target" "$scratch/previous.copy"
    (
        [ "$signal" = trapped ] && trap '' XFSZ
        ulimit -f "$limit_kb"
        timeout 60 "$tavlin" "$@" -o "$target" 2>&1 >/dev/null
    ) | cat >"$scratch/stderr"
    local status=${PIPESTATUS[0]}
    if [ "$status" -eq 2 ] && cmp -s "$target" "$scratch/previous.copy" && [ "$(ls -A "$scratch/kept")" = "previous.out" ] \
        && [ "$(wc -l <"$scratch/stderr")" -eq 1 ] && grep -q "cannot write $target: File too large" "$scratch/stderr"
    then pass "$what"
    else fail "$what (status $status, previous file kept: $(cmp -s "$target" "$scratch/previous.copy" && echo yes || echo no), folder: $(ls -A "$scratch/kept" | tr '\n' ' '), stderr: $(head -c 200 "$scratch/stderr"))"; fi
}

expect_previous_file_kept "state save with no room on disk"              0   trapped state save --preset 16
expect_previous_file_kept "render cut short by the disk"                 100 trapped render --note 60 --seconds 1
expect_previous_file_kept "state save past the file size limit (signal)" 0   default state save --preset 16
expect_previous_file_kept "render past the file size limit (signal)"     100 default render --note 60 --seconds 1

# Outputs onto things that are no regular file, for every command that writes one: a
# device and a FIFO are written in place, a link's target is replaced through the link,
# the rest is refused with status 2 and one line. Each leaves the thing itself, the file
# beside it, and no temporary file.
targets="$scratch/targets"
rm -rf "$targets" && mkdir -p "$targets"
mknod "$targets/null" c 1 3 2>/dev/null || ln -s /dev/null "$targets/null"
mknod "$targets/full" c 1 7 2>/dev/null || ln -s /dev/full "$targets/full"
mkfifo "$targets/pipe"
mkdir -p "$targets/folder" && echo inside >"$targets/folder/inside"
ln -s "$targets/loop-b" "$targets/loop-a" && ln -s "$targets/loop-a" "$targets/loop-b"
python3 -c 'import socket, sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])' "$targets/socket"
echo neighbour >"$targets/neighbour"
expect_output_target() {
    local what="$1" target="$2" status="$3" pattern="$4" still="$5"; shift 5
    local path="$targets/$target" got reader=""
    echo old >"$targets/real"
    [ "$target" = link ] && { rm -f "$path"; ln -s real "$path"; }
    [ "$target" = pipe ] && { timeout 20 cat "$path" >"$scratch/from-pipe" & reader=$!; }
    timeout 60 "$tavlin" "$@" "$path" >/dev/null 2>"$scratch/stderr"
    got=$?
    [ -n "$reader" ] && { wait "$reader" || true; }
    local ok=1
    [ "$got" -eq "$status" ] || ok=0
    [ "$status" -eq 0 ] || { [ "$(wc -l <"$scratch/stderr")" -eq 1 ] && grep -q -- "$pattern" "$scratch/stderr"; } || ok=0
    eval "$still" || ok=0
    [ "$(cat "$targets/neighbour")" = neighbour ] || ok=0
    [ -z "$(ls -A "$targets" | grep '^\.tavlin-')" ] || ok=0
    if [ "$ok" -eq 1 ]; then pass "$what"
    else fail "$what (status $got, stderr: $(head -c 200 "$scratch/stderr"), left: $(ls -A "$targets" | tr '\n' ' '))"; fi
}
while IFS='|' read -r target status pattern still; do
    [ -z "$target" ] && continue
    for command in "state save --preset 0 -o" "render --note 60 --seconds 0.2 -o" "snapshot --size 40x30 -o" \
                   "presets export --preset 0"; do
        # shellcheck disable=SC2086
        expect_output_target "${command%% -*} into $target" "$target" "$status" "$pattern" "$still" $command
    done
done <<'CASES'
null|0||[ -c "$targets/null" ]
pipe|0||[ -p "$targets/pipe" ] && [ -s "$scratch/from-pipe" ]
link|0||[ -L "$targets/link" ] && [ -s "$targets/real" ] && ! echo old | cmp -s - "$targets/real"
folder|2|: it is a folder$|[ -d "$targets/folder" ] && [ -f "$targets/folder/inside" ]
socket|2|: it is a socket$|[ -S "$targets/socket" ]
loop-a|2|: it is a loop of symbolic links$|[ -L "$targets/loop-a" ] && [ -L "$targets/loop-b" ]
CASES

# A device that refuses the bytes is reported; standard output named as a file (here as
# /proc/self/fd/1, which is what /dev/stdout leads to) carries the output, the message
# then going to stderr.
expect_message_and() {
    local what="$1" status="$2" pattern="$3" still="$4"; shift 4
    "$tavlin" "$@" >"$scratch/stdout" 2>"$scratch/stderr"
    local got=$?
    if [ "$got" -eq "$status" ] && grep -qE -- "$pattern" "$scratch/stderr" && eval "$still"; then pass "$what"
    else fail "$what (status $got, stderr: $(head -c 300 "$scratch/stderr"))"; fi
}
expect_message_and "state save into a full device" 2 "cannot write $targets/full: No space left on device" \
    '[ -c "$targets/full" ]' state save --preset 0 -o "$targets/full"
"$tavlin" state save --preset 0 -o "$scratch/init.state" >/dev/null 2>&1
state_bytes=$(wc -c <"$scratch/init.state")
expect_message_and "state save to standard output by its path" 0 "^wrote $state_bytes bytes to /proc/self/fd/1" \
    'cmp -s "$scratch/stdout" "$scratch/init.state"' state save --preset 0 -o /proc/self/fd/1
[ "$("$tavlin" render --note 60 --seconds 0.1 -o /proc/self/fd/1 2>/dev/null | head -c 4)" = RIFF ] \
    && pass "render to standard output by its path, into a pipe" || fail "render to standard output by its path, into a pipe"
echo "an earlier picture" >"$scratch/shot.png"
expect_message_and "a failed --bounds keeps the picture written before it" 2 \
    "^tavlin snapshot: wrote $scratch/shot.png [(]40x30[)], but cannot write $targets/full: No space left on device" \
    '[ "$(head -c 4 "$scratch/shot.png" | tail -c 3)" = PNG ]' \
    snapshot --size 40x30 -o "$scratch/shot.png" --bounds "$targets/full"

# An out-of-range value is not an error: the setter clamps it.
if "$tavlin" render --note 60:100:0:0.5 --set cutoff=99999 --seconds 1 -o "$scratch/clamped.wav" >/dev/null; then
    pass "out-of-range value is clamped, not rejected"
else
    fail "out-of-range value is clamped, not rejected"
fi

# A render writes a float WAV of the requested length (48000 samples, stereo, 4 bytes each).
"$tavlin" render --note 60:100:0:0.5 --seconds 1 -o "$scratch/one.wav" >/dev/null
size=$(stat -c %s "$scratch/one.wav" 2>/dev/null || echo 0)
if [ "$size" -ge $((48000 * 2 * 4)) ] && [ "$size" -lt $((48000 * 2 * 4 + 200)) ]; then pass "one second of stereo float audio"
else fail "one second of stereo float audio (size $size)"; fi

# A state saved with settings renders like the settings given directly (a patch without
# noise or random phases, so both renders are deterministic).
patch=(--preset 0 --set cutoff=700 --set resonance=0.9 --set waveType=3 --set unisonVoices=3 --set chorusEnabled=1)
"$tavlin" state save "${patch[@]}" -o "$scratch/saved.state" >/dev/null
size=$(stat -c %s "$scratch/saved.state" 2>/dev/null || echo 0)
[ "$size" -gt 224 ] && pass "state is the 224-byte record and the preset's name" \
    || fail "state is the 224-byte record and the preset's name (got $size bytes)"
"$tavlin" render --state "$scratch/saved.state" --note 60 --seconds 1 -o "$scratch/from-state.wav" >/dev/null
"$tavlin" render "${patch[@]}" --note 60 --seconds 1 -o "$scratch/direct.wav" >/dev/null
cmp -s "$scratch/from-state.wav" "$scratch/direct.wav" && pass "state restore renders like the settings" \
    || fail "state restore renders like the settings"

# The preset list and the factory bank.
list=$("$tavlin" presets list)
[ "$(echo "$list" | head -1)" = "$(printf '0\tInit\tInit\tFactory')" ] && pass "preset 0 is Init" || fail "preset 0 is Init"
[ "$(echo "$list" | grep -c $'\tFactory$')" -eq 121 ] && pass "121 factory presets listed" || fail "121 factory presets listed"
"$tavlin" state save --preset "$(echo "$list" | sed -n 18p | cut -f2)" -o "$scratch/by-name.state" >/dev/null
"$tavlin" state save --preset 17 -o "$scratch/by-index.state" >/dev/null
cmp -s "$scratch/by-name.state" "$scratch/by-index.state" && pass "preset by name equals preset by index" \
    || fail "preset by name equals preset by index"
"$tavlin" presets export --factory "$scratch/factory.bwpresetbank" >/dev/null
count=$(grep -o '<PRESET ' "$scratch/factory.bwpresetbank" | wc -l)
[ "$count" -eq 121 ] && grep -q '<PRESETBANK' "$scratch/factory.bwpresetbank" && pass "factory bank holds 121 presets" \
    || fail "factory bank holds 121 presets (found $count)"

# WAV files read back: the fmt chunk's fields, the sizes, the frames and their samples.
u16() { od -An -tu2 -j "$2" -N2 "$1" | tr -d ' '; }
u32() { od -An -tu4 -j "$2" -N4 "$1" | tr -d ' '; }
data_offset() { echo $(($(grep -boa 'data' "$1" | head -1 | cut -d: -f1) + 8)); }
# "FORMAT CHANNELS RATE BITS FRAMES", and "ok" when the RIFF and data sizes match the file.
wav_header() {
    local f="$1" fmt data size
    fmt=$(grep -boa 'fmt ' "$f" | head -1 | cut -d: -f1)
    data=$(data_offset "$f")
    size=$(stat -c %s "$f")
    local format channels rate bits datasize valid=bad
    format=$(u16 "$f" $((fmt + 8))); channels=$(u16 "$f" $((fmt + 10))); rate=$(u32 "$f" $((fmt + 12)))
    bits=$(u16 "$f" $((fmt + 22))); datasize=$(u32 "$f" $((data - 4)))
    [ $(($(u32 "$f" 4) + 8)) -eq "$size" ] && [ $((data + datasize)) -eq "$size" ] && valid=ok
    echo "$format $channels $rate $bits $((datasize / channels / (bits / 8))) $valid"
}
# Samples of a stereo float file from frame FIRST, COUNT frames, one a line.
float_samples() { od -An -v -tf4 -w4 -j $(($(data_offset "$1") + $2 * 8)) -N $(($3 * 8)) "$1"; }
rms_of() { awk '{ s += $1 * $1; n++ } END { printf "%.6f\n", sqrt(s / n) }'; }

while IFS='|' read -r what arguments expected; do
    [ -z "$what" ] && continue
    eval "set -- $arguments"
    "$tavlin" render "$@" -o "$scratch/header.wav" >/dev/null 2>&1
    got=$(wav_header "$scratch/header.wav")
    [ "$got" = "$expected" ] && pass "$what" || fail "$what (header: $got)"
done <<'CASES'
32-bit float by default|--note 60 --seconds 0.5|3 2 48000 32 24000 ok
16-bit integer|--note 60 --seconds 0.5 --bits 16|1 2 48000 16 24000 ok
24-bit integer, mono, 44.1 kHz|--note 60 --seconds 0.5 --bits 24 --channels 1 --sample-rate 44100|1 1 44100 24 22050 ok
CASES

# 16-bit samples are the float samples rounded to the nearest step: no dither (nearly all
# equal) and no truncation (no bias of half a step).
"$tavlin" render --note 60:100:0:0.5 --seconds 0.5 -o "$scratch/float.wav" >/dev/null
"$tavlin" render --note 60:100:0:0.5 --seconds 0.5 --bits 16 -o "$scratch/int16.wav" >/dev/null
paste <(od -An -v -tf4 -w4 -j "$(data_offset "$scratch/float.wav")" "$scratch/float.wav") \
      <(od -An -v -td2 -w2 -j "$(data_offset "$scratch/int16.wav")" "$scratch/int16.wav") \
    | awk '{ x = $1 * 32768; r = int(x + (x < 0 ? -0.5 : 0.5)); if (r != $2) off++; bias += $2 - x; n++ }
           END { exit !(n == 48000 && off < n / 100 && bias / n < 0.05 && bias / n > -0.05) }' \
    && pass "16-bit samples rounded without dither" || fail "16-bit samples rounded without dither"

# -o - writes the same WAV to standard output, and its message to stderr.
"$tavlin" render --note 60:100:0:0.5 --seconds 1 -o - 2>"$scratch/stderr" | cat >"$scratch/piped.wav"
"$tavlin" render --note 60:100:0:0.5 --seconds 1 -o "$scratch/unpiped.wav" >/dev/null
[ "$(wav_header "$scratch/piped.wav")" = "3 2 48000 32 48000 ok" ] && cmp -s "$scratch/piped.wav" "$scratch/unpiped.wav" \
    && grep -q '^wrote standard output' "$scratch/stderr" \
    && pass "-o - pipes the WAV, messages on stderr" || fail "-o - pipes the WAV, messages on stderr"

# Length without --seconds: on after the last note until 100 ms below -96 dBFS (0.0000158),
# release and effect tails included. what | arguments | shortest | longest | ends quiet.
while IFS='|' read -r what arguments shortest longest quiet; do
    [ -z "$what" ] && continue
    eval "set -- $arguments"
    "$tavlin" render "$@" -o "$scratch/length.wav" >/dev/null 2>&1
    frames=$(wav_header "$scratch/length.wav" | cut -d' ' -f5)
    tail_peak=$(float_samples "$scratch/length.wav" $((frames - 4800)) 4800 \
        | awk '{ v = $1 < 0 ? -$1 : $1; if (v > p) p = v } END { print p + 0 }')
    if awk -v f="$frames" -v lo="$shortest" -v hi="$longest" -v p="$tail_peak" -v q="$quiet" \
        'BEGIN { s = f / 48000; exit !(s >= lo && s <= hi && (q != "quiet" || p < 0.0000158)) }'
    then pass "$what"; else fail "$what ($frames frames, last 100 ms peak $tail_peak)"; fi
done <<CASES
a 4 s release renders past it and ends quiet|--preset 0 --note 60:100:0:0.5 --set release=4|4.5|34.5|quiet
a short pluck ends soon after its note|--preset 0 --note 60:100:0:0.1 --set release=0.05|0.2|0.5|quiet
an echo after a silent gap is kept|--preset 0 --note 60:100:0:0.05 --set release=0.02 --set delayEnabled=1 --set delayMix=0.5 --set delayTime=1 --set delayFeedback=0.3|2.1|31.05|quiet
a drone's tail is not cut ($drone)|--preset "$drone" --note 48:100:0:1|1.1|31|quiet
--seconds keeps the length given|--preset 0 --note 60:100:0:0.5 --set release=4 --seconds 1.5|1.5|1.5|loud
CASES

# A change lands on its sample (block size 512 does not divide it): the first frame that
# differs from the render without it. what | automation | its frame.
first_difference() {
    cmp "$1" "$2" | awk -v d="$(data_offset "$1")" '{ sub(",", "", $5); print int(($5 - 1 - d) / 8) }'
}
plain=(--preset 0 --note 60:100:0:2 --seconds 2)
"$tavlin" render "${plain[@]}" -o "$scratch/plain.wav" >/dev/null
while IFS='|' read -r what automation frame; do
    [ -z "$what" ] && continue
    "$tavlin" render "${plain[@]}" --automate "$automation" -o "$scratch/automated.wav" >/dev/null
    got=$(first_difference "$scratch/plain.wav" "$scratch/automated.wav")
    [ "$got" = "$frame" ] && pass "$what" || fail "$what (first difference at frame $got)"
done <<'CASES'
a host parameter automated on its sample|gain=0.07@1|48000
a setting the host does not see, changed on its sample|waveType=Sqr@0.75|36000
CASES
"$tavlin" render "${plain[@]}" --automate gain=0.07@1 -o "$scratch/automated.wav" >/dev/null
before=$(float_samples "$scratch/automated.wav" 24000 24000 | rms_of)
after=$(float_samples "$scratch/automated.wav" 48000 24000 | rms_of)
awk -v b="$before" -v a="$after" 'BEGIN { exit !(a < b / 5) }' \
    && pass "gain automated from 0.7 to 0.07 makes the rest quieter" \
    || fail "gain automated from 0.7 to 0.07 makes the rest quieter (RMS $before, then $after)"

# Import by the plug-in's rules: a blank category becomes User; importing a bank of the
# store's own presets again gives " (2)". An export of one preset writes only that preset.
import=(--presets-dir "$scratch/import-dir")
"$tavlin" "${import[@]}" presets export --user "$scratch/user.bwpresetbank" >/dev/null
"$tavlin" "${import[@]}" presets import "$scratch/user.bwpresetbank" >/dev/null
"$tavlin" "${import[@]}" presets list | grep -q $'\tImported Tone (2)\tUser\tUser$' \
    && "$tavlin" "${import[@]}" presets list | grep -q $'\tImported Tone\tUser\tUser$' \
    && pass "imports follow the plug-in's naming rules" || fail "imports follow the plug-in's naming rules"
[ "$(grep -c '<PRESET ' "$scratch/solar-bank.bwpresetbank")" -eq 1 ] && grep -q 'name="Solar Lead"' "$scratch/solar.xml" \
    && grep -q 'isFactory="0"' "$scratch/solar.xml" \
    && pass "export of one preset writes it alone, as a user preset" \
    || fail "export of one preset writes it alone, as a user preset"

# Imports tell the whole truth. A bank import that fails part-way (at a file size limit,
# SIGXFSZ ignored as a shell that traps it leaves it) says how many presets failed and exits 2.
mkdir -p "$scratch/partial-import"
big=$(head -c 40000 /dev/zero | tr '\0' x)
{ echo '<PRESETBANK>'; for i in 1 2 3 4; do echo "<PRESET name=\"Small $i\"/>"; done
  for i in 1 2; do echo "<PRESET name=\"Big $i\" category=\"$big\"/>"; done; echo '</PRESETBANK>'; } >"$scratch/partial.bwpresetbank"
(trap '' XFSZ; ulimit -f 16
 "$tavlin" --presets-dir "$scratch/partial-import" presets import "$scratch/partial.bwpresetbank" >"$scratch/stdout" 2>"$scratch/stderr")
status=$?
[ "$status" -eq 2 ] && grep -q '2 of 6 presets' "$scratch/stderr" \
    && [ "$(ls "$scratch/partial-import" | grep -c '[.]xml$')" -eq 4 ] \
    && pass "a bank import failing part-way says how many failed, status 2" \
    || fail "a bank import failing part-way says how many failed, status 2 (status $status: $(head -c 200 "$scratch/stderr"))"
# Two imports of the same names at once lose no preset.
mkdir -p "$scratch/concurrent-import"
{ echo '<PRESETBANK>'; for i in $(seq 1 200); do echo "<PRESET name=\"Twin\" cutoff=\"$((100 + i))\"/>"; done
  echo '</PRESETBANK>'; } >"$scratch/twins.bwpresetbank"
"$tavlin" --presets-dir "$scratch/concurrent-import" presets import "$scratch/twins.bwpresetbank" >/dev/null & first=$!
"$tavlin" --presets-dir "$scratch/concurrent-import" presets import "$scratch/twins.bwpresetbank" >/dev/null & second=$!
wait "$first"; first_status=$?
wait "$second"; second_status=$?
twins=$("$tavlin" --presets-dir "$scratch/concurrent-import" presets list | awk -F'\t' '$4 == "User" { print $2 }')
[ "$first_status$second_status" = "00" ] && [ "$(echo "$twins" | wc -l)" -eq 400 ] \
    && [ "$(echo "$twins" | sort -u | wc -l)" -eq 400 ] \
    && pass "two imports at once keep all 400 presets under 400 names" \
    || fail "two imports at once keep all 400 presets under 400 names (status $first_status $second_status, $(echo "$twins" | wc -l) presets, $(echo "$twins" | sort -u | wc -l) names)"
# A tab, a newline or a carriage return in a name or category stays within its column.
mkdir -p "$scratch/tab-names"
echo '<PRESET name="Tab&#9;Name&#10;Line" category="Pad&#13;"/>' >"$scratch/tab-names/tab.xml"
[ "$("$tavlin" --presets-dir "$scratch/tab-names" presets list | tail -n +122)" = "$(printf '121\tTab\\tName\\nLine\tPad\\r\tUser')" ] \
    && pass "control characters in names are shown escaped, one preset a line" \
    || fail "control characters in names are shown escaped, one preset a line ($("$tavlin" --presets-dir "$scratch/tab-names" presets list | tail -n +122 | od -c | head -3))"

# The editor's picture and its children's bounds, headless. Bounds are the window's design
# figures at 1328x792 and twice those at 2656x1584: the window scales as a whole.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ print $3 * 256 + $4 "x" $7 * 256 + $8 }'; }
"$tavlin" snapshot --set cutoff=900 -o "$scratch/editor.png" --bounds "$scratch/editor.json" >/dev/null
[ "$(png_size "$scratch/editor.png")" = "1328x792" ] && pass "snapshot is 1328x792" || fail "snapshot is 1328x792"
grep -q '"knob.cutoff": \[1117, 535, 56, 68\]' "$scratch/editor.json" \
    && grep -q '"button.panicButton": \[745, 384, 60, 60\]' "$scratch/editor.json" \
    && pass "snapshot bounds at the design size" || fail "snapshot bounds at the design size"
"$tavlin" snapshot --size 2656x1584 -o "$scratch/editor2.png" --bounds "$scratch/editor2.json" >/dev/null
[ "$(png_size "$scratch/editor2.png")" = "2656x1584" ] \
    && grep -q '"button.panicButton": \[1490, 768, 120, 120\]' "$scratch/editor2.json" \
    && grep -q '"display.OutputScopeDisplay": \[2080, 124, 568, 808\]' "$scratch/editor2.json" \
    && pass "snapshot at twice the design size" || fail "snapshot at twice the design size"
# The design size draws the picture the README shows, byte for byte (remade with the
# command in the README when the window is meant to change).
"$tavlin" snapshot --preset "Solar Lead" -o "$scratch/solar.png" >/dev/null
cmp -s "$scratch/solar.png" "$(dirname "$0")/../../docs/editor.png" \
    && pass "snapshot at the design size is docs/editor.png" || fail "snapshot at the design size is docs/editor.png"
# Playing first shows live values: the picture differs from the idle one.
"$tavlin" snapshot --set cutoff=900 --play 60:110 --play 67 --after 0.5 -o "$scratch/playing.png" >/dev/null
[ -s "$scratch/playing.png" ] && ! cmp -s "$scratch/editor.png" "$scratch/playing.png" \
    && pass "snapshot after playing shows live values" || fail "snapshot after playing shows live values"

# The same window gives the same picture; the mouse over a panel and the glow's phase change it.
"$tavlin" snapshot -o "$scratch/plain.png" >/dev/null
"$tavlin" snapshot -o "$scratch/plain-again.png" >/dev/null
"$tavlin" snapshot --mouse 400,414 -o "$scratch/hovered.png" >/dev/null
"$tavlin" snapshot --glow-phase 1.5708 -o "$scratch/glow.png" >/dev/null
cmp -s "$scratch/plain.png" "$scratch/plain-again.png" && ! cmp -s "$scratch/plain.png" "$scratch/hovered.png" \
    && ! cmp -s "$scratch/plain.png" "$scratch/glow.png" \
    && pass "snapshot is repeatable; --mouse and --glow-phase change it" \
    || fail "snapshot is repeatable; --mouse and --glow-phase change it"

# Each panel over the window changes the picture; the browser's tab too.
"$tavlin" snapshot --overlay browser -o "$scratch/browser.png" >/dev/null
"$tavlin" snapshot --overlay browser --browser-tab Pad -o "$scratch/browser-pad.png" >/dev/null
overlays_ok=1
for overlay in save options about; do
    "$tavlin" snapshot --overlay "$overlay" -o "$scratch/$overlay.png" >/dev/null
    cmp -s "$scratch/plain.png" "$scratch/$overlay.png" && overlays_ok=0
done
[ "$overlays_ok" -eq 1 ] && ! cmp -s "$scratch/plain.png" "$scratch/browser.png" \
    && ! cmp -s "$scratch/browser.png" "$scratch/browser-pad.png" \
    && pass "snapshot shows each overlay and the browser's tab" || fail "snapshot shows each overlay and the browser's tab"

# The state names its preset; `state show` prints it and every setting. A state of the
# record alone plays as the whole one. Damaged or foreign states are refused.
"$tavlin" state save --preset "Solar Lead" -o "$scratch/solar.state" >/dev/null
"$tavlin" state save --preset "Solar Lead" --set cutoff=700 -o "$scratch/solar-edited.state" >/dev/null
shown=$("$tavlin" state show "$scratch/solar.state")
edited=$("$tavlin" state show "$scratch/solar-edited.state")
settings_count=$("$tavlin" settings | tail -n +2 | wc -l)
echo "$shown" | grep -qx 'Name: Solar Lead' && echo "$shown" | grep -qx 'Category: Lead' \
    && echo "$shown" | grep -qx 'Preset: Factory' && echo "$shown" | grep -qx 'Edited: no' \
    && echo "$edited" | grep -qx 'Edited: yes' \
    && [ "$(echo "$shown" | grep -c '^[a-z][A-Za-z0-9]* ')" -eq "$settings_count" ] \
    && echo "$shown" | grep -q '^ID  *NAME  *VALUE  *RANGE  *DEFAULT  *UNIT  *HOST  *VALUES$' \
    && echo "$edited" | grep -q '^cutoff  *Cutoff  *700  ' \
    && pass "state show prints the preset's name, category and every setting" \
    || fail "state show prints the preset's name, category and every setting"
head -c 224 "$scratch/solar.state" >"$scratch/record-only.state"
"$tavlin" render --state "$scratch/solar.state" --note 60 --seconds 0.5 -o "$scratch/solar-named.wav" >/dev/null
"$tavlin" render --state "$scratch/record-only.state" --note 60 --seconds 0.5 -o "$scratch/solar-record.wav" >/dev/null
record_only=$("$tavlin" state show "$scratch/record-only.state")
echo "$record_only" | grep -q '^Name: (none' && cmp -s "$scratch/solar-named.wav" "$scratch/solar-record.wav" \
    && pass "a state of the 224-byte record alone plays as the whole state" \
    || fail "a state of the 224-byte record alone plays as the whole state"
: >"$scratch/empty.state"
head -c 1 "$scratch/solar.state" >"$scratch/one-byte.state"
head -c 223 "$scratch/solar.state" >"$scratch/short.state"
{ cat "$scratch/solar.state"; printf 'x'; } >"$scratch/trailing.state"
LC_ALL=C awk 'BEGIN { srand(7); for (i = 0; i < 1000; i++) printf "%c", int(rand() * 255) + 1 }' >"$scratch/random.state"
for state in empty one-byte short trailing random; do
    expect_bad_input "render refuses the $state state"  render --state "$scratch/$state.state" --note 60 -o "$bad"
done
expect_bad_input "render refuses a bank as a state" render --state "$scratch/bank.bwpresetbank" --note 60 -o "$bad"
expect_bad_input "state show refuses an empty state" state show "$scratch/empty.state"
grep -q 'no TavlinV2 state' "$scratch/stderr" && pass "a refused state is named as such" \
    || fail "a refused state is named as such"

[ "$failures" -eq 0 ] && echo "all checks passed" || echo "$failures checks failed"
exit $((failures > 0))
