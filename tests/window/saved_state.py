#!/usr/bin/env python3
"""Prints fields of a saved plug-in state record, one "name value" line each.

Reads either a raw record (as `tavlin state save` writes it) or the Standalone app's
settings file, which keeps the record under "filterState" in the framework's own
base64 form: "<byte count>.<characters>", six bits per character, least significant
bits first.

Usage: saved_state.py FILE
"""

import struct
import sys
import xml.etree.ElementTree as ElementTree

# Offsets and types in the 224-byte little-endian state record.
FIELDS = [
    ("cutoff", 29, "<f"),
    ("filterMode", 50, "<i"),
    ("filterModel", 54, "<i"),
    ("filterSlope", 58, "<i"),
    ("monoMode", 123, "<?"),
    ("currentPresetIndex", 125, "<i"),
]
RECORD_SIZE = 224
ALPHABET = ".ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+"


def decode_framework_base64(text):
    size, _, characters = text.partition(".")
    size = int(size)
    bits = 0
    for i, c in enumerate(characters):
        bits |= ALPHABET.index(c) << (6 * i)
    return (bits & ((1 << (8 * size)) - 1)).to_bytes(size, "little")


def read_record(path):
    with open(path, "rb") as f:
        data = f.read()
    if not data.lstrip().startswith(b"<?xml"):
        return data
    root = ElementTree.fromstring(data)
    for value in root.iter("VALUE"):
        if value.get("name") == "filterState":
            return decode_framework_base64(value.get("val"))
    sys.exit(f"{path}: no filterState saved")


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    record = read_record(sys.argv[1])
    # The record comes first; the preset's name and category may follow it.
    if len(record) < RECORD_SIZE:
        sys.exit(f"{sys.argv[1]}: state record of {len(record)} bytes, expected at least {RECORD_SIZE}")
    for name, offset, layout in FIELDS:
        value = struct.unpack_from(layout, record, offset)[0]
        print(name, int(value) if isinstance(value, bool) else value)


if __name__ == "__main__":
    main()
