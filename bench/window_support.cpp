/*
 * Drives a window by its named buttons and measures what follows: paints through a running count,
 * memory through the allocator and the kernel's process status. Opening a file combines the
 * chooser and a click, and the benchmark runner sets up the application before any benchmark
 * builds a widget.
 */
#include "window_support.h"

#include <QApplication>
#include <QPushButton>
#include <fstream>
#include <malloc.h>
#include <string>

namespace tarvel::bench {

bool processEventsRepainting(const PaintCounter& counter)
{
    // The count is never reset, so only its growth during this call tells of a new paint.
    const int before = counter.paints;
    QApplication::processEvents();
    return counter.paints > before;
}

void click(const QWidget& window, const char* buttonName)
{
    window.findChild<QPushButton*>(QString::fromLatin1(buttonName))->click();
}

void open(const QWidget& window, NamedFileChooser& chooser, const char* buttonName,
          const std::filesystem::path& file)
{
    // Must precede the click, which runs its handlers before returning and so may ask the chooser
    // at once.
    chooser.choose(file);
    click(window, buttonName);
}

namespace {

// A field of /proc/self/status, in bytes.
double statusBytes(const std::string& field)
{
    // The kernel gives these fields in kB: "VmRSS:   2048 kB" parses as 2048 and returns 2097152.
    // A missing field gives 0.
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(field + ":"))
            return std::stod(line.substr(field.size() + 1)) * 1024;
    return 0;
}

} // namespace

void longTextToUtf8(benchmark::State& state)
{
    const QString text(longTextCharacters, QLatin1Char('7'));
    for (auto _ : state)
        benchmark::DoNotOptimize(text.toStdString());
}

std::int64_t heapBytesInUse()
{
    const auto heap = ::mallinfo2();
    return static_cast<std::int64_t>(heap.uordblks + heap.hblkhd);
}

double peakMemoryGrowth(const std::function<void()>& work)
{
    // Writing 5 starts the peak anew from what the process holds now.
    std::ofstream("/proc/self/clear_refs") << "5";
    const double before = statusBytes("VmRSS");
    work();
    // The high-water mark still includes memory that the work freed before returning.
    return statusBytes("VmHWM") - before;
}

int runWindowBenchmarks(int argc, char* argv[], const std::vector<Figure>& figures,
                        const std::vector<CounterFigure>& counterFigures)
{
    // Qt reads this variable while constructing QApplication, so setting it later would have no
    // effect.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    return runWithFigures(argc, argv, figures, counterFigures);
}

} // namespace tarvel::bench
