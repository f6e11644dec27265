#!/usr/bin/env python3
"""Makes the corpus of the zip benchmark from a No-Intro DAT (clrmamepro text format).

  roms/   COUNT roms with the DAT's names, sizes (at most 4 MiB) and CRC-32s, of rom-like content:
          pieces of incompressible data (graphics and sound already packed), pieces repeated from
          earlier in the rom with a few bytes changed (code, tiles, tables), pieces over a small
          alphabet (maps, text), and a run of 0xFF padding at the end, as cartridge dumps have
  zips/   each rom zipped alone by Info-ZIP's zip -6, as a collection of zipped roms would be

The manifest (CRC, tab, path relative to OUT) is written last, so its presence means the corpus
is complete.
"""
import argparse
import os
import random
import subprocess
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_crc_corpus import begin_manifest, crc_suffix, finish_manifest, load_roms  # noqa: E402

MAX_ROM = 4 << 20
MIN_ROM = 64 << 10


def rom_bytes(rng, size, crc):
    padding = int(size * rng.uniform(0.0, 0.25))
    body_size = size - padding - 4
    body = bytearray()
    while len(body) < body_size:
        n = rng.randint(512, 16384)
        kind = rng.random()
        if kind < 0.3 or len(body) < 16384:
            body += rng.randbytes(n)
        elif kind < 0.65:
            start = rng.randrange(len(body) - 8192)
            piece = bytearray(body[start:start + n])
            for _ in range(len(piece) // 48):
                piece[rng.randrange(len(piece))] = rng.randrange(256)
            body += piece
        else:
            alphabet = rng.randbytes(rng.choice((4, 8, 16, 32)))
            table = bytes(alphabet[i % len(alphabet)] for i in range(256))
            body += rng.randbytes(n).translate(table)
    body = bytes(body[:body_size]) + b"\xff" * padding
    return body + crc_suffix(zlib.crc32(body), crc)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("dat")
    parser.add_argument("out")
    parser.add_argument("--count", type=int, default=200)
    args = parser.parse_args()

    roms = [rom for rom in load_roms(args.dat) if MIN_ROM <= rom[1] <= MAX_ROM]
    manifest = begin_manifest(args.out)
    rng = random.Random(1)
    for folder in ("roms", "zips"):
        os.makedirs(os.path.join(args.out, folder), exist_ok=True)
    lines, total = [], 0
    for name, size, crc in rng.sample(roms, args.count):
        with open(os.path.join(args.out, "roms", name), "wb") as out:
            out.write(rom_bytes(rng, size, crc))
        zip_name = os.path.splitext(name)[0] + ".zip"
        subprocess.run(["zip", "-q", "-6", "-j", os.path.join(args.out, "zips", zip_name),
                        os.path.join(args.out, "roms", name)], check=True)
        lines.append(f"{crc:08X}\troms/{name}\n")
        total += size
    finish_manifest(manifest, lines)
    print(f"{args.count} roms, {total} bytes in {args.out}")


if __name__ == "__main__":
    main()
