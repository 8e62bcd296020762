#include "window_support.h"

#include <QApplication>
#include <QPushButton>

namespace tarvel::bench {

void click(const QWidget& window, const char* buttonName)
{
    window.findChild<QPushButton*>(QString::fromLatin1(buttonName))->click();
}

void open(const QWidget& window, NamedFileChooser& chooser, const char* buttonName,
          const std::filesystem::path& file)
{
    chooser.choose(file);
    click(window, buttonName);
}

int runWindowBenchmarks(int argc, char* argv[], const std::vector<Figure>& figures,
                        const std::vector<CounterFigure>& counterFigures)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    return runWithFigures(argc, argv, figures, counterFigures);
}

} // namespace tarvel::bench
