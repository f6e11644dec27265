/*
 * Sets up what the window tests share: two small databases in a home folder, rom files whose bytes
 * are made to fit a wanted CRC, and a main window that works on both. A test writes its files,
 * calls Start and then Scan; the other members need the window that Start creates. Message boxes
 * are answered from a queue instead of being shown, and the free functions at the end deal with
 * the report and plan windows.
 */
#include "window_fixture.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QTableView>
#include <QTest>

#include "ops/operation.h"
#include "platform/text_lines.h"
#include "support/database_text.h"
#include "ui/change_plan_model.h"
#include "ui/change_plan_window.h"
#include "ui/folder_tree.h"
#include "ui/qt_text.h"
#include "ui/results_window.h"
#include "ui/rom_list_model.h"
#include "zip/crc32.h"

WindowFixture::WindowFixture()
{
    // kGoodCrc stands in both databases, under different names and for different file extensions.
    home.Write("Alpha.romdata",
               DatabaseText("Alpha", ".aaa.bbb",
                            RecordLine(CrcText(kGoodCrc), ' ', "Good Game (Europe)") +
                                RecordLine(CrcText(kHackCrc), 'H', "Hacked Game (Hack)") +
                                RecordLine(CrcText(kOverdumpCrc), 'O', "Big Game (Overdump)") +
                                RecordLine(CrcText(kBiosCrc), 'I', "[BIOS] Alpha (World)")));
    home.Write(
        "Beta.romdata",
        DatabaseText("Beta", ".ccc", RecordLine(CrcText(kGoodCrc), ' ', "Beta Game (Japan)")));
}

WindowFixture::~WindowFixture()
{
    if (window) {
        // Tests end with the window closed or not; no settings file is left to the next.
        window->AppSession().stopRequested = true;
        // Destroyed within the destructor's body, while the members the responder reaches through
        // this still exist.
        window.reset();
    }
}

std::string WindowFixture::Rom(const std::string& relative, uint32_t crc) const
{
    return roms.Write(relative, BytesWithCrc(crc, relative));
}

std::string WindowFixture::ZippedRom(const std::string& relative, const std::string& entry,
                                     uint32_t crc) const
{
    return roms.Write(relative, MakeZipBytes({{entry, BytesWithCrc(crc, entry)}}));
}

std::string WindowFixture::SettingsText() const
{
    // A file that cannot be read gives an empty text, so a test sees no difference between that
    // and an empty file.
    return ReadWholeFile(home.Path() + "Romsift.ini").value_or("");
}

void WindowFixture::Start(const QStringList& arguments)
{
    window = std::make_unique<MainWindow>(
        PortableFolders(home.Path()),
        arguments.isEmpty() ? QStringList{ToQt(roms.Path())} : arguments);
    // The call is noted first, then answered from the front of the queue. With the queue empty, a
    // box that has just an OK button gets Ok and any other gets No, so a question the test did not
    // foresee is declined rather than left waiting.
    window->WindowHost().SetMessageBoxResponder([this](const QtHost::MessageBoxCall& call) {
        boxes.push_back(call);
        if (answers.empty())
            return call.buttons == Host::Buttons::Ok ? Host::Answer::Ok : Host::Answer::No;
        const Host::Answer answer = answers.front();
        answers.pop_front();
        return answer;
    });
    window->show();
    // Long enough that the next piece of work lets events run at its first chance.
    QTest::qWait(60);
}

void WindowFixture::Scan()
{
    Action(MainToolBars::Button::ScanButton)->trigger();
}

bool WindowFixture::Close()
{
    return window->close();
}

void WindowFixture::SetEveryOperation()
{
    for (const Operation& operation : Operations()) {
        const std::string name(operation.cliName);
        window->ListPane().SetOperation(name, [this, name](bool selectedOnly) {
            operationsRun.emplace_back(name, selectedOnly);
        });
    }
}

QAction* WindowFixture::ButtonOf(std::string_view cliName) const
{
    const Operation* operation = FindOperation(cliName);
    // An ASSERT cannot be used in a function that returns a value, hence the separate null check.
    EXPECT_NE(operation, nullptr) << cliName;
    if (!operation) return nullptr;
    // The operation's offset in the array is used as the button's index, so the buttons have to be
    // in the order of Operations(): the third operation, at offset 2, has button 2.
    return window->ToolBars()
        .OperationButtons()[static_cast<size_t>(operation - Operations().data())];
}

std::vector<std::string> WindowFixture::ColumnTexts(int column) const
{
    std::vector<std::string> texts;
    const RomListModel& model = window->ListPane().Model();
    for (int row = 0; row < model.rowCount(); ++row)
        texts.push_back(FromQt(model.index(row, column).data().toString()));
    return texts;
}

// Call this before the action that opens the report. Closing the window after reading lets that
// action go on.
void ReadNextReport(std::function<void(ResultsWindow&)> read)
{
    WhenModal<ResultsWindow>([read = std::move(read)](ResultsWindow& report) {
        read(report);
        report.close();
    });
}

std::vector<std::vector<std::string>> TableTexts(const ChangePlanWindow& plan)
{
    std::vector<std::vector<std::string>> texts;
    const QAbstractItemModel* model = plan.Table()->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        std::vector<std::string> line;
        // A row starts at the Action column, so it reads as action, source and target, such as
        // "move" and two paths.
        for (int column = ChangePlanModel::Action; column < ChangePlanModel::kColumnCount; ++column)
            line.push_back(FromQt(model->index(row, column).data().toString()));
        texts.push_back(line);
    }
    return texts;
}
