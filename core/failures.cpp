/*
 * Words the failures the user is shown, as a title and a text, and leaves showing them to the
 * caller. Paths are put in quotes, and a system reason is fitted in either as the end of a
 * sentence (sentence, through fileError) or within brackets (reasonText), so that full stops come
 * out right. Nothing here checks what a text claims, such as "Nothing was written": the caller
 * must pick the function that matches how far it got.
 */
#include "failures.h"

#include "not_a_file.h"
#include "text_excerpt.h"

#include <cstdio>

namespace tarvel {
namespace {

// Adds the full stop only where it is lacking: "Permission denied" becomes "Permission denied.",
// and a text that ends in one stays as it is.
std::string sentence(std::string text)
{
    if (!text.empty() && text.back() != '.')
        text += '.';
    return text;
}

std::string inQuotes(std::string_view text)
{
    return "\"" + std::string(text) + "\"";
}

// The leading blank lets this follow directly on a finished sentence.
const char* const loadAgain = " Read its QV values again before writing them.";

} // namespace

// The cell's text goes through quotedCellText, not inQuotes, because a cell may hold a text of any
// length.
std::string cellName(ValueCell cell, std::string_view cellText)
{
    return "Record " + std::to_string(recordNumber(cell.record)) + ", " +
           std::string(valueColumnName(cell.column)) + ": " + quotedCellText(cellText);
}

// "Cannot read "path": reason.", or ""path" is a named pipe, not a file."
std::string fileError(const char* doing, const std::filesystem::path& path, std::error_code reason)
{
    // A not-a-file reason is worded to follow the path as its subject, so `doing` is dropped and
    // reading and writing give the same sentence. Error categories compare by address, so this
    // relies on notAFileCategory returning the same object at each call.
    if (reason.category() == notAFileCategory())
        return inQuotes(path.string()) + " " + sentence(reason.message());
    return std::string(doing) + " " + inQuotes(path.string()) + ": " + sentence(reason.message());
}

// The reverse of sentence: a closing full stop is taken off, because the reason is put in brackets
// in the middle of a sentence.
std::string reasonText(std::error_code reason)
{
    auto text = reason.message();
    if (!text.empty() && text.back() == '.')
        text.pop_back();
    return text;
}

// Bytes in the units a desktop shows them in.
std::string memoryText(std::int64_t bytes)
{
    // Even the extreme 64-bit counts stay under 20 characters, so the text is never cut.
    char text[32];
    // Units are decimal: 250,000,000 bytes give "250 MB" and 1,500,000,000 give "1.5 GB". Just
    // under the limit, 999,999,999 rounds to "1000 MB". The decimal mark of the GB form follows
    // the C locale in force.
    if (bytes < 1'000'000'000)
        std::snprintf(text, sizeof text, "%.0f MB", bytes / 1e6);
    else
        std::snprintf(text, sizeof text, "%.1f GB", bytes / 1e9);
    return text;
}

Failure notATrackHeaderFile()
{
    return {"Invalid File Format", "This is not a .trk file!"};
}

Failure notATrackModelFile()
{
    return {"Invalid File Format", "This is not a Track .3do file!"};
}

Failure cannotRead(const std::filesystem::path& path, std::error_code reason)
{
    return {"File Error", fileError("Cannot read", path, reason)};
}

Failure cannotWrite(const std::filesystem::path& path, std::error_code reason)
{
    return {"File Error", fileError("Cannot write", path, reason)};
}

// The reason concerns the folder, not the file, so it stands in brackets after the folder's name
// instead of going through fileError.
Failure cannotWriteInFolder(const std::filesystem::path& path, const std::filesystem::path& folder,
                            std::error_code reason)
{
    return {"File Error", "Cannot write " + inQuotes(path.string()) + ": its folder " +
                              inQuotes(folder.string()) + " takes no new files (" +
                              reasonText(reason) +
                              "). An export is written whole as a new file beside the old one."};
}

// The last sentence binds the caller: a value out of range must be found before the first byte is
// written.
Failure valueOutOfRange(ValueCell cell, std::string_view cellText)
{
    return {"Value Out of Range",
            cellName(cell, cellText) + " is out of the range of a QV value. Nothing was written."};
}

// As with valueOutOfRange, the caller must meet the bad text before the export has replaced
// anything.
Failure notANumber(ValueCell cell, std::string_view cellText)
{
    return {"Export Refused", cellName(cell, cellText) + " is not a number. Nothing was exported."};
}

// This one, qvBlockMoved and changedSinceRead share a title and the advice to read again; they
// differ in what no longer matches the last load.
Failure notTheLoadedFile(const std::filesystem::path& path)
{
    return {"Write Refused",
            inQuotes(path.string()) + " is not the file whose QV values were read." + loadAgain};
}

Failure qvBlockMoved(const std::filesystem::path& path)
{
    return {"Write Refused", "The QV block of " + inQuotes(path.string()) +
                                 " is no longer where it was read." + loadAgain};
}

Failure changedSinceRead(const std::filesystem::path& path)
{
    return {"Write Refused", inQuotes(path.string()) +
                                 " was changed by another program since its QV values were read." +
                                 loadAgain};
}

// Here and in writeUndone and writeHalfDone, fileError gives the opening, with the cause; what
// follows tells the state the file was left in.
Failure nothingWritten(const std::filesystem::path& path, std::error_code reason)
{
    return {"File Error", fileError("Cannot write", path, reason) + " Nothing was written."};
}

Failure writeUndone(const std::filesystem::path& path, std::error_code reason)
{
    return {"File Error", fileError("Cannot write", path, reason) +
                              " The values it held before were put back: the file is as it was."};
}

// `reason` is what stopped the write, `restoreFailure` what then stopped the putting back. The
// advice names the export first, so that the values are kept before the file is read again.
Failure writeHalfDone(const std::filesystem::path& path, std::error_code reason,
                      std::error_code restoreFailure)
{
    return {"File Error",
            fileError("Cannot write", path, reason) +
                " Putting back the values it held before failed too (" +
                reasonText(restoreFailure) +
                "): its QV block now holds some of the new values. Export the values to keep "
                "them, then read the file again."};
}

// openLocked returns this once writerPatience has passed without the lock, hence the advice to try
// again.
Failure anotherProgramWriting(const std::filesystem::path& path)
{
    return {"File in Use", "Another program is writing " + inQuotes(path.string()) +
                               ". Nothing was read or written; try again once it is done."};
}

// The command is spelled out in the text, here and in journalDoesNotFit, so both must change if it
// is ever renamed.
Failure writeBackCutShort(const std::filesystem::path& path)
{
    return {"Write-Back Cut Short",
            "A write-back into " + inQuotes(path.string()) +
                " was cut short, so its QV block may hold new values and old ones mixed. Put the "
                "old values back first: \"tarvel-qv recover\", or read the file in tarvel_cell or "
                "tarvel_block. Nothing was read or written."};
}

// `why` comes after a colon and is closed here, so it must be a clause without its own full stop.
// The user is told to move the file by hand because keepAfterCutShortWriteBack refuses a file that
// is no journal.
Failure notAJournal(const std::filesystem::path& path, const std::filesystem::path& journal,
                    std::string_view why)
{
    return {"Not a Journal",
            inQuotes(journal.string()) + " stands where the journal of a write-back into " +
                inQuotes(path.string()) + " is kept, but it is not one: " + std::string(why) +
                ". It was neither used nor removed. Move it away, then try again. Nothing was "
                "read or written."};
}

// `what` follows the same rule as `why` in notAJournal. The advice is to keep the file as it is,
// since recoverCutShortWriteBack refuses a journal that does not fit, while
// keepAfterCutShortWriteBack removes it without checking the fit.
Failure journalDoesNotFit(const std::filesystem::path& path, const std::filesystem::path& journal,
                          std::string_view what)
{
    return {"Write-Back Cut Short",
            "The journal " + inQuotes(journal.string()) +
                " of a write-back cut short does not fit " + inQuotes(path.string()) + ": " +
                std::string(what) +
                ". Nothing was read or written. Once the file is known to be sound, keep it as it "
                "is, which removes the journal: \"tarvel-qv recover --keep\", or Keep As It Is "
                "in tarvel_cell or tarvel_block."};
}

// `why` continues the sentence after "but", so it must be a clause with a subject and no full
// stop.
Failure otherNamesNotCovered(const std::filesystem::path& path, std::uint64_t names,
                             std::string_view why)
{
    return {"Write Refused",
            inQuotes(path.string()) + " has " + std::to_string(names) +
                " names (hard links). Its journal must be kept where every name finds it, in "
                "your state folder, but " +
                std::string(why) + ". Nothing was written."};
}

// The write itself succeeded, so the text says that first and names the journal, the one file the
// user still has to deal with.
Failure journalLeft(const std::filesystem::path& journal, std::error_code reason)
{
    return {"File Error", "The QV values were written, but their journal " +
                              inQuotes(journal.string()) + " could not be removed (" +
                              reasonText(reason) +
                              "). Remove it, or the next load offers to put the old values back."};
}

// Both amounts go through memoryText, so a need of 3,200,000,000 bytes reads "3.2 GB"; the record
// count is given in full.
Failure qvBlockTooLarge(const std::filesystem::path& path, std::int64_t records,
                        std::int64_t memoryNeeded, std::int64_t memory)
{
    return {"Not Enough Memory", "The QV block of " + inQuotes(path.string()) + " holds " +
                                     std::to_string(records) + " records, which would need " +
                                     memoryText(memoryNeeded) + " of memory; this computer has " +
                                     memoryText(memory) + ". Nothing was loaded."};
}

// No path is named, so the same words serve whichever command ran out; the caller must have left
// everything unchanged.
Failure outOfMemory()
{
    return {"Not Enough Memory", "There is not enough memory to finish this. Nothing was changed."};
}

// The limit here is the grid's, not the machine's memory, so the text can point to tarvel-qv as
// another way to read the block.
Failure qvBlockNotShown(const std::filesystem::path& path, std::int64_t records,
                        std::int64_t mostRecords)
{
    return {"QV Block Too Large",
            "The QV block of " + inQuotes(path.string()) + " holds " + std::to_string(records) +
                " records; the grid can show at most " + std::to_string(mostRecords) +
                ". Nothing was loaded. tarvel-qv reads blocks of any size."};
}

// A stop the user asked for is a Failure too, so a load can end this way through the same path as
// its errors.
Failure loadCancelled()
{
    return {"Load Cancelled", "The search for the QV block was stopped. Nothing was loaded."};
}

} // namespace tarvel
