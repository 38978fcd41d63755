"""Packs laser scans with struct and compares them with the encodings given.

Each input line is a JSON object: seq, stamp, frame_id (hex of its bytes),
params (seven float texts), ranges and intensities (float texts) and encoded
(hex of the bytes that LaserScanMessage::encode wrote).
"""
import json
import struct
import sys


def pack(case):
    frame = bytes.fromhex(case["frame_id"])
    params = [float(p) for p in case["params"]]
    ranges = [float(r) for r in case["ranges"]]
    intensities = [float(i) for i in case["intensities"]]
    return (struct.pack("<IIB", case["seq"], case["stamp"], len(frame)) + frame
            + struct.pack("<7f", *params)
            + struct.pack("<HH", len(ranges), len(intensities))
            + struct.pack("<%df" % len(ranges), *ranges)
            + struct.pack("<%df" % len(intensities), *intensities))


failures = 0
for number, line in enumerate(sys.stdin, 1):
    if not line.strip():
        continue
    case = json.loads(line)
    expected = pack(case)
    actual = bytes.fromhex(case["encoded"])
    if expected != actual:
        failures += 1
        first = next((i for i, (a, b) in enumerate(zip(expected, actual)) if a != b),
                     min(len(expected), len(actual)))
        print("case %d: %d bytes expected, %d encoded, first difference at offset %d"
              % (number, len(expected), len(actual), first))
sys.exit(1 if failures else 0)
