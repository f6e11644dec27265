#!/usr/bin/env python3
"""Makes the DAT import benchmark's corpus from the No-Intro DATs (clrmamepro text format).

For every DAT of the folder: a copy of it and its Logiqx XML version, written as the groups
publish both (the header, then every game with its roms and all their fields). Then one large
DAT of at least --min-bytes in each format: the games of all the DATs over and over, each round
with its own names and CRC-32s, so that every record is different. The manifest (file, tab,
the number of records an import must write) is written last, so its presence means the corpus
is complete.
"""
import argparse
import os
import re
import shutil
import sys
from xml.sax.saxutils import escape, quoteattr

QUOTED = re.compile(r'^\t(name|description|version|homepage|region) "(.*)"$')
ROM = re.compile(r'^\trom \( (.*) \)$')
PAIR = re.compile(r'(\w+) ("[^"]*"|\S+)')


def read_dat(path):
    """The header's fields and the games, each a name and its roms as lists of (key, value)."""
    header, games, game = {}, [], None
    with open(path, encoding="utf-8", errors="surrogateescape") as dat:
        for line in dat.read().splitlines():
            if line.startswith("game ("):
                game = {"name": "", "roms": []}
                games.append(game)
            quoted = QUOTED.match(line)
            if quoted and game is None:
                header[quoted.group(1)] = quoted.group(2)
            elif quoted and quoted.group(1) == "name":
                game["name"] = quoted.group(2)
            rom = ROM.match(line)
            if rom and game is not None:
                game["roms"].append([(key, value.strip('"')) for key, value in PAIR.findall(rom.group(1))])
    return header, games


def renamed(games, round_number):
    """The games with " (Round N)" in their names and every CRC-32 changed by the round."""
    if round_number == 0:
        return games
    suffix = f" (Round {round_number})"
    result = []
    for game in games:
        roms = []
        for rom in game["roms"]:
            fields = []
            for key, value in rom:
                if key == "name":
                    stem, dot, extension = value.rpartition(".")
                    value = f"{stem}{suffix}.{extension}" if dot else value + suffix
                elif key == "crc":
                    value = f"{int(value, 16) ^ (round_number * 0x9E3779B1 & 0xFFFFFFFF):08X}"
                fields.append((key, value))
            roms.append(fields)
        result.append({"name": game["name"] + suffix, "roms": roms})
    return result


def clrmamepro_text(header, games):
    parts = ["clrmamepro (\n"]
    parts += [f'\t{key} "{value}"\n' for key, value in header.items()]
    parts.append(")\n\n")
    for game in games:
        parts.append(f'game (\n\tname "{game["name"]}"\n')
        for rom in game["roms"]:
            fields = " ".join(f'{key} "{value}"' if key == "name" else f"{key} {value}"
                              for key, value in rom)
            parts.append(f"\trom ( {fields} )\n")
        parts.append(")\n")
    return "".join(parts)


def logiqx_text(header, games):
    parts = ['<?xml version="1.0"?>\n'
             '<!DOCTYPE datafile PUBLIC "-//Logiqx//DTD ROM Management Datafile//EN" '
             '"http://www.logiqx.com/Dats/datafile.dtd">\n<datafile>\n\t<header>\n']
    parts += [f"\t\t<{key}>{escape(value)}</{key}>\n" for key, value in header.items()]
    parts.append("\t</header>\n")
    for game in games:
        name = quoteattr(game["name"])
        parts.append(f"\t<game name={name}>\n\t\t<description>{escape(game['name'])}</description>\n")
        for rom in game["roms"]:
            fields = " ".join(f"{key}={quoteattr(value)}" for key, value in rom)
            parts.append(f"\t\t<rom {fields}/>\n")
        parts.append("\t</game>\n")
    parts.append("</datafile>\n")
    return "".join(parts)


HEADER_LENGTHS = (16, 64, 128, 512)


def records(games):
    """The records an import writes: one per rom with a CRC-32 that is not marked nodump, a rom
    that several games share (the same CRC-32 and name without its extension) once, and none for
    a headered rom beside its headerless form (the name's extension alone differs, the size by a
    header's length)."""
    roms = []
    for game in games:
        for rom in game["roms"]:
            fields = dict(rom)
            if "crc" in fields and fields.get("status") != "nodump":
                name = fields.get("name", "")
                stem, dot, extension = name.rpartition(".")
                if not dot or "/" in extension or "\\" in extension:
                    stem, extension = name, ""
                size = int(fields["size"]) if fields.get("size", "").isdigit() else None
                roms.append((fields["crc"].upper(), stem, extension.lower(), size))
    forms = {(stem, size): set() for _, stem, _, size in roms}
    for _, stem, extension, size in roms:
        forms[(stem, size)].add(extension)

    def headered(stem, extension, size):
        return size is not None and any(
            forms.get((stem, size - length), set()) - {extension} for length in HEADER_LENGTHS)

    return len({(crc, stem) for crc, stem, extension, size in roms
                if not headered(stem, extension, size)})


def write(folder, name, text):
    with open(os.path.join(folder, name), "w", encoding="utf-8", errors="surrogateescape") as out:
        out.write(text)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("dats", help="folder of No-Intro DATs in the clrmamepro text format")
    parser.add_argument("out", help="folder to make")
    parser.add_argument("--min-bytes", type=int, default=50_000_000)
    args = parser.parse_args()

    os.makedirs(args.out)
    manifest, everything = [], []
    for file_name in sorted(os.listdir(args.dats)):
        if not file_name.endswith(".dat"):
            continue
        header, games = read_dat(os.path.join(args.dats, file_name))
        base = file_name[:-len(".dat")]
        shutil.copyfile(os.path.join(args.dats, file_name), os.path.join(args.out, file_name))
        write(args.out, base + ".xml", logiqx_text(header, games))
        manifest += [(base + ".dat", records(games)), (base + ".xml", records(games))]
        everything += games
    if not everything:
        sys.exit(f"no DAT in {args.dats}")

    header = {"name": "Large", "description": "Every game of the DATs, round after round"}
    rounds = -(-args.min_bytes // len(logiqx_text(header, everything).encode("utf-8", "surrogateescape")))
    games = [game for n in range(rounds) for game in renamed(everything, n)]
    write(args.out, "large.xml", logiqx_text(header, games))
    write(args.out, "large.dat", clrmamepro_text(header, games))
    manifest += [("large.dat", records(games)), ("large.xml", records(games))]

    write(args.out, "manifest.tsv", "".join(f"{name}\t{count}\n" for name, count in manifest))


if __name__ == "__main__":
    main()
