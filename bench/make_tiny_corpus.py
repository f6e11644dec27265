#!/usr/bin/env python3
"""Makes COUNT tiny rom files whose CRC-32s are those of a database's records, in OUT.

The records are taken in database order and repeated when COUNT is larger, so every pass after
the first lists as duplicates; every UNKNOWN-th file gets a CRC no database knows. Files are
spread over subfolders of 1,000. For timing the window's scan of many rows.
usage: make_tiny_corpus.py DATABASE OUT COUNT [--unknown N] [--extension sms]
"""
import argparse
import os
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_crc_corpus import crc_suffix  # noqa: E402


def record_crcs(database):
    with open(database, encoding="latin-1") as lines:
        return [int(line[:8], 16) for line in lines
                if not line.startswith("!") and len(line) > 8 and line[:8].strip()]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("database")
    parser.add_argument("out")
    parser.add_argument("count", type=int)
    parser.add_argument("--unknown", type=int, default=50)
    parser.add_argument("--extension", default="sms")
    args = parser.parse_args()
    crcs = record_crcs(args.database)
    prefix = b"rom"
    prefix_crc = zlib.crc32(prefix)
    for n in range(args.count):
        folder = os.path.join(args.out, "%03d" % (n // 1000))
        if n % 1000 == 0:
            os.makedirs(folder, exist_ok=True)
        wanted = (0xFEED0000 + n) & 0xFFFFFFFF if n % args.unknown == args.unknown - 1 else crcs[n % len(crcs)]
        with open(os.path.join(folder, "%06d.%s" % (n, args.extension)), "wb") as rom:
            rom.write(prefix + crc_suffix(prefix_crc, wanted))


if __name__ == "__main__":
    main()
