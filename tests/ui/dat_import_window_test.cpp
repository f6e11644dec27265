/*
 * Checks the menu item that turns a DAT file into a .romdata format file, using the main window's
 * own file and name dialogues. Import() queues a handler for the file dialogue and one for each
 * name question, then triggers the menu item, and the handlers run while the dialogues are open.
 * Message boxes are recorded in f.boxes and answered from f.answers. The tests then compare the
 * written bytes, the list of formats and the texts that the questions offered. A DAT that is
 * refused must leave the home folder exactly as it was.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFileDialog>
#include <QInputDialog>
#include <filesystem>

#include "support/package_version.h"
#include "support/temp_folder.h"
#include "support/zip_bytes.h"
#include "ui/options_menu.h"
#include "ui/qt_text.h"
#include "window_fixture.h"

namespace {

// The first rom has a CRC-32 and a size and becomes the only record; the second is marked nodump
// and is counted as passed over. The header's name is what the name question offers.
const char kDat[] =
    "<?xml version=\"1.0\"?>\n"
    "<!DOCTYPE datafile PUBLIC \"-//Logiqx//DTD ROM Management Datafile//EN\" "
    "\"http://www.logiqx.com/Dats/datafile.dtd\">\n"
    "<datafile>\n"
    "\t<header><name>Maker - Gamma</name></header>\n"
    "\t<game name=\"G\"><rom name=\"G (World).ggg\" size=\"9\" crc=\"CBF43926\"/></game>\n"
    "\t<game name=\"N\"><rom name=\"N (World).ggg\" size=\"9\" status=\"nodump\"/></game>\n"
    "</datafile>\n";

class DatImportWindowTest : public ::testing::Test {
protected:
    void SetUp() override { f.Start(); }

    // Picks the DAT in the file dialogue, then answers each name question in turn (an empty
    // answer gives up), and runs the menu item.
    void Import(const std::string& dat, std::vector<std::string> names)
    {
        // Queued before the menu item is triggered, because trigger() stays in the modal dialogue
        // until this handler accepts it.
        WhenModal<QFileDialog>([path = ToQt(dat)](QFileDialog& dialog) {
            dialog.selectFile(path);
            // QFileDialog declares accept() as protected while QDialog has it public, hence the
            // cast.
            static_cast<QDialog&>(dialog).accept();
        });
        AnswerNames(std::move(names));
        f.Window().Options()->Action(OptionsMenu::Item::Importdatfile1)->trigger();
    }

    // Each call handles one question and calls itself for those left. With {"Alpha", ""} the first
    // question is answered Alpha and the second is given up.
    void AnswerNames(std::vector<std::string> names)
    {
        // Ends the recursion. Tests also pass an empty list for a DAT that is refused before any
        // question is asked.
        if (names.empty()) return;
        WhenModal<QInputDialog>([this, names](QInputDialog& dialog) {
            // Read before setTextValue() below replaces it, so the list holds what the window
            // offered and not what the test typed.
            questionDefaults.push_back(FromQt(dialog.textValue()));
            if (names.front().empty()) {
                dialog.reject();
                return;
            }
            // The handler for the next question is queued before this one is accepted, since
            // accepting lets the window go on to that question.
            AnswerNames({names.begin() + 1, names.end()});
            dialog.setTextValue(ToQt(names.front()));
            dialog.accept();
        });
    }

    // Reads the combo box and not the session, so the result is what a user can choose from, in
    // the order shown.
    std::vector<std::string> FormatNames()
    {
        std::vector<std::string> names;
        const QComboBox* formats = f.Window().ToolBars().FormatComboBox();
        for (int i = 0; i < formats->count(); ++i) names.push_back(FromQt(formats->itemText(i)));
        return names;
    }

    WindowFixture f;
    // Kept apart from the home folder, so that writing a DAT does not show up when the home
    // folder's files are compared.
    TempFolder dats;
    // In the order asked, and not emptied between two imports in one test.
    std::vector<std::string> questionDefaults;
};

}  // namespace

TEST_F(DatImportWindowTest, ImportAddsTheFormatSelectsItAndSaysWhatItRead)
{
    // Logging has to be on before the import, as the end of this test looks for the import's lines
    // in the log.
    f.Window().AppSession().log.SetLogging(true);
    Import(dats.Write("gamma.dat", kDat), {"Gamma"});

    EXPECT_EQ(questionDefaults, std::vector<std::string>{"Maker - Gamma"}) << "the DAT's name";
    // The file starts with the format's name and extension. Each record is a line with the CRC
    // first, and its size follows on a line of its own; the nodump rom leaves nothing behind.
    EXPECT_EQ(ReadBytes(f.home.Path() + "Gamma.romdata"),
              "!Gamma\r\n!.ggg\r\nCBF43926   G (World)\r\n!+size=9\r\n");
    EXPECT_EQ(FormatNames(), (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));
    EXPECT_EQ(f.Window().ToolBars().FormatComboBox()->currentText(), "Gamma");
    EXPECT_EQ(f.Window().AppSession().currentFormat.fileName, "Gamma.romdata");
    EXPECT_EQ(f.Window().windowTitle(), ToQt("Gamma - Romsift " + PackageVersion()));
    ASSERT_EQ(f.boxes.size(), 1u);
    EXPECT_EQ(f.boxes[0].caption, "Information");
    // One record and one rom passed over account for both roms of the DAT. The box parts its lines
    // with \r, while the log keeps each as a separate entry.
    EXPECT_EQ(f.boxes[0].text,
              "1 record(s) written to Gamma.romdata.\rIdentified by CRC-32: 1 (0 with a size and "
              "a SHA-1 or MD5 to verify); by SHA-1: 0; by MD5: 0.\r1 rom(s) passed over: 1 "
              "marked as not dumped (nodump).");
    const auto& log = f.LogLines();
    // The heading is searched for, as other entries may come before it; the summary must then
    // follow in the very next entry.
    const auto heading = std::find(
        log.begin(), log.end(), "Imported DAT file \"" + dats.Path() + "gamma.dat\" as \"Gamma\":");
    ASSERT_NE(heading, log.end());
    EXPECT_EQ(*(heading + 1), " - 1 record(s) written to Gamma.romdata.");
}

TEST_F(DatImportWindowTest, ATakenNameAsksBeforeReplacing)
{
    const std::string alpha = ReadBytes(f.home.Path() + "Alpha.romdata");
    const std::string dat = dats.Write("gamma.dat", kDat);
    // No: the name is asked again, and giving up there leaves everything as it was.
    f.answers = {Host::Answer::No};
    Import(dat, {"Alpha", ""});
    // After the No the name question comes back offering the refused name, which is why the second
    // default is "Alpha" and not the DAT's name again.
    EXPECT_EQ(questionDefaults, (std::vector<std::string>{"Maker - Gamma", "Alpha"}));
    ASSERT_EQ(f.boxes.size(), 1u);
    EXPECT_EQ(f.boxes[0].text,
              "A format file named \"Alpha.romdata\" exists already.\rDo you want to replace it?");
    EXPECT_EQ(f.boxes[0].buttons, Host::Buttons::YesNo);
    EXPECT_EQ(ReadBytes(f.home.Path() + "Alpha.romdata"), alpha);

    f.answers = {Host::Answer::Yes};
    Import(dat, {"Alpha"});
    // The old records are gone: the file is replaced as a whole and not added to.
    EXPECT_EQ(ReadBytes(f.home.Path() + "Alpha.romdata"),
              "!Alpha\r\n!.ggg\r\nCBF43926   G (World)\r\n!+size=9\r\n");
    // Replacing a file must not give the list a second Alpha.
    EXPECT_EQ(FormatNames(), (std::vector<std::string>{"Alpha", "Beta"}));
    // Alpha was the chosen format already, so its name would prove nothing. The extension comes
    // from the new file and shows that it was read again.
    EXPECT_EQ(f.Window().AppSession().currentFormat.extensionText, ".ggg")
        << "the replaced format is chosen anew";
}

TEST_F(DatImportWindowTest, ABrokenDatGetsTheErrorBoxAndNothingIsWritten)
{
    // The crc has four digits where eight are needed, and it stands on the third line of the DAT,
    // the line that the message must name.
    const std::string dat =
        dats.Write("broken.dat",
                   "<datafile>\n<game name=\"G\">\n<rom name=\"G.ggg\" crc=\"CBF4\"/>\n"
                   "</game>\n</datafile>\n");
    // The whole list of files is compared, so a half-written or temporary file would be noticed as
    // well as a new format.
    const auto before = FilesUnder(f.home.Path());
    Import(dat, {});
    ASSERT_EQ(f.boxes.size(), 1u);
    EXPECT_EQ(f.boxes[0].caption, "Error!");
    EXPECT_EQ(f.boxes[0].text, "The DAT file " + dat +
                                   " cannot be imported.\rLine 3: crc is not eight hexadecimal "
                                   "digits");
    EXPECT_EQ(FilesUnder(f.home.Path()), before);
    EXPECT_EQ(FormatNames(), (std::vector<std::string>{"Alpha", "Beta"}));
}

// DAT groups hand their files out zipped; a DAT that gives no record would leave the format
// nothing to find, so it is refused before the name is asked and nothing is written.
TEST_F(DatImportWindowTest, AZippedDatIsImportedAndOneWithoutARecordIsRefused)
{
    // The zip holds a single DAT, so there is no question about which one to take and the only
    // answer needed is the format's name.
    Import(dats.Write("gamma.zip", MakeZipBytes({{"Maker - Gamma.dat", kDat}})), {"Gamma"});
    EXPECT_EQ(ReadBytes(f.home.Path() + "Gamma.romdata"),
              "!Gamma\r\n!.ggg\r\nCBF43926   G (World)\r\n!+size=9\r\n");

    // The two digits are no whole SHA-1 and the rom has neither a crc nor an md5, so the DAT gives
    // no record at all.
    const std::string dat = dats.Write(
        "sha1.dat",
        "<datafile><game name=\"G\"><rom name=\"G.ggg\" sha1=\"00\"/></game></datafile>\n");
    const auto before = FilesUnder(f.home.Path());
    // Drops the summary box of the first import, so the count of one below speaks of the refusal
    // alone.
    f.boxes.clear();
    Import(dat, {});
    ASSERT_EQ(f.boxes.size(), 1u);
    EXPECT_EQ(f.boxes[0].text,
              "The DAT file " + dat +
                  " cannot be imported.\rNo rom in this DAT has a CRC-32, SHA-1 or MD5");
    EXPECT_EQ(FilesUnder(f.home.Path()), before);
}

// A group's pack holds many DATs: the window offers each, and imports the one chosen.
TEST_F(DatImportWindowTest, AZipOfSeveralDatsOffersEach)
{
    const std::string other =
        "<datafile><header><name>Maker - Delta</name></header><game name=\"D\">"
        "<rom name=\"D (World).ddd\" size=\"4\" crc=\"11111111\"/></game></datafile>\n";
    // The first answer picks a DAT by its path inside the zip, the second names the new format.
    Import(dats.Write("pack.zip", MakeZipBytes({{"Maker - Gamma.dat", kDat},
                                                {"readme.txt", "about"},
                                                {"sub/Maker - Delta.xml", other}})),
           {"sub/Maker - Delta.xml", "Delta"});
    EXPECT_EQ(questionDefaults, (std::vector<std::string>{"Maker - Gamma.dat", "Maker - Delta"}))
        << "the first DAT offered first, then the chosen DAT's own name";
    EXPECT_EQ(ReadBytes(f.home.Path() + "Delta.romdata"),
              "!Delta\r\n!.ddd\r\n11111111   D (World)\r\n!+size=4\r\n");
    // The DAT that was offered but not chosen must leave no format file.
    EXPECT_FALSE(std::filesystem::exists(f.home.Path() + "Gamma.romdata"));
}
