#!/usr/bin/env python3
"""Writes the seed inputs of fuzz/seeds/: small, each showing one layout or syntax the reader
must handle. Run from the project folder; inputs the fuzzers found are added beside them by hand."""
import base64
import gzip
import io
import lzma
import os
import struct
import zipfile
import zlib

SEEDS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "seeds")


def put(target, name, data):
    os.makedirs(os.path.join(SEEDS, target), exist_ok=True)
    with open(os.path.join(SEEDS, target, name), "wb") as out:
        out.write(data if isinstance(data, bytes) else data.encode())


def zip_bytes(entries, method=zipfile.ZIP_STORED, comment=b"", zip64=False, stream=False):
    buffer = io.BytesIO()
    target = buffer
    if stream:  # written where it cannot seek back: data descriptors follow the entries
        class Unseekable(io.RawIOBase):
            def writable(self):
                return True

            def write(self, b):
                return buffer.write(b)
        target = Unseekable()
    with zipfile.ZipFile(target, "w", method) as archive:
        archive.comment = comment
        for name, data in entries:
            info = zipfile.ZipInfo(name, (2024, 1, 2, 3, 4, 6))
            info.compress_type = method
            if name.startswith("link"):
                info.create_system = 3
                info.external_attr = 0o120777 << 16
            with archive.open(info, "w", force_zip64=zip64) as entry:
                entry.write(data)
    return buffer.getvalue()


ROM = bytes(range(256)) * 2
ZIPS = {
    "stored": zip_bytes([("rom.bin", ROM)]),
    "deflated": zip_bytes([("rom.bin", ROM * 4)], zipfile.ZIP_DEFLATED),
    "two_entries": zip_bytes([("readme.txt", b"read me"), ("rom.bin", ROM), ("other.bin", b"x")]),
    "comment": zip_bytes([("rom.bin", ROM)], comment=b"a comment PK\x05\x06 inside"),
    "zip64": zip_bytes([("rom.bin", ROM)], zip64=True),
    "descriptor": zip_bytes([("rom.bin", ROM)], zipfile.ZIP_DEFLATED, stream=True),
    "folders": zip_bytes([("dir/", b""), ("dir/rom.bin", ROM), ("../up.sms", b"u"),
                          ("link.bin", b"/etc/passwd")]),
    "bzip2": zip_bytes([("rom.bin", ROM * 8)], zipfile.ZIP_BZIP2),
    "empty": zip_bytes([]),
}
# Found: a zip64 locator whose record position wraps round when the record's size is added.
ZIP64_WRAP = (b"x" * 100 + b"PK\x06\x07" + struct.pack("<IQI", 0, 0xFFFFFFFFFFFFFFFC, 1) +
              b"PK\x05\x06" + struct.pack("<HHHHIIH", 0, 0, 1, 1, 0, 0, 0))
put("zip_view", "zip64_locator_wraps.zip", ZIP64_WRAP)
# Found by the fuzzer, as a timeout: a zip64 directory size near 2^64 made the window the reader
# asked for wrap round to one byte less than the file, and the reader read for ever.
put("zip_view", "zip64_size_wraps.zip", base64.b64decode(
    "UEtQSwYGBP8UAAQUAAgB" + "/" * 128 + "CACRgxhp//////8CAAAAAgAACxYWFhYWFhYWFhYWFhYWFhYWFhYWFgB4"
    "eHh4eHh4UEsGBwAAAAACAAAAAAAAAAEAAABQSwUGAAAAAAEAAQULAAAAAAEAAQEAAAAAAAAAAAAAAAAASQEA"))
for name, data in ZIPS.items():
    put("zip_view", name + ".zip", data)
    put("zip_component", name + ".zip", data)
for selector, name in enumerate(["stored", "two_entries", "zip64", "descriptor", "comment"]):
    put("zip_rename", name, bytes([selector]) + ZIPS[name])

put("romdata", "records.romdata",
    "!Test format\r\n!.sms.sg\r\n"
    "90160849   007 James Bond (Japan)\r\n"
    "a8b5b57f H Hacked (Japan)\r\n"
    "EA921F7C D Arno Dash (World) (Aftermarket)\r\n"
    "12345678 F Headered\tH512\r\n"
    "23456789 F Footered\tF64\r\n"
    "3456789A O Overdump\t20000\r\n"
    "456789AB B Bad\t7FF0=3C&7FF1=00\r\n"
    "56789ABC E Wrong extension\tsms\r\n"
    "! a comment\r\n\r\n")
put("romdata", "extras.romdata",
    "!Extras\r\n!.bin\r\n"
    "90160849   Disc (Track 1)\r\n!+size=16384\tsha1=88d8c1f56f06ec76be285c29f41322a748f7c4db"
    "\tmd5=b2ac0c7755e0d6ba0a737861ee190a53\tgame=Disc\r\n"
    "A8B5B57F   Disc (Track 2)\r\n!+size=1\tgame=Disc\tnew=key\r\n"
    "!+size=2\r\n\r\n00000001   Alone\n!+size=x\tsha1=00\n")
put("romdata", "short_lines.romdata", "!Short\n!.a\nAB\n12345678\n12345678 \n!\n")

put("clrmamepro_dat", "two_games.txt",
    'clrmamepro (\n\tname "Sega - SG-1000"\n\tdescription "Sega - SG-1000"\n)\n\n'
    'game (\n\tname "007 James Bond (Japan)"\n'
    '\trom ( name "007 James Bond (Japan).sg" size 16384 crc 90160849 md5 B2AC0C77 )\n)\n'
    'game (\n\tname "Arno Dash (World) (Aftermarket)"\n'
    '\trom ( name "Arno Dash (World) (Aftermarket).sg" size 32768 crc EA921F7C )\n'
    '\trom ( name "Missing.sg" size 1 flags nodump )\n)\n'
    'resource ( name "bios" rom ( name "[BIOS] x.sg" crc 01234567 ) )\n')
put("clrmamepro_dat", "escapes.txt",
    'clrmamepro ( name "Quote \\" and \\\\ slash" )\ngame ( name x rom ( name noquotes.sg crc abcdef01 ) )\n')

put("clrmamepro_dat", "nameless_roms.txt",
    'clrmamepro (\n\tname "Maker - Console"\n)\n'
    'game (\n\tname "Named (World) (v1.1)"\n\trom ( crc 0a1b2c3d size 4 sha1 - )\n'
    '\trom ( crc 0a1b2c3e size 5 )\n)\n'
    'game (\n\tcomment "Commented (Japan)"\n\trom ( crc 11111111 )\n)\n'
    'game (\n\trom ( md5 B2AC0C7755E0D6BA0A737861EE190A53 )\n\tname "Late name"\n)\n')
# The headered and headerless forms of a rom, which make one record, and near misses.
put("clrmamepro_dat", "headered_pairs.txt",
    'game ( name "A" rom ( name "A (World).nes" size 32784 crc 11111111 ) )\n'
    'game ( name "A" rom ( name "A (World).unh" size 32768 crc 22222222 ) )\n'
    'game ( name "L" rom ( name "L.bll" size 9 crc 33333333 ) rom ( name "L.lnx" size 2112 crc '
    '44444444 ) rom ( name "L.lyx" size 2048 crc 55555555 ) rom ( name "L.LYX" size 2048 crc '
    '55555555 ) )\n'
    'game ( name "S" rom ( name "S.smc" size 1536 crc 66666666 ) rom ( name "S.SMC" size 1024 '
    'crc 77777777 ) rom ( name "S" size 512 crc 88888888 ) rom ( name "S.x" crc 99999999 ) )\n')
SHA256 = "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"
put("smdb_dat", "pack.txt",
    f"{SHA256}\tMaker - Console/Alpha (World).md\t88d8c1f56f06ec76be285c29f41322a748f7c4db"
    f"\tb2ac0c7755e0d6ba0a737861ee190a53\t0a1b2c3d\r\n"
    f"{SHA256}\tBeta (World) (Hack).bin\t-\t\t11111111\r\n\r\n"
    f"{SHA256}\tsub\\Gamma.md\t\t\t\n")
put("mame_list", "softwarelist.xml",
    '<?xml version="1.0"?>\n<!DOCTYPE softwarelist SYSTEM "softwarelist.dtd">\n'
    '<softwarelist name="cons" description="Console cartridges">\n'
    ' <software name="alpha"><description>Alpha</description><part name="cart" interface="c">'
    '<dataarea name="rom" size="8"><rom name="alpha.bin" size="4" crc="0a1b2c3d" '
    'sha1="88d8c1f56f06ec76be285c29f41322a748f7c4db" offset="0"/>'
    '<rom size="4" offset="4" loadflag="continue"/></dataarea></part></software>\n'
    ' <software name="beta"><part name="cart" interface="c">'
    '<dataarea name="prg" size="4"><rom name="beta.prg" size="4" crc="11111111"/></dataarea>'
    '<dataarea name="chr" size="4"><rom name="beta.chr" size="4" crc="22222222"/>'
    '<rom name="x" status="nodump"/></dataarea>'
    '<diskarea name="cd"><disk name="d" sha1="88d8c1f56f06ec76be285c29f41322a748f7c4db"/>'
    '</diskarea></part></software>\n</softwarelist>\n')
put("mame_list", "machines.xml",
    '<?xml version="1.0"?>\n<mame build="0.250">\n'
    ' <machine name="puckman"><description>PuckMan</description>'
    '<rom name="pm1.6e" size="4096" crc="c1e6ab10" region="maincpu"/>'
    '<rom name="pm1.6f" size="4096" crc="1a6fb2d4" merge="x"/><rom name="bad" size="1"/>'
    '<device_ref name="z80"/></machine>\n'
    ' <machine name="z80" isdevice="yes"/>\n</mame>\n')

# Found: blocks nested deeper than any DAT nests them, one call each.
put("clrmamepro_dat", "nested_too_deep.txt", "game (\n" + "a (" * 70 + "\n")
# Roms known by a digest alone, of one name: a record each, since their digests differ.
put("clrmamepro_dat", "same_name_other_digests.txt",
    'game ( name "Same" rom ( md5 b2aa0c7755e0d6ba0a737861ee190a53 ) )\n'
    'game ( name "Same" rom ( md5 b2aa0c7755e0d6ba0a737862ee190a53 ) )\n')
put("logiqx_dat", "datafile.xml",
    '<?xml version="1.0"?>\n<!DOCTYPE datafile>\n<datafile>\n'
    '\t<header><name>Sega - Game Gear</name><description>x</description></header>\n'
    '\t<game name="5 in One FunPak (USA)">\n'
    '\t\t<rom name="5 in One FunPak (USA).gg" size="262144" crc="F85A8CE8"/>\n\t</game>\n'
    '\t<machine name="m"><rom name="Demo (Demo).gg" crc="0123abcd"/>'
    '<rom name="none.gg" status="nodump"/><rom name="nocrc.gg"/></machine>\n'
    '</datafile>\n')
put("logiqx_dat", "entities.xml",
    '\ufeff<datafile><header><name>A &amp; B &#233;</name></header>'
    '<game name="g"><rom name="a&lt;b&gt;.gg" crc="FFFFFFFF"/></game></datafile>')

TINY_DAT = ('clrmamepro (\n\tname "Maker - Console"\n)\n'
            'game (\n\tname "A"\n\trom ( name "Alpha (World).md" size 4 crc 0a1b2c3d )\n)\n'
            'game (\n\tname "B"\n\trom ( name "Alpha (World).md" size 4 crc 0a1b2c3d )\n)\n')
put("dat_file", "plain.txt", TINY_DAT)
put("dat_file", "zipped.zip", zip_bytes([("Maker - Console.dat", TINY_DAT.encode())], zipfile.ZIP_DEFLATED))
put("dat_file", "two_dats.zip", zip_bytes([("a.dat", TINY_DAT.encode()), ("b/c.xml", b"<datafile/>")]))
put("dat_file", "no_dat.zip", zip_bytes([("readme.txt", b"x")]))

put("settings_file", "Romsift.ini",
    "; kept by hand\n[Settings]\nMaximised=1\nTop=10\nLeft=-20\nWidth=640\nHeight=480\n"
    "Vertical split position=150\nFormat=Game Gear\nDirectory=/roms/gg\n"
    "Include subdirectories=1\nName column width=300\nCRC column width=70\nFont name=\"  Spaced \"\n"
    "Font size=9\nFont style=3\nZip compression=9\nSecret number=0x22C17C51\n"
    "[Favourite folders]\n/a\n/b c\n"
    "[Options menu]\nUpdate while scanning=no\nLog activites=1\nAppend log=yes\n"
    "[Toolbars]\nToolbar 0 width=80\nToolbar 0 index=2\nToolbar 2 break=1\n"
    "[Icons]\nGame Gear=3\nTest=12\n")
put("settings_file", "crlf.ini", "[settings]\r\nWIDTH = 0x100\r\nformat=\r\n[Icons]\r\nTest=x\r\n")
# A favourite key with a single "&", as a hand edit (here a stray carriage return) leaves it: it
# must be written back under the same key, not joined by its doubled form.
put("settings_file", "single_ampersand_key.ini",
    "[Favourite folders]\n/a\nZOption[settings]\r&WIDTH = 0x100\r\n/roms/R&D=\n")

ROM_BYTES = bytes((i * 7) & 0xFF for i in range(600))
FIX_SEEDS = {
    "header": (0, b"H512"),
    "footer": (0, b"F64"),
    "overdump": (1, b"200"),
    "patch": (2, b"7F=3C&80=00"),
    "patch_commas": (3, b"1ff=3c,0=FF 10=1"),
    "extension": (4, b"gg"),
}
for name, (selector, fix) in FIX_SEEDS.items():
    put("fix_data", name, bytes([selector]) + fix + b"\n" + ROM_BYTES)


# 7z archives written here byte by byte: files stored one per folder, under a plain header or
# one packed with LZMA or LZMA2 (raw streams from Python's lzma, with the properties 7z keeps).
def sevenzip_number(value):
    if value < 0x80:
        return bytes([value])
    if value < 0x4000:
        return bytes([0x80 | (value >> 8), value & 0xFF])
    return bytes([0xE0 | (value >> 24)]) + struct.pack("<I", value)[:3]


def sevenzip_header(files, pack_sizes, empty=()):
    n = sevenzip_number
    streams = [data for name, data in files if name not in empty]
    out = b"\x01\x04\x06" + n(0) + n(len(streams)) + b"\x09" + b"".join(n(len(d)) for d in streams)
    out += b"\x00\x07\x0b" + n(len(streams)) + b"\x00" + b"\x01\x01\x00" * len(streams)
    out += b"\x0c" + b"".join(n(len(d)) for d in streams)
    out += b"\x0a\x01" + b"".join(struct.pack("<I", zlib.crc32(d)) for d in streams) + b"\x00\x00"
    out += b"\x05" + n(len(files))
    if empty:
        bits = 0
        for i, (name, _) in enumerate(files):
            if name in empty:
                bits |= 0x80 >> i
        out += b"\x0e" + n(1) + bytes([bits]) + b"\x0f" + n(1) + b"\x80"
    names = b"\x00" + b"".join(name.encode("utf-16-le") + b"\x00\x00" for name, _ in files)
    out += b"\x11" + n(len(names)) + names + b"\x00\x00"
    return out


def sevenzip_archive(files, packing=None, empty=()):
    data = b"".join(d for name, d in files if name not in empty)
    header = sevenzip_header(files, [len(d) for _, d in files], empty)
    if packing == "lzma":
        filters = [{"id": lzma.FILTER_LZMA1, "dict_size": 1 << 16, "lc": 3, "lp": 0, "pb": 2}]
        coder = b"\x23\x03\x01\x01\x05" + bytes([(2 * 5 + 0) * 9 + 3]) + struct.pack("<I", 1 << 16)
    elif packing == "lzma2":
        filters = [{"id": lzma.FILTER_LZMA2, "dict_size": 1 << 16}]
        coder = b"\x21\x21\x01\x08"
    if packing:
        packed = lzma.compress(header, format=lzma.FORMAT_RAW, filters=filters)
        n = sevenzip_number
        encoded = b"\x17\x06" + n(len(data)) + n(1) + b"\x09" + n(len(packed)) + b"\x00"
        encoded += b"\x07\x0b\x01\x00\x01" + coder + b"\x0c" + n(len(header))
        encoded += b"\x0a\x01" + struct.pack("<I", zlib.crc32(header)) + b"\x00\x00"
        data += packed
        header = encoded
    start = struct.pack("<QQI", len(data), len(header), zlib.crc32(header))
    return b"7z\xbc\xaf\x27\x1c\x00\x04" + struct.pack("<I", zlib.crc32(start)) + start + data + header


SEVENZIP_FILES = [("game.sms", ROM_BYTES), ("docs/readme.txt", b"read me"), ("empty.sms", b"")]
put("seven_zip_header", "plain.7z", sevenzip_archive(SEVENZIP_FILES[:2]))
put("seven_zip_header", "lzma.7z", sevenzip_archive(SEVENZIP_FILES[:2], "lzma"))
put("seven_zip_header", "lzma2.7z", sevenzip_archive(SEVENZIP_FILES, "lzma2", {"empty.sms"}))
put("seven_zip_header", "empty.7z", sevenzip_archive([]))

put("gzip_trailer", "named.gz", gzip.compress(b"", mtime=0)[:3] + b"\x08" +
    gzip.compress(ROM_BYTES, mtime=0)[4:10] + b"game.sms\x00" + zlib.compress(ROM_BYTES)[2:-4] +
    struct.pack("<II", zlib.crc32(ROM_BYTES), len(ROM_BYTES)))
put("gzip_trailer", "nameless.gz", gzip.compress(ROM_BYTES, mtime=0))
put("gzip_trailer", "extra.gz", b"\x1f\x8b\x08\x0c" + bytes(6) + b"\x04\x00AB\x00\x00dir/r\xe9m.sms\x00" +
    zlib.compress(b"x")[2:-4] + struct.pack("<II", zlib.crc32(b"x"), 1))


def gzip_member(data, flags=0, fields=b"", level=6, raw=None):
    """A gzip member with the header fields given (extra, name, comment, header CRC as the flags
    say, already encoded), deflated at the level given or holding the raw deflate data given."""
    header = b"\x1f\x8b\x08" + bytes([flags]) + bytes(5) + b"\x03" + fields
    if flags & 0x02:
        header += struct.pack("<H", zlib.crc32(header) & 0xFFFF)
    if raw is None:
        packer = zlib.compressobj(level, zlib.DEFLATED, -15)
        raw = packer.compress(data) + packer.flush()
    return header + raw + struct.pack("<II", zlib.crc32(data), len(data) & 0xFFFFFFFF)


# Gzip data, after the byte that chooses the block size it is read in.
GZIP_ROM = bytes((i * 13 + i // 97) & 0xFF for i in range(3000)) + b"abc" * 400
GZIP_SEEDS = {
    "one_member": gzip_member(GZIP_ROM),
    "stored": gzip_member(GZIP_ROM[:1000], level=0),
    "members": gzip_member(GZIP_ROM[:700]) + gzip_member(b"") + gzip_member(GZIP_ROM[700:], level=1),
    "every_field": gzip_member(GZIP_ROM, 0x1E, b"\x04\x00AB\x00\x00game.sms\x00a comment\x00"),
    "padded": gzip_member(GZIP_ROM[:500]) + bytes(40),
    "fixed_codes": gzip_member(b"abc", raw=b"\x4b\x4c\x4a\x06\x00"),
    "cut_off": gzip_member(GZIP_ROM)[:900],
    "bad_crc": gzip_member(GZIP_ROM)[:-8] + b"\x00" * 4 + struct.pack("<I", len(GZIP_ROM)),
}
for selector, (name, data) in enumerate(GZIP_SEEDS.items()):
    put("gzip_stream", name + ".gz", bytes([selector * 9]) + data)

# A file in each layout, after the byte that chooses the pieces it is read in.
LAYOUT_BODY = bytes((i * 7 + i // 251) & 0xFF for i in range(16 * 1024))
LAYOUT_SEEDS = {
    "ines": b"NES\x1a" + bytes(12) + LAYOUT_BODY[:1024],
    "fwnes": b"FDS\x1a" + bytes(12) + LAYOUT_BODY[:2000],
    "lynx": b"LYNX" + bytes(60) + LAYOUT_BODY[:1024],
    "a7800": b"\x01ATARI7800" + bytes(118) + LAYOUT_BODY[:1024],
    "smd": b"\x01\x03" + bytes(6) + b"\xaa\xbb" + bytes(502) + LAYOUT_BODY,
    "v64": b"\x37\x80\x40\x12" + LAYOUT_BODY[:1020],
    "n64": b"\x40\x12\x37\x80" + LAYOUT_BODY[:1020],
    "copier": bytes(512) + LAYOUT_BODY[:1024],
}
for index, (name, data) in enumerate(LAYOUT_SEEDS.items()):
    put("rom_layout", name, bytes([index * 31]) + data)
