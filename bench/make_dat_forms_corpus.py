#!/usr/bin/env python3
"""Makes the corpus of the DAT forms benchmark from the No-Intro DATs (clrmamepro text format):

- smdb.txt: an SMDB list of --smdb-roms roms (SHA-256, path, SHA-1, MD5, CRC-32 a line), the
  first roms of the DATs with a CRC-32 and a SHA-1, each once; the SHA-256 is made from the rom's
  other fields, as the DATs give none;
- softwarelist.xml: a MAME software list of at least --list-bytes, the games of all the DATs over
  and over, each round with its own names and CRC-32s, a software of two roms (a program and a
  character rom, as cartridge lists split them) for every game;
- manifest.tsv: file, tab, the number of records an import must write; written last, so that its
  presence means the corpus is complete.
"""
import argparse
import hashlib
import os
import re
from xml.sax.saxutils import quoteattr

ROM = re.compile(r'^\trom \( (.*) \)$')
PAIR = re.compile(r'(\w+) ("[^"]*"|\S+)')


def roms_of(path):
    with open(path, encoding="utf-8", errors="surrogateescape") as dat:
        for line in dat.read().splitlines():
            rom = ROM.match(line)
            if rom:
                yield {key: value.strip('"') for key, value in PAIR.findall(rom.group(1))}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("dats")
    parser.add_argument("out")
    parser.add_argument("--smdb-roms", type=int, default=13774)
    parser.add_argument("--list-bytes", type=int, default=50_000_000)
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    dats = sorted(os.path.join(args.dats, name) for name in os.listdir(args.dats)
                  if name.endswith(".dat"))
    roms = [rom for dat in dats for rom in roms_of(dat) if "crc" in rom and "sha1" in rom]

    seen, smdb = set(), []
    for rom in roms:
        stem = rom["name"].rpartition(".")[0] or rom["name"]
        if len(smdb) == args.smdb_roms or (rom["crc"].upper(), stem) in seen:
            continue
        seen.add((rom["crc"].upper(), stem))
        sha256 = hashlib.sha256((rom["name"] + rom["crc"]).encode("utf-8", "surrogateescape"))
        smdb.append(f"{sha256.hexdigest()}\tNo-Intro/{rom['name']}\t{rom['sha1'].lower()}\t"
                    f"{rom.get('md5', '').lower()}\t{rom['crc'].lower()}\n")
    with open(os.path.join(args.out, "smdb.txt"), "w", encoding="utf-8", errors="surrogateescape") as out:
        out.writelines(smdb)

    parts = ['<?xml version="1.0"?>\n<!DOCTYPE softwarelist SYSTEM "softwarelist.dtd">\n'
             '<softwarelist name="bench" description="Benchmark cartridges">\n']
    size, records, round_number = len(parts[0]), 0, 0
    while size < args.list_bytes:
        for index, rom in enumerate(roms):
            name = f"r{round_number}g{index}"
            crc = int(rom["crc"], 16) ^ (round_number * 0x9E3779B1 & 0xFFFFFFFF)
            title = quoteattr(rom["name"].rpartition(".")[0] + f" (Round {round_number})")
            software = [f'\t<software name="{name}">\n\t\t<description>{title[1:-1]}</description>\n'
                        f'\t\t<year>1990</year>\n\t\t<publisher>Bench</publisher>\n'
                        f'\t\t<part name="cart" interface="bench_cart">\n']
            for area, salt in (("prg", 0), ("chr", 0x5A5A5A5A)):
                software.append(
                    f'\t\t\t<dataarea name="{area}" size="{rom.get("size", "0")}">\n'
                    f'\t\t\t\t<rom name="{name}.{area}" size="{rom.get("size", "0")}" '
                    f'crc="{crc ^ salt:08x}" sha1="{rom["sha1"].lower()}" offset="0"/>\n'
                    f'\t\t\t</dataarea>\n')
            software.append("\t\t</part>\n\t</software>\n")
            text = "".join(software)
            parts.append(text)
            size += len(text)
            records += 2
            if size >= args.list_bytes:
                break
        round_number += 1
    parts.append("</softwarelist>\n")
    with open(os.path.join(args.out, "softwarelist.xml"), "w", encoding="utf-8",
              errors="surrogateescape") as out:
        out.writelines(parts)

    with open(os.path.join(args.out, "manifest.tsv"), "w") as out:
        out.write(f"smdb.txt\t{len(smdb)}\nsoftwarelist.xml\t{records}\n")


if __name__ == "__main__":
    main()
