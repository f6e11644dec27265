#!/usr/bin/env python3
"""Makes the corpora of the scan benchmark from a No-Intro DAT (clrmamepro text format).

  zips   DAT OUT --count N   N one-rom zips, 1,000 a folder: each rom has the DAT's size (at
                             most 1 MiB), half random bytes and half zeros, so the zip holds
                             about half the rom's size, as rom zips do
  mixed  DAT OUT --count N   N small files, plain roms and one-rom zips in turn, 1,000 a
                             folder: each rom 2 to 16 KiB, half random bytes and half zeros

Each rom takes the next DAT record's name and CRC-32: its bytes end with four computed so that
the rom has the DAT's CRC, so a scan names every file. Records repeat once the DAT is used up
(a folder never holds one name twice; later copies are duplicates to the scan). The manifest (one line a file: CRC, tab, path relative to OUT) is
written last, so its presence means the corpus is complete.
"""
import argparse
import os
import random
import sys
import zipfile
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_crc_corpus import begin_manifest, crc_suffix, finish_manifest, load_roms  # noqa: E402

PER_FOLDER = 1000


MAX_ZIPPED_ROM = 1 << 20


def rom_bytes(rng, size, crc):
    half = size // 2
    body = rng.randbytes(half) + bytes(size - 4 - half)
    return body + crc_suffix(zlib.crc32(body), crc)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("kind", choices=["zips", "mixed"])
    parser.add_argument("dat")
    parser.add_argument("out")
    parser.add_argument("--count", type=int, required=True)
    args = parser.parse_args()

    roms = load_roms(args.dat)
    manifest = begin_manifest(args.out)
    rng = random.Random(1)
    lines = []
    for number in range(args.count):
        name, size, crc = roms[number % len(roms)]
        folder = f"f{number // PER_FOLDER:03d}"
        os.makedirs(os.path.join(args.out, folder), exist_ok=True)
        if args.kind == "zips":
            data = rom_bytes(rng, min(size, MAX_ZIPPED_ROM), crc)
        else:
            data = rom_bytes(rng, rng.randint(1024, 8192) * 2, crc)
        if args.kind == "zips" or number % 2:
            relative = f"{folder}/{os.path.splitext(name)[0]}.zip"
            with zipfile.ZipFile(os.path.join(args.out, relative), "w", zipfile.ZIP_DEFLATED,
                                 compresslevel=1) as archive:
                archive.writestr(name, data)
        else:
            relative = f"{folder}/{name}"
            with open(os.path.join(args.out, relative), "wb") as out:
                out.write(data)
        lines.append(f"{crc:08X}\t{relative}\n")
    finish_manifest(manifest, lines)
    print(f"{args.count} files in {args.out}")


if __name__ == "__main__":
    main()
