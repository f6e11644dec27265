#!/usr/bin/env python3
"""Writes the archive benchmark's corpus: one-rom 7z archives (LZMA2, as 7z writes them by
default), .gz roms, and a 7z and a tar.gz of many roms for extraction, from roms of rom-like
content (a few repeated patterns and noise) whose sizes vary from 16 KiB to 256 KiB.
usage: make_archive_corpus.py FOLDER [--sevenzips N] [--gzips N]"""
import argparse
import os
import random
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor


def rom(rng, size):
    pattern = rng.randbytes(64)
    out = bytearray()
    while len(out) < size:
        out += pattern * rng.randrange(8, 64) if rng.random() < 0.6 else rng.randbytes(4096)
    return bytes(out[:size])


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("folder")
    parser.add_argument("--sevenzips", type=int, default=3000)
    parser.add_argument("--gzips", type=int, default=1000)
    args = parser.parse_args()
    args.folder = os.path.abspath(args.folder)
    rng = random.Random(31)
    roms = os.path.join(args.folder, "roms")
    for sub in ("roms", "7z", "gz", "many"):
        os.makedirs(os.path.join(args.folder, sub), exist_ok=True)
    count = max(args.sevenzips, args.gzips)
    names = []
    for i in range(count):
        name = f"Game {i:05d}.sms"
        with open(os.path.join(roms, name), "wb") as out:
            out.write(rom(rng, rng.randrange(16 << 10, 256 << 10)))
        names.append(name)

    def seven(name):
        target = os.path.join(args.folder, "7z", name[:-4] + ".7z")
        subprocess.run(["7z", "a", "-bd", "-y", target, name], cwd=roms, check=True,
                       stdout=subprocess.DEVNULL)

    def gz(name):
        with open(os.path.join(args.folder, "gz", name + ".gz"), "wb") as out:
            subprocess.run(["gzip", "-c", name], cwd=roms, check=True, stdout=out)

    with ThreadPoolExecutor(4) as pool:
        list(pool.map(seven, names[:args.sevenzips]))
        list(pool.map(gz, names[:args.gzips]))
    many = names[:200]
    subprocess.run(["7z", "a", "-bd", "-y", os.path.join(args.folder, "many", "many.7z")] + many,
                   cwd=roms, check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["tar", "czf", os.path.join(args.folder, "many", "many.tar.gz")] + many,
                   cwd=roms, check=True)
    with open(os.path.join(args.folder, "manifest.tsv"), "w") as out:
        out.write("".join(f"{name}\n" for name in names))


if __name__ == "__main__":
    sys.exit(main())
