#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "archive/archive_listing.h"
#include "ops/delete_duplicates.h"
#include "ops/disk_file_changes.h"
#include "ops/rename_roms.h"
#include "ops/test_zips.h"
#include "ops/unzip_roms.h"
#include "ops/zip_roms.h"
#include "platform/platform.h"
#include "support/dat_files.h"
#include "support/exfat_disk.h"
#include "support/fault_fs.h"
#include "support/listed_rows.h"
#include "support/ops_fixture.h"
#include "support/shell_command.h"
#include "text/text_case.h"
#include "zip/crc32.h"

namespace {

// Roms of the format (.sms) and a text, in a folder of their own, from which archives are made
// beside the roms the operations list.
struct ArchiveFixture : OpsFixture {
    ArchiveFixture()
        : OpsFixture(RecordOf(RomBytes(70000, 'a'), ' ', "Alpha") +
                     RecordOf(RomBytes(900, 'b'), ' ', "Beta"))
    {
        sources.Write("a.sms", RomBytes(70000, 'a'));
        sources.Write("b.sms", RomBytes(900, 'b'));
        sources.Write("notes/readme.txt", "not a rom");
        // Older than any extraction, so that a file given the time it was extracted shows.
        for (const char* file : {"a.sms", "b.sms", "notes/readme.txt"})
            SetFileModifiedTime(sources.Path() + file, 1000000000);
    }
    // Makes the archive in the listed folder with the command (run among the sources, $A its
    // path) and lists it with the CRC of its rom.
    std::string AddArchive(const std::string& name, const std::string& command,
                           const std::string& romCrc, int kind = kKindGoodDump)
    {
        const std::string path = Path(name);
        EXPECT_EQ(RunShell("cd " + ShellQuote(sources.Path()) + " && A=" + ShellQuote(path) +
                           " && (" + command + ") >/dev/null"),
                  0)
            << command;
        AddRow(path, romCrc, "Archived", kind);
        return path;
    }
    TempFolder sources;
};

const std::string kAlphaCrc = CrcOf(OpsFixture::RomBytes(70000, 'a'));
const std::string kBetaCrc = CrcOf(OpsFixture::RomBytes(900, 'b'));

// What the archives of many files hold under each name: the name fifty times, so that every
// file is told by its bytes.
std::string BytesNamed(const std::string& name)
{
    std::string bytes;
    for (int i = 0; i < 50; ++i) bytes += name;
    return bytes;
}

// "f000.sms" on, with the given names at their places instead.
std::vector<std::string> ManyFileNames(size_t count,
                                       const std::vector<std::pair<size_t, std::string>>& placed)
{
    std::vector<std::string> names;
    for (size_t n = 0; n < count; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "f%03zu.sms", n);
        names.push_back(name);
    }
    for (const auto& [at, name] : placed) names[at] = name;
    return names;
}

// For AddArchive: a tar of the names, each holding BytesNamed.
std::string TarCommand(const std::vector<std::string>& names)
{
    std::string list;
    for (const std::string& name : names) list += "'" + name + "',";
    return "python3 -c \"import tarfile,sys,io\n"
           "t=tarfile.open(sys.argv[1],'w')\n"
           "for name in [" +
           list +
           "]:\n"
           "  data=name.encode()*50; i=tarfile.TarInfo(name); i.size=len(data)\n"
           "  t.addfile(i,io.BytesIO(data))\n"
           "t.close()\" \"$A\"";
}

// Expects the folder to hold each named file with the bytes BytesNamed gives it and, beside
// them, only the other files (full paths).
void ExpectNamedFilesAndOnly(const std::string& folder, const std::vector<std::string>& names,
                             std::vector<std::string> others)
{
    for (const std::string& name : names) {
        EXPECT_EQ(ReadBytes(folder + name), BytesNamed(name)) << name;
        others.push_back(folder + name);
    }
    std::sort(others.begin(), others.end());
    EXPECT_EQ(FilesUnder(folder), others);
}

// The disk's changes, with a look after each change made by other code (the n-th, from 0): set
// as the session's changes where a dry run's go.
class WatchedFileChanges final : public FileChanges {
public:
    std::function<void(size_t made)> afterMake;

    bool Exists(const std::string& path) override { return m_disk.Exists(path); }
    bool FolderExists(const std::string& path) override { return m_disk.FolderExists(path); }
    std::string ContentsOf(const std::string& path) override { return m_disk.ContentsOf(path); }
    int Move(const std::string& from, const std::string& to) override
    {
        return m_disk.Move(from, to);
    }
    bool CreateFolder(const std::string& path) override { return m_disk.CreateFolder(path); }
    int RemoveCopy(const std::string& path, bool permanently,
                   const std::function<std::string(const std::string&)>& whyKeep,
                   std::string& why) override
    {
        return m_disk.RemoveCopy(path, permanently, whyKeep, why);
    }
    int Remove(const std::string& path) override { return m_disk.Remove(path); }
    void MakeWritable(const std::string& path) override { m_disk.MakeWritable(path); }
    bool Rewrite(const std::string& path, const std::string& action,
                 const std::function<bool(const std::string&)>& step) override
    {
        return m_disk.Rewrite(path, action, step);
    }
    bool Make(const Change& change, const std::function<bool()>& act) override
    {
        const bool made = m_disk.Make(change, act);
        if (afterMake) afterMake(m_made++);
        return made;
    }

private:
    DiskFileChanges m_disk;
    size_t m_made = 0;
};

// Changes the first byte of the file without a name that this process has open and that holds
// the bytes, as another program writing to it would.
void ChangeUnnamedFile(const std::string& bytes)
{
    for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        const std::string target = std::filesystem::read_symlink(fd.path(), error).string();
        if (error || target.find(" (deleted)") == std::string::npos) continue;
        if (ReadBytes(fd.path().string()) != bytes) continue;
        std::fstream file(fd.path(), std::ios::in | std::ios::out | std::ios::binary);
        file.put('X');
        ASSERT_TRUE(file.flush()) << target;
        return;
    }
    FAIL() << "no file without a name holds " << bytes.substr(0, 16);
}

}  // namespace

// Every archive kind is extracted as a zip is: each file into the archive's folder under its own
// name, with the right bytes; the archive goes and the roms are listed in its place.
TEST(ArchiveOperations, ExtractTakesEveryFileOutOfEachKindAndTheArchiveGoes)
{
    const struct {
        const char* archive;
        const char* command;
        std::vector<std::string> files;  // what the folder holds afterwards
    } cases[] = {
        {"solid.7z", "7z a -bd -ms=on \"$A\" a.sms b.sms notes", {"a.sms", "b.sms", "readme.txt"}},
        {"plain-header.7z", "7z a -bd -mhc=off -m0=lzma \"$A\" a.sms", {"a.sms"}},
        {"t.tar.gz", "tar czf \"$A\" a.sms notes", {"a.sms", "readme.txt"}},
        {"t.tar.bz2", "tar cjf \"$A\" b.sms", {"b.sms"}},
        {"t.tar.xz", "tar cJf \"$A\" a.sms", {"a.sms"}},
        {"t.tar.zst", "tar --zstd -cf \"$A\" a.sms", {"a.sms"}},
        {"a.sms.gz", "gzip -c a.sms > \"$A\"", {"a.sms"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.archive);
        ArchiveFixture f;
        f.host.answers = {Host::Answer::Yes};
        const std::string archive = f.AddArchive(c.archive, c.command, kAlphaCrc);
        const OperationOutcome outcome = UnzipRoms(f.session, f.host, false);
        EXPECT_EQ(outcome.failures, 0);
        EXPECT_EQ(outcome.error, "");
        EXPECT_FALSE(f.Exists(archive));
        for (const std::string& file : c.files) {
            const std::string source = file == "readme.txt" ? "notes/readme.txt" : file;
            EXPECT_EQ(ReadBytes(f.Path(file)), ReadBytes(f.sources.Path() + source)) << file;
            // The date the archive keeps (a gzip file keeps none that is read).
            std::time_t extracted = 0;
            std::time_t original = 0;
            ASSERT_TRUE(FileModifiedTime(f.Path(file), extracted));
            ASSERT_TRUE(FileModifiedTime(f.sources.Path() + source, original));
            if (!EndsWithNoCase(c.archive, ".gz") || EndsWithNoCase(c.archive, ".tar.gz")) {
                EXPECT_EQ(extracted, original) << file;
            }
        }
        std::vector<std::string> roms;
        for (const std::string& file : c.files)
            if (file != "readme.txt") roms.push_back(f.Path(file));
        EXPECT_EQ(f.Locations(), roms);
        ASSERT_FALSE(f.host.boxes.empty());
        EXPECT_NE(f.host.boxes.front().text.find("extract all 1 archived rom(s)"),
                  std::string::npos);
    }
}

// RAR comes from libarchive's own tests, in the shared folder: a copy is extracted.
TEST(ArchiveOperations, ExtractTakesEveryFileOutOfARar)
{
    const std::string fixture = SharedArchivePath("rar_onetwothree.rar");
    if (!std::filesystem::exists(fixture)) {
        if (SharedDataRequired()) FAIL() << "cannot read " << fixture;
        GTEST_SKIP() << "the shared archives are not beside this checkout: " << fixture;
    }
    ArchiveFixture f;
    f.host.answers = {Host::Answer::Yes};
    const std::string archive = f.AddArchive("three.rar", "cp " + ShellQuote(fixture) + " \"$A\"",
                                             "00000000", kKindUnknown);
    EXPECT_EQ(UnzipRoms(f.session, f.host, false).failures, 0);
    EXPECT_FALSE(f.Exists(archive));
    EXPECT_EQ(ReadBytes(f.Path("one.rom")), "one\n");
    EXPECT_EQ(ReadBytes(f.Path("two.rom")), "two\n");
    EXPECT_EQ(ReadBytes(f.Path("three.rom")), "three\n");
}

// Names that lead out of the folder are taken by their last part; a link is refused, so the
// archive stays; nothing is written outside the folder.
TEST(ArchiveOperations, ExtractKeepsHostileNamesInTheFolderAndRefusesLinks)
{
    ArchiveFixture f;
    f.host.answers = {Host::Answer::Yes};
    const std::string archive = f.AddArchive(
        "hostile.tar",
        "python3 -c \"import tarfile,sys,io\n"
        "t=tarfile.open(sys.argv[1],'w')\n"
        "for name in ['../escape.sms','/abs/b.sms']:\n"
        "  data=open('a.sms','rb').read(); i=tarfile.TarInfo(name); i.size=len(data)\n"
        "  t.addfile(i,io.BytesIO(data))\n"
        "l=tarfile.TarInfo('link.sms'); l.type=tarfile.SYMTYPE; l.linkname='/etc/passwd'\n"
        "t.addfile(l)\n"
        "t.close()\" \"$A\"",
        kAlphaCrc);
    const std::string parent = std::filesystem::path(f.folder.Path()).parent_path().parent_path();
    const OperationOutcome outcome = UnzipRoms(f.session, f.host, false);
    EXPECT_EQ(outcome.failures, 1);
    EXPECT_TRUE(f.Exists(archive));
    EXPECT_EQ(ReadBytes(f.Path("escape.sms")), OpsFixture::RomBytes(70000, 'a'));
    EXPECT_EQ(ReadBytes(f.Path("b.sms")), OpsFixture::RomBytes(70000, 'a'));
    EXPECT_FALSE(f.Exists(f.Path("link.sms")));
    EXPECT_FALSE(std::filesystem::exists(parent + "/escape.sms"));
    EXPECT_FALSE(std::filesystem::exists("/abs/b.sms"));
    EXPECT_TRUE(
        f.Logged("Zip error - " + archive + ": \"link.sms\" was not extracted: it is a link"));
}

// More files than are open at once, and a name taken on the disk whose free name is also an
// entry's, the two entries in one batch or in two (the earlier one then flushed and read back on
// the worker thread, or named already, when the later one comes): every file is out with its
// bytes under the name one-at-a-time extraction gives it, and no temporary file is left.
TEST(ArchiveOperations, ExtractNamesEveryFileOfAManyFileArchiveAsItComes)
{
    const struct {
        const char* where;
        size_t taken, free;  // the places of the entries "c.sms" and "c_.sms"
    } cases[] = {
        {"one batch", 0, 1},
        {"the batch before, on the worker", 10, 20},
        {"one batch, with others on the worker", 110, 111},
        {"a batch named before", 0, 100},
        {"the last batch", 195, 199},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        ArchiveFixture f;
        f.host.answers = {Host::Answer::Yes};
        f.folder.Write("c.sms", "already here");
        const std::vector<std::string> names =
            ManyFileNames(200, {{c.taken, "c.sms"}, {c.free, "c_.sms"}});
        const std::string archive = f.AddArchive("many.tar", TarCommand(names), kAlphaCrc);
        const OperationOutcome outcome = UnzipRoms(f.session, f.host, false);
        EXPECT_EQ(outcome.failures, 0);
        EXPECT_FALSE(f.Exists(archive));
        EXPECT_EQ(ReadBytes(f.Path("c.sms")), "already here");
        EXPECT_EQ(ReadBytes(f.Path("c_.sms")), BytesNamed("c.sms"));
        EXPECT_EQ(ReadBytes(f.Path("c__.sms")), BytesNamed("c_.sms"));
        std::vector<std::string> numbered;
        std::copy_if(names.begin(), names.end(), std::back_inserter(numbered),
                     [](const std::string& name) { return name[0] == 'f'; });
        ExpectNamedFilesAndOnly(
            f.Path(""), numbered,
            {f.Path("Test.romdata"), f.Path("c.sms"), f.Path("c_.sms"), f.Path("c__.sms")});
    }
}

// A file whose bytes change on the disk after it was written (in the first batch, in one read
// back on the worker thread while the next is written, in the last) fails its reading back: it
// is reported, in the order of the entries, and takes no name. Every other file is out and the
// archive stays.
TEST(ArchiveOperations, ExtractLeavesAFileThatFailsItsReadingBackInAnyBatchUnnamed)
{
    ArchiveFixture f;
    f.host.answers = {Host::Answer::Yes};
    const std::vector<std::string> names = ManyFileNames(200, {});
    const std::string archive = f.AddArchive("many.tar", TarCommand(names), kAlphaCrc);
    const std::vector<size_t> changed = {10, 100, 195};
    WatchedFileChanges files;
    files.afterMake = [&](size_t made) {
        if (std::find(changed.begin(), changed.end(), made) != changed.end())
            ChangeUnnamedFile(BytesNamed(names[made]));
    };
    f.session.dryRun = &files;
    const OperationOutcome outcome = UnzipRoms(f.session, f.host, false);
    f.session.dryRun = nullptr;
    EXPECT_EQ(outcome.failures, 1);
    EXPECT_TRUE(f.Exists(archive));
    std::vector<std::string> errors;
    for (const auto& box : f.host.boxes)
        if (box.caption == "Zip error") errors.push_back(box.text);
    std::vector<std::string> expectedErrors;
    for (const size_t n : changed)
        expectedErrors.push_back("CRC error extracting " + names[n] + " from " + archive);
    EXPECT_EQ(errors, expectedErrors);
    std::vector<std::string> whole;
    for (size_t n = 0; n < names.size(); ++n)
        if (std::find(changed.begin(), changed.end(), n) == changed.end())
            whole.push_back(names[n]);
    ExpectNamedFilesAndOnly(f.Path(""), whole, {archive, f.Path("Test.romdata")});
}

// A Stop pressed in the middle of an archive of many files takes effect after it: that archive
// is all out and goes, the next is not begun.
TEST(ArchiveOperations, AStopDuringAManyFileArchiveEndsTheRunAfterIt)
{
    ArchiveFixture f;
    f.host.answers = {Host::Answer::Yes};
    const std::vector<std::string> first = ManyFileNames(150, {});
    std::vector<std::string> second;
    for (const std::string& name : first) second.push_back("g" + name);
    const std::string firstArchive = f.AddArchive("first.tar", TarCommand(first), kAlphaCrc);
    const std::string secondArchive = f.AddArchive("second.tar", TarCommand(second), kAlphaCrc);
    WatchedFileChanges files;
    files.afterMake = [&](size_t made) {
        if (made == 100) f.session.stopRequested = true;
    };
    f.session.dryRun = &files;
    const OperationOutcome outcome = UnzipRoms(f.session, f.host, false);
    f.session.dryRun = nullptr;
    EXPECT_TRUE(outcome.stopped);
    EXPECT_EQ(outcome.failures, 0);
    ExpectNamedFilesAndOnly(f.Path(""), first, {secondArchive, f.Path("Test.romdata")});
    EXPECT_EQ(f.Locations().front(), secondArchive);
}

// Where the disk makes no file without a name (exFAT through FUSE), each file is written under a
// temporary name and named before the next is begun: every file of a many-file archive is out
// and no temporary file is ever left beside another.
TEST(ArchiveOperations, ExtractOnADiskWithoutUnnamedFilesNamesEachFileAtOnce)
{
    ArchiveFixture f;
    TempFolder images;
    ExfatDisk disk;
    std::filesystem::create_directories(f.Path("ex"));
    REQUIRE_FAULT(disk.Mount(images.Path() + "exfat.img", f.Path("ex")),
                  "an exFAT disk through FUSE");
    f.host.answers = {Host::Answer::Yes};
    const std::vector<std::string> names = ManyFileNames(100, {});
    const std::string archive = f.AddArchive("ex/many.tar", TarCommand(names), kAlphaCrc);
    const auto temporaryFiles = [&] {
        int count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(f.Path("ex")))
            count += entry.path().extension() == ".tmp";
        return count;
    };
    WatchedFileChanges files;
    int mostLeft = 0;
    files.afterMake = [&](size_t) { mostLeft = std::max(mostLeft, temporaryFiles()); };
    f.session.dryRun = &files;
    const OperationOutcome outcome = UnzipRoms(f.session, f.host, false);
    f.session.dryRun = nullptr;
    EXPECT_EQ(outcome.failures, 0);
    EXPECT_EQ(mostLeft, 0);
    EXPECT_FALSE(f.Exists(archive));
    ExpectNamedFilesAndOnly(f.Path("ex/"), names, {});
}

// Test zips reads 7z, RAR, tar and gzip archives through, comparing every CRC, and changes
// nothing; a 7z whose data was damaged is reported.
TEST(ArchiveOperations, TestChecksEveryKindAndReportsDamage)
{
    ArchiveFixture f;
    f.host.answers = {Host::Answer::Yes};
    f.AddArchive("good.7z", "7z a -bd \"$A\" a.sms b.sms", kAlphaCrc);
    f.AddArchive("good.tar.xz", "tar cJf \"$A\" a.sms", kAlphaCrc);
    f.AddArchive("good.sms.gz", "gzip -c a.sms > \"$A\"", kAlphaCrc);
    const std::string damaged =
        f.AddArchive("damaged.7z", "7z a -bd -m0=copy \"$A\" b.sms", kBetaCrc, kKindDuplicate);
    std::string bytes = ReadBytes(damaged);
    bytes[40] = static_cast<char>(bytes[40] ^ 0x55);  // in the stored data of b.sms
    f.folder.Write("damaged.7z", bytes);
    const std::string rar = SharedArchivePath("rar_onetwothree.rar");
    const bool withRar = std::filesystem::exists(rar);
    if (withRar) f.AddRow(rar, "00000000", "Rar", kKindUnknown);
    const auto before = f.Files();
    const OperationOutcome outcome = TestZips(f.session, f.host, false);
    EXPECT_EQ(outcome.error, "");
    EXPECT_EQ(f.Files(), before);
    std::vector<std::string> errors;
    for (const auto& box : f.host.boxes)
        if (box.caption == "Zip error") errors.push_back(box.text);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(damaged), std::string::npos) << errors[0];
    EXPECT_NE(f.host.boxes.front().text.find(withRar ? "test all 5 zipped" : "test all 4 zipped"),
              std::string::npos);
}

// A 7z that holds a rom found nowhere else stays when its listed rom is a duplicate; one whose
// every rom is kept elsewhere goes.
TEST(ArchiveOperations, DeleteDuplicatesTakesA7zAsAWhole)
{
    ArchiveFixture f;
    f.host.answers = {Host::Answer::Yes};
    f.AddRom("a.sms", OpsFixture::RomBytes(70000, 'a'), "Alpha", kKindGoodDump);
    const std::string both =
        f.AddArchive("both.7z", "7z a -bd \"$A\" a.sms b.sms", kAlphaCrc, kKindDuplicate);
    const std::string alone =
        f.AddArchive("alone.7z", "7z a -bd \"$A\" a.sms", kAlphaCrc, kKindDuplicate);
    f.session.options.deletePermanently = true;
    DeleteDuplicates(f.session, f.host, false);
    EXPECT_TRUE(f.Exists(both));
    EXPECT_FALSE(f.Exists(alone));
    EXPECT_TRUE(f.Exists(f.Path("a.sms")));
}

// A duplicate in an archive of each kind is compared with the copy kept by its size and, under
// Verify, its SHA-1, read from the archive as it stands set aside (a gzip file no longer bearing
// the name its rom is named after), and goes.
TEST(ArchiveOperations, DeleteDuplicatesComparesTheRomOfEveryKindWithTheKeptCopy)
{
    for (const bool verify : {false, true}) {
        SCOPED_TRACE(verify ? "with Verify" : "without Verify");
        ArchiveFixture f;
        f.host.answers = {Host::Answer::Yes};
        f.session.options.verifyWithSha1 = verify;
        f.session.options.deletePermanently = true;
        f.AddRom("a.sms", OpsFixture::RomBytes(70000, 'a'), "Alpha", kKindGoodDump);
        const std::vector<std::string> duplicates = {
            f.AddArchive("a.7z", "7z a -bd \"$A\" a.sms", kAlphaCrc, kKindDuplicate),
            f.AddArchive("a.tar.xz", "tar cJf \"$A\" a.sms", kAlphaCrc, kKindDuplicate),
            f.AddArchive("a.sms.gz", "gzip -nc a.sms > \"$A\"", kAlphaCrc, kKindDuplicate)};
        DeleteDuplicates(f.session, f.host, false);
        for (const std::string& duplicate : duplicates)
            EXPECT_FALSE(f.Exists(duplicate)) << duplicate;
        EXPECT_TRUE(f.Exists(f.Path("a.sms")));
    }
}

// With its option on, Zip roms writes the one rom of an archive of another kind as a zip, which
// replaces the archive once it holds the rom; an archive of several files stays as it was.
TEST(ArchiveOperations, ZipRecompressesAnArchiveOfOneRom)
{
    ArchiveFixture f;
    const std::string one = f.AddArchive("One.7z", "7z a -bd \"$A\" a.sms", kAlphaCrc);
    const std::string gz = f.AddArchive("Beta.sms.gz", "gzip -c b.sms > \"$A\"", kBetaCrc);
    const std::string two = f.AddArchive("Two.7z", "7z a -bd \"$A\" a.sms b.sms", kAlphaCrc);
    f.host.answers = {Host::Answer::Yes};
    EXPECT_EQ(ZipRoms(f.session, f.host, false).failures, 0);
    EXPECT_EQ(f.Locations(), (std::vector<std::string>{one, gz, two}));  // off: nothing to zip

    f.session.options.recompressArchivesToZip = true;
    f.host.answers = {Host::Answer::Yes};
    EXPECT_EQ(ZipRoms(f.session, f.host, false).failures, 1);
    EXPECT_EQ(f.Locations(),
              (std::vector<std::string>{f.Path("One.zip"), f.Path("Beta.zip"), two}));
    EXPECT_FALSE(f.Exists(one));
    EXPECT_FALSE(f.Exists(gz));
    EXPECT_TRUE(f.Exists(two));
    EXPECT_FALSE(f.Exists(f.Path("Two.zip")));
    const ArchiveListing zipped = ListArchive(f.Path("One.zip"));
    ASSERT_EQ(zipped.entries.size(), 1u);
    EXPECT_EQ(zipped.entries[0].name, "a.sms");
    EXPECT_EQ(CrcText(zipped.entries[0].crc), kAlphaCrc);
    EXPECT_EQ(CrcText(ListArchive(f.Path("Beta.zip")).entries.at(0).crc), kBetaCrc);
}

// A renamed archive keeps the whole ending that tells its kind, and a gzip file its rom's
// extension too, so that it is still read as it was.
TEST(ArchiveOperations, RenameKeepsTheArchivesEnding)
{
    ArchiveFixture f;
    f.AddArchive("t.tar.gz", "tar czf \"$A\" a.sms", kAlphaCrc);
    f.AddArchive("b.sms.gz", "gzip -n -c b.sms > \"$A\"", kBetaCrc);
    f.AddArchive("x.7z", "7z a -bd \"$A\" b.sms", kBetaCrc);
    f.host.answers = {Host::Answer::Yes};
    RenameRoms(f.session, f.host, false);
    EXPECT_EQ(f.Locations(),
              (std::vector<std::string>{f.Path("Archived.tar.gz"), f.Path("Archived.sms.gz"),
                                        f.Path("Archived.7z")}));
    EXPECT_EQ(ListArchive(f.Path("Archived.sms.gz")).entries.at(0).name, "Archived.sms");
}
