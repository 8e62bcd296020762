/*
 * Gives the typed tests of both programs shared steps for writing, exporting and reading back
 * messages and files, on top of the window fixture. What differs between the programs is chosen at
 * compile time by the window type, namely the export button and the name in the test output.
 */
#pragma once

// The write-back and export commands as both programs run them: one fixture, typed over the
// two program windows, with the export button each of them gives its own name.

#include "block/block_window.h"
#include "cell/cell_window.h"
#include "support/window_fixture.h"
#include "window/control_names.h"
#include "window/dialogs/file_dialog.h"

#include <map>

namespace tarvel::test {

// Null for a window type without a specialisation below, so a new program needs one before
// exportTo() can work.
template <class Window> inline constexpr const char* exportButtonOf = nullptr;
template <> inline constexpr const char* exportButtonOf<CellWindow> = control::cellExportButton;
template <> inline constexpr const char* exportButtonOf<BlockWindow> = control::blockExportButton;

using BothPrograms = testing::Types<CellWindow, BlockWindow>;

class ProgramName
{
public:
    // googletest passes the index of the type, which is not needed as the type itself decides.
    template <class Window> static std::string GetName(int)
    {
        return std::is_same_v<Window, CellWindow> ? "tarvel_cell" : "tarvel_block";
    }
};

template <class Window> class TrackFileCommandTest : public WindowFixture<Window>
{
protected:
    void write() { this->click(control::writeButton); }

    void exportTo(const std::filesystem::path& path)
    {
        // Set before the click, which opens the file dialog.
        this->chooser.choose(path);
        this->click(exportButtonOf<Window>);
    }

    bool done() const { return this->label(control::doneLabel).isVisible(); }

    std::vector<std::byte> bytesOf(std::string_view text) const
    {
        // The bytes of the text alone, without a terminating null.
        const auto bytes = std::as_bytes(std::span(text));
        return {bytes.begin(), bytes.end()};
    }

    QStringList messageTexts() const
    {
        QStringList texts;
        for (const auto& message : this->messages.messages())
            texts.append(message.title + QStringLiteral(": ") + message.text);
        return texts;
    }

    // Every file of the test's folder and its bytes.
    std::map<std::filesystem::path, std::vector<std::byte>> folderContents() const
    {
        // Sorted by path, so two snapshots compare equal whatever order the directory is listed
        // in. Subfolders are not entered.
        std::map<std::filesystem::path, std::vector<std::byte>> contents;
        for (const auto& entry : std::filesystem::directory_iterator(this->folder.path()))
            contents[entry.path()] = readFile(entry.path());
        return contents;
    }

    QString pathText(const std::filesystem::path& path) const
    {
        // Decodes the path as UTF-8. Bytes that are no UTF-8 become replacement characters, so the
        // result is for comparing shown text and not for opening the file.
        return QString::fromStdString(path.string());
    }
};

} // namespace tarvel::test
