#pragma once

// What the window benchmarks share: an offscreen application, dialogs that confirm the file the
// benchmark names, a message count, and button clicks by control name.

#include "figures.h"
#include "window/dialogs/file_chooser.h"
#include "window/dialogs/message_presenter.h"

#include <QEvent>
#include <QString>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <filesystem>
#include <functional>

namespace tarvel::bench {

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
    void showInformation(QWidget*, const QString&, const QString&) override { ++shown; }
    Answer ask(QWidget*, const Question&) override
    {
        ++shown;
        return Answer::cancel;
    }
    std::optional<QString> askText(QWidget*, const QString&, const QString&,
                                   const TextCheck&) override
    {
        ++shown;
        return std::nullopt;
    }
    int shown = 0;
};

// Counts the paints of a widget (the grid's cells), so that a benchmark knows the repaint it
// waited for did happen.
class PaintCounter final : public QObject
{
public:
    explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// Handles the events that are waiting, the repaints among them; false when `counter`'s widget
// was not painted.
bool processEventsRepainting(const PaintCounter& counter);

void click(const QWidget& window, const char* buttonName);

// Chooses the file and clicks the button that opens it.
void open(const QWidget& window, NamedFileChooser& chooser, const char* buttonName,
          const std::filesystem::path& file);

// The length of the long cell texts that a paste or an entry must take within a second.
inline constexpr qsizetype longTextCharacters = 50'000'000;

// The least a paste or entry of a long text must do with it: take it as UTF-8, once.
void longTextToUtf8(benchmark::State& state);

// How far the process's memory grows above what it held before, at its peak while `work`
// runs: the memory a command takes while the user waits for it.
double peakMemoryGrowth(const std::function<void()>& work);

// The bytes the process holds on its heap, in small blocks and in mapped ones. Unlike the
// resident size, this does not depend on whether memory freed earlier was handed back.
std::int64_t heapBytesInUse();

// Runs the registered benchmarks inside an application on the offscreen platform, unless the
// environment names another.
int runWindowBenchmarks(int argc, char* argv[], const std::vector<Figure>& figures,
                        const std::vector<CounterFigure>& counterFigures = {});

} // namespace tarvel::bench
