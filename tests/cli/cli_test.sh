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
expect_bad_input "negative block size"        render --note 60 --block-size -5 -o "$bad"
expect_bad_input "unreadable MIDI file"       render --midi "$scratch/missing.mid" -o "$bad"
expect_bad_input "unwritable output"          render --note 60 -o "$scratch/no/such/folder/out.wav"
expect_bad_input "unknown preset"             render --preset "No Such Preset" --note 60 -o "$bad"
expect_bad_input "unreadable state file"      render --state "$scratch/missing.state" --note 60 -o "$bad"
expect_bad_input "unknown command"            frobnicate
expect_bad_input "state save without output"  state save --preset 0
mkfifo "$scratch/pipe.mid" "$scratch/pipe.state"
expect_bad_input "MIDI file that is a FIFO"   render --midi "$scratch/pipe.mid" -o "$bad"
expect_bad_input "state file that is a FIFO"  render --state "$scratch/pipe.state" --note 60 -o "$bad"

# A write that fails halfway (a file size limit, as on a full disk or over quota) exits
# with status 2 and leaves the previous file byte for byte, and no temporary file.
expect_previous_file_kept() {
    local what="$1" limit_kb="$2"; shift 2
    local target="$scratch/kept/previous.out"
    rm -rf "$scratch/kept" && mkdir -p "$scratch/kept"
    head -c 5000 /dev/urandom >"$target"
    cp "$target" "$scratch/previous.copy"
    (trap '' XFSZ; ulimit -f "$limit_kb"; timeout 60 "$tavlin" "$@" -o "$target") >/dev/null 2>"$scratch/stderr"
    local status=$?
    if [ "$status" -eq 2 ] && cmp -s "$target" "$scratch/previous.copy" && [ "$(ls -A "$scratch/kept")" = "previous.out" ]
    then pass "$what"
    else fail "$what (status $status, previous file kept: $(cmp -s "$target" "$scratch/previous.copy" && echo yes || echo no), folder: $(ls -A "$scratch/kept" | tr '\n' ' '))"; fi
}

expect_previous_file_kept "state save with no room on disk"   0   state save --preset 16
expect_previous_file_kept "render cut short by the disk"      100 render --note 60 --seconds 1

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
[ "$size" -eq 224 ] && pass "state record is 224 bytes" || fail "state record is 224 bytes (got $size)"
"$tavlin" render --state "$scratch/saved.state" --note 60 --seconds 1 -o "$scratch/from-state.wav" >/dev/null
"$tavlin" render "${patch[@]}" --note 60 --seconds 1 -o "$scratch/direct.wav" >/dev/null
cmp -s "$scratch/from-state.wav" "$scratch/direct.wav" && pass "state restore renders like the settings" \
    || fail "state restore renders like the settings"

# The preset list and the factory bank.
list=$("$tavlin" presets list)
[ "$(echo "$list" | head -1)" = "$(printf '0\tInit\tInit\tFactory')" ] && pass "preset 0 is Init" || fail "preset 0 is Init"
[ "$(echo "$list" | grep -c $'\tFactory$')" -eq 121 ] && pass "121 factory presets listed" || fail "121 factory presets listed"
"$tavlin" state save --preset "$(echo "$list" | sed -n 17p | cut -f2)" -o "$scratch/by-name.state" >/dev/null
"$tavlin" state save --preset 16 -o "$scratch/by-index.state" >/dev/null
cmp -s "$scratch/by-name.state" "$scratch/by-index.state" && pass "preset by name equals preset by index" \
    || fail "preset by name equals preset by index"
"$tavlin" presets export --factory "$scratch/factory.bwpresetbank" >/dev/null
count=$(grep -o '<PRESET ' "$scratch/factory.bwpresetbank" | wc -l)
[ "$count" -eq 121 ] && grep -q '<PRESETBANK' "$scratch/factory.bwpresetbank" && pass "factory bank holds 121 presets" \
    || fail "factory bank holds 121 presets (found $count)"

[ "$failures" -eq 0 ] && echo "all checks passed" || echo "$failures checks failed"
exit $((failures > 0))
