#pragma once

// A program window on the screen, its file dialogs scripted and its messages recorded, with
// track files built in a fresh folder.

#include "support/byte_image.h"
#include "support/gui_driver.h"
#include "support/recording_message_presenter.h"
#include "support/scripted_file_chooser.h"
#include "support/temp_folder.h"
#include "window/control_names.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QWindow>
#include <memory>

namespace tarvel::test {

template <class Window> class WindowFixture : public testing::Test
{
protected:
    WindowFixture() : window(std::make_unique<Window>(chooser, messages))
    {
        window->show();
        QApplication::setActiveWindow(window.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    ValueGrid& grid() const { return *control<ValueGrid>(*window, control::grid); }
    QPushButton& button(const char* name) const { return *control<QPushButton>(*window, name); }
    QLabel& label(const char* name) const { return *control<QLabel>(*window, name); }

    void click(const char* buttonName) { QTest::mouseClick(&button(buttonName), Qt::LeftButton); }

    // The caption as the window's title bar shows it, with the modified mark when there is one.
    QString caption() const { return window->windowHandle()->title(); }

    // A change of a cell's text, the way the programs' editors make it.
    void edit(int row, int column, const QString& text)
    {
        const CellText edit{{row, column}, text.toStdString()};
        window->editCells({&edit, 1});
    }

    // Chooses the file in the next dialog and clicks the button that shows it.
    void open(const char* buttonName, const std::filesystem::path& file)
    {
        chooser.choose(file);
        click(buttonName);
    }

    void readTrackLength(std::int32_t rawLength, const char* name = "oval.trk")
    {
        open(control::trackLengthButton, folder.write(name, trackHeaderFile(rawLength)));
    }

    void loadValues(std::span<const std::int32_t> values, const char* name = "oval.3do")
    {
        open(control::readButton, folder.write(name, modelFile(values)));
    }

    void loadValues(std::initializer_list<std::int32_t> values, const char* name = "oval.3do")
    {
        loadValues(std::span(values.begin(), values.size()), name);
    }

    TempFolder folder;
    ScriptedFileChooser chooser;
    RecordingMessagePresenter messages;
    std::unique_ptr<Window> window;
};

} // namespace tarvel::test
