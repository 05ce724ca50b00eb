#!/usr/bin/env python3
"""Compares two 32-bit float WAV files sample by sample.

Usage: compare_wavs.py EXPECTED.wav ACTUAL.wav [TOLERANCE]
Both files must have the same format and length, contain sound (not all silence)
and differ by at most TOLERANCE (default 1e-4) in every sample. Exits 0 when they
match, 1 otherwise; prints one line saying why.
"""

import math
import struct
import sys

WAVE_FORMAT_IEEE_FLOAT = 3
WAVE_FORMAT_EXTENSIBLE = 0xFFFE


def read_float_wav(path):
    """Returns (channels, sample_rate, samples) of a 32-bit float WAV file."""
    with open(path, "rb") as f:
        data = f.read()

    if len(data) < 12 or data[0:4] != b"RIFF" or data[8:12] != b"WAVE":
        raise ValueError(f"{path}: not a RIFF/WAVE file")

    fmt = None
    samples = None
    pos = 12

    while pos + 8 <= len(data):
        chunk_id = data[pos:pos + 4]
        (size,) = struct.unpack_from("<I", data, pos + 4)
        body = data[pos + 8:pos + 8 + size]

        if len(body) < size:
            raise ValueError(f"{path}: chunk {chunk_id!r} is truncated")

        if chunk_id == b"fmt ":
            tag, channels, rate = struct.unpack_from("<HHI", body, 0)
            (bits,) = struct.unpack_from("<H", body, 14)
            if tag == WAVE_FORMAT_EXTENSIBLE and size >= 40:
                (tag,) = struct.unpack_from("<H", body, 24)
            if tag != WAVE_FORMAT_IEEE_FLOAT or bits != 32:
                raise ValueError(f"{path}: not 32-bit float (format {tag}, {bits} bits)")
            fmt = (channels, rate)
        elif chunk_id == b"data":
            samples = struct.unpack(f"<{size // 4}f", body[:size - size % 4])

        pos += 8 + size + (size & 1)

    if fmt is None or samples is None:
        raise ValueError(f"{path}: no fmt or data chunk")

    return fmt[0], fmt[1], samples


def main(argv):
    if len(argv) not in (3, 4):
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2

    tolerance = float(argv[3]) if len(argv) == 4 else 1e-4

    try:
        expected_channels, expected_rate, expected = read_float_wav(argv[1])
        actual_channels, actual_rate, actual = read_float_wav(argv[2])
    except (OSError, ValueError, struct.error) as error:
        print(f"compare: {error}")
        return 1

    if (expected_channels, expected_rate) != (actual_channels, actual_rate):
        print(f"compare: formats differ: {expected_channels} ch {expected_rate} Hz "
              f"vs {actual_channels} ch {actual_rate} Hz")
        return 1

    if len(expected) != len(actual):
        print(f"compare: lengths differ: {len(expected)} vs {len(actual)} samples")
        return 1

    peak = max((abs(x) for x in expected), default=0.0)
    if not peak > 1e-3:
        print(f"compare: the expected file is silent (peak {peak})")
        return 1

    worst_index, worst = 0, 0.0
    for i, (a, b) in enumerate(zip(expected, actual)):
        difference = abs(a - b) if math.isfinite(a) and math.isfinite(b) else math.inf
        if difference > worst:
            worst_index, worst = i, difference

    frame, channel = divmod(worst_index, expected_channels)
    summary = (f"{len(expected) // expected_channels} frames x {expected_channels} ch, peak {peak:.4f}, "
               f"largest difference {worst:.3g} at frame {frame} channel {channel}")

    if worst > tolerance:
        print(f"compare: MISMATCH (tolerance {tolerance:g}): {summary}")
        return 1

    print(f"compare: match within {tolerance:g}: {summary}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
