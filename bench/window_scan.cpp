// Times a scan in the real window, offscreen, with "Update list" on and off; then sorting the
// rows by the Name heading and Select all. Ends with the process's peak memory.
// usage: window_scan PROGRAM_FOLDER ROM_FOLDER [on|off|highlight]...   (default: on off)
// "highlight" is "Update list" with "Highlight added items", which follows every new row.
// The program folder holds the databases; the first format is scanned, with subfolders.
// A corpus: bench/make_tiny_corpus.py "data/Master System.romdata" CORPUS 100000

#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHeaderView>
#include <QLabel>
#include <QTimer>
#include <cstdio>

#include "romlist/rom_column.h"
#include "ui/main_tool_bars.h"
#include "ui/main_window.h"
#include "ui/options_menu.h"
#include "ui/qt_host.h"
#include "ui/rom_list_model.h"
#include "ui/rom_list_pane.h"

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr,
                     "usage: window_scan PROGRAM_FOLDER ROM_FOLDER [on|off|highlight]...\n");
        return 2;
    }
    std::string home = argv[1];
    if (home.back() != '/') home += '/';
    QStringList modes;
    for (int i = 3; i < argc; ++i) modes.append(argv[i]);
    if (modes.isEmpty()) modes = {"on", "off"};

    for (const QString& mode : modes) {
        MainWindow window(PortableFolders(home), {QString::fromLocal8Bit(argv[2])});
        window.WindowHost().SetMessageBoxResponder(
            [](const QtHost::MessageBoxCall&) { return Host::Answer::Ok; });
        window.resize(900, 600);
        window.show();
        QEventLoop settle;
        QTimer::singleShot(100, &settle, &QEventLoop::quit);
        settle.exec();
        using Button = MainToolBars::Button;
        window.ToolBars().Action(Button::IncludeSubs)->setChecked(true);
        window.IncludeSubsClick();
        if (window.AppSession().options.updateWhileScanning != (mode != "off"))
            window.Options()->Switch(&Options::updateWhileScanning)->trigger();
        if (window.AppSession().options.highlightAddedItems != (mode == "highlight"))
            window.Options()->Switch(&Options::highlightAddedItems)->trigger();

        QElapsedTimer timer;
        timer.start();
        window.ToolBars().Action(Button::ScanButton)->trigger();
        const qint64 scanMs = timer.elapsed();
        QApplication::processEvents();
        const qint64 shownMs = timer.elapsed();
        std::printf(
            "Update list %-9s: %d rows; scan returned after %lld ms, list painted after %lld ms\n  "
            "%s\n",
            qPrintable(mode), window.ListPane().Model().rowCount(), static_cast<long long>(scanMs),
            static_cast<long long>(shownMs), qPrintable(window.StatusPanel()->text()));

        rusage scanned{};
        getrusage(RUSAGE_SELF, &scanned);
        std::printf("  peak memory after the scan: %ld KiB\n", scanned.ru_maxrss);

        timer.restart();
        emit window.ListPane().ListView1()->header()->sectionClicked(ColumnIndex(RomColumn::Name));
        QApplication::processEvents();
        const qint64 sortMs = timer.elapsed();
        timer.restart();
        window.ListPane().ListView1()->selectAll();
        QApplication::processEvents();
        const qint64 selectMs = timer.elapsed();
        std::printf("  sorted by Name in %lld ms, Select all in %lld ms\n",
                    static_cast<long long>(sortMs), static_cast<long long>(selectMs));
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak memory: %ld KiB\n", usage.ru_maxrss);
    return 0;
}
