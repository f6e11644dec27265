#!/usr/bin/env python3
"""Makes a rom corpus for the CRC-32 benchmark from a No-Intro DAT (clrmamepro text format).

Each rom of the DAT becomes a file with its name, size and CRC-32: filler bytes followed by four
bytes computed so that the whole file has the DAT's CRC. Roms are taken in DAT order into pass1/
until the corpus holds at least --min-bytes; if one pass of the DAT is not enough, the DAT is
repeated into pass2/, pass3/... The manifest (CRC, tab, path relative to OUT) is written last,
so its presence means the corpus is complete.
"""
import argparse
import os
import random
import re
import sys
import zlib

ROM_LINE = re.compile(r'rom \( name "((?:[^"\\]|\\.)*)" size (\d+) crc ([0-9A-Fa-f]{8})')
FILL_BLOCK = 1 << 20


def crc_table():
    table = []
    for n in range(256):
        c = n
        for _ in range(8):
            c = 0xEDB88320 ^ (c >> 1) if c & 1 else c >> 1
        table.append(c)
    return table


TABLE = crc_table()
# The top bytes of the table are all different, which lets the register be run backwards.
TOP_BYTE_INDEX = {entry >> 24: n for n, entry in enumerate(TABLE)}


def crc_suffix(prefix_crc, wanted):
    """The four bytes that, appended to content whose CRC-32 is prefix_crc, give wanted."""
    reg = ~wanted & 0xFFFFFFFF
    indexes = [0] * 4
    for i in range(3, -1, -1):
        n = TOP_BYTE_INDEX[reg >> 24]
        indexes[i] = n
        reg = (((reg ^ TABLE[n]) << 8) | n) & 0xFFFFFFFF
    forward = ~prefix_crc & 0xFFFFFFFF
    suffix = bytearray()
    for n in indexes:
        byte = (forward ^ n) & 0xFF
        suffix.append(byte)
        forward = TABLE[(forward ^ byte) & 0xFF] ^ (forward >> 8)
    return bytes(suffix)


def read_dat(path):
    with open(path, encoding="utf-8", errors="surrogateescape") as dat:
        roms = [(name.replace('\\"', '"'), int(size), int(crc, 16))
                for name, size, crc in ROM_LINE.findall(dat.read())]
    # A name that is no plain file name, or a rom too small for the four computed bytes, is left out.
    return [rom for rom in roms if rom[1] >= 4 and "/" not in rom[0] and rom[0] not in (".", "..")]


def load_roms(dat):
    roms = read_dat(dat)
    if not roms:
        sys.exit(f"{dat}: no roms found")
    return roms


def begin_manifest(out):
    """Removes the manifest of an earlier, maybe unfinished run; returns its path."""
    manifest = os.path.join(out, "manifest.tsv")
    if os.path.exists(manifest):
        os.remove(manifest)
    return manifest


def finish_manifest(manifest, lines):
    with open(manifest + ".part", "w", encoding="utf-8", errors="surrogateescape") as out:
        out.writelines(lines)
    os.replace(manifest + ".part", manifest)


def write_rom(path, size, crc, fill):
    prefix_crc = 0
    left = size - 4
    with open(path, "wb") as out:
        while left:
            piece = fill[:min(left, len(fill))]
            out.write(piece)
            prefix_crc = zlib.crc32(piece, prefix_crc)
            left -= len(piece)
        out.write(crc_suffix(prefix_crc, crc))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("dat")
    parser.add_argument("out")
    parser.add_argument("--min-bytes", type=int, default=1_000_000_000)
    args = parser.parse_args()

    roms = load_roms(args.dat)
    manifest = begin_manifest(args.out)
    fill = random.Random(1).randbytes(FILL_BLOCK)
    lines, total, number = [], 0, 0
    while total < args.min_bytes:
        name, size, crc = roms[number % len(roms)]
        folder = f"pass{number // len(roms) + 1}"
        os.makedirs(os.path.join(args.out, folder), exist_ok=True)
        write_rom(os.path.join(args.out, folder, name), size, crc, fill)
        lines.append(f"{crc:08X}\t{folder}/{name}\n")
        total += size
        number += 1
    finish_manifest(manifest, lines)
    print(f"{number} roms, {total} bytes in {args.out}")


if __name__ == "__main__":
    main()
