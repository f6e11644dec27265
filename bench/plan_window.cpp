// Times "Show changes..." in the real window, offscreen: the scan of the folder, then the
// operation's question, where the plan is worked out (the dry run on a copy of the rows), the plan
// window made and painted, sorted by the File heading and back, and filtered by one text and
// cleared; the question is then answered No. Ends with the process's peak memory.
// usage: plan_window PROGRAM_FOLDER ROM_FOLDER [OPERATION]   (default: delete-duplicates)
// The program folder holds the databases; the first format is scanned, with subfolders.
// A corpus of 100,000 rows, 99,000 of them duplicates:
//   bench/make_tiny_corpus.py "data/Master System.romdata" CORPUS 100000

#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>
#include <cstdio>

#include "ops/operation.h"
#include "ui/change_plan_model.h"
#include "ui/change_plan_window.h"
#include "ui/main_tool_bars.h"
#include "ui/main_window.h"
#include "ui/qt_host.h"
#include "ui/rom_list_model.h"
#include "ui/rom_list_pane.h"

namespace {

qint64 Timed(const std::function<void()>& step)
{
    QElapsedTimer timer;
    timer.start();
    step();
    QApplication::processEvents();
    return timer.elapsed();
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: plan_window PROGRAM_FOLDER ROM_FOLDER [OPERATION]\n");
        return 2;
    }
    std::string home = argv[1];
    if (home.back() != '/') home += '/';
    const std::string operationName = argc > 3 ? argv[3] : "delete-duplicates";
    const Operation* operation = FindOperation(operationName);
    if (!operation) {
        std::fprintf(stderr, "no operation %s\n", operationName.c_str());
        return 2;
    }

    MainWindow window(PortableFolders(home), {QString::fromLocal8Bit(argv[2])});
    window.resize(900, 600);
    window.show();
    QEventLoop settle;
    QTimer::singleShot(100, &settle, &QEventLoop::quit);
    settle.exec();
    window.ToolBars().Action(MainToolBars::Button::IncludeSubs)->setChecked(true);
    window.IncludeSubsClick();
    window.WindowHost().SetMessageBoxResponder(
        [](const QtHost::MessageBoxCall&) { return Host::Answer::Ok; });
    window.ToolBars().Action(MainToolBars::Button::ScanButton)->trigger();
    std::printf("%d rows listed\n", window.ListPane().Model().rowCount());

    window.WindowHost().SetMessageBoxResponder([&window](const QtHost::MessageBoxCall& call) {
        if (!call.plan) return Host::Answer::Ok;
        ChangePlan plan;
        const qint64 planMs = Timed([&] { plan = call.plan(); });
        std::unique_ptr<ChangePlanWindow> shown;
        const qint64 makeMs = Timed(
            [&] { shown = std::make_unique<ChangePlanWindow>(&window, "Romsift", plan, true); });
        const qint64 paintMs = Timed([&] {
            shown->show();
            shown->repaint();
        });
        QTableView* table = shown->Table();
        const qint64 sortMs = Timed([&] {
            table->sortByColumn(ChangePlanModel::File, Qt::DescendingOrder);
            table->repaint();
        });
        const qint64 unsortMs = Timed([&] {
            table->sortByColumn(ChangePlanModel::Step, Qt::AscendingOrder);
            table->repaint();
        });
        const qint64 filterMs = Timed([&] {
            shown->FilterField()->setText("123");
            table->repaint();
        });
        const int filtered = table->model()->rowCount();
        const qint64 clearMs = Timed([&] {
            shown->FilterField()->clear();
            table->repaint();
        });
        std::printf(
            "%zu change(s) planned in %lld ms; window made in %lld ms, painted in %lld ms\n"
            "  sorted by File in %lld ms, back to the plan's order in %lld ms\n"
            "  filter \"123\" (%d rows) in %lld ms, cleared in %lld ms\n",
            plan.changes.size(), static_cast<long long>(planMs), static_cast<long long>(makeMs),
            static_cast<long long>(paintMs), static_cast<long long>(sortMs),
            static_cast<long long>(unsortMs), filtered, static_cast<long long>(filterMs),
            static_cast<long long>(clearMs));
        return Host::Answer::No;
    });
    operation->run(window.AppSession(), window.WindowHost(), false);

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak memory: %ld KiB\n", usage.ru_maxrss);
    return 0;
}
