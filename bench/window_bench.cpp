// The window: filling the grid through the real load command must cost the same per record for
// a million records as for 2 048, and the tarvel_cell window must start about as fast as a bare
// window of its size.

#include "bench_files.h"
#include "cell/cell_window.h"
#include "figures.h"
#include "window/file_chooser.h"
#include "window/message_presenter.h"

#include <QApplication>
#include <QPushButton>
#include <benchmark/benchmark.h>

namespace tarvel::bench {
namespace {

// Confirms whatever file the benchmark names next.
class NamedFileChooser final : public FileChooser
{
public:
    void choose(const std::filesystem::path& path)
    {
        m_next = QString::fromStdString(path.string());
    }

    std::optional<QString> chooseFileToOpen(QWidget*, const QList<FileFilter>&,
                                            const QString&) override
    {
        return m_next;
    }
    std::optional<QString> chooseFileToSave(QWidget*, const QList<FileFilter>&, const QString&,
                                            const QString&) override
    {
        return m_next;
    }

private:
    QString m_next;
};

class CountedMessages final : public MessagePresenter
{
public:
    void showMessage(QWidget*, const QString&, const QString&) override { ++shown; }
    int shown = 0;
};

void click(const QWidget& window, const char* name)
{
    window.findChild<QPushButton*>(QString::fromLatin1(name))->click();
}

void fillGrid(benchmark::State& state, int records)
{
    NamedFileChooser chooser;
    CountedMessages messages;
    CellWindow window(chooser, messages);
    window.show();
    QApplication::processEvents();
    chooser.choose(BenchFiles::instance().trackHeaderFile());
    click(window, "Command2");
    const auto& empty = BenchFiles::instance().modelFile(64, 0);
    const auto& full = BenchFiles::instance().modelFile(64, records);
    for (auto _ : state) {
        state.PauseTiming();
        chooser.choose(empty);
        click(window, "Command1");
        QApplication::processEvents();
        chooser.choose(full);
        state.ResumeTiming();
        click(window, "Command1");
        QApplication::processEvents();
    }
    if (messages.shown > 0)
        state.SkipWithError("a load was refused");
}

template <class Window> void startUp(benchmark::State& state)
{
    NamedFileChooser chooser;
    CountedMessages messages;
    for (auto _ : state) {
        auto window = [&] {
            if constexpr (std::is_same_v<Window, CellWindow>) {
                return std::make_unique<CellWindow>(chooser, messages);
            } else {
                auto bare = std::make_unique<QWidget>();
                bare->resize(567, 420);
                return bare;
            }
        }();
        window->show();
        window->repaint();
        QApplication::processEvents();
        state.PauseTiming();
        window.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

} // namespace
} // namespace tarvel::bench

int main(int argc, char* argv[])
{
    using namespace tarvel::bench;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);

    for (const int records : {2048, 1000000})
        benchmark::RegisterBenchmark(("fill/" + std::to_string(records) + " records").c_str(),
                                     fillGrid, records)
            ->Repetitions(3)
            ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("start/tarvel_cell window", startUp<tarvel::CellWindow>)
        ->Repetitions(5)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("start/bare window", startUp<QWidget>)
        ->Repetitions(5)
        ->Unit(benchmark::kMillisecond);

    return runWithFigures(argc, argv,
                          {
                              {"(4) fill per record, 1 000 000 / 2 048 records (target <= 1.5)",
                               "fill/1000000 records", "fill/2048 records", 1000000, 2048},
                              {"(7) start-up, tarvel_cell window / bare window (target <= 1.5)",
                               "start/tarvel_cell window", "start/bare window"},
                          });
}
