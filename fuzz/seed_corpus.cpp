// Writes the seed corpus of each fuzz target: small inputs that reach the interesting paths.
// Usage: fuzz_seeds FOLDER (one subfolder per target is made inside it).

#include "core/little_endian.h"
#include "core/write_back_journal.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Builds a seed's bytes piece by piece; each call returns the same object, so that text and binary
// values chain in file order.
class Seed
{
public:
    // A literal passed here ends at its first zero byte, so zero bytes have to come from int32s.
    Seed& text(std::string_view characters)
    {
        m_bytes.append(characters);
        return *this;
    }
    Seed& int32s(std::initializer_list<std::int32_t> values)
    {
        for (const auto value : values) {
            std::byte encoded[4];
            tarvel::writeInt32(encoded, value);
            m_bytes.append(reinterpret_cast<const char*>(encoded), 4);
        }
        return *this;
    }
    // The reference lasts only as long as the Seed: a temporary lives to the end of the full
    // expression, which covers the call to write but not a reference kept beyond it.
    const std::string& bytes() const { return m_bytes; }

private:
    std::string m_bytes;
};

// The folder may exist already, as it does from a target's second seed on. Binary mode keeps the
// line ends as given, which the seeds with CR and LF depend on.
void write(const std::filesystem::path& folder, const std::string& name, const std::string& bytes)
{
    std::filesystem::create_directories(folder);
    std::ofstream(folder / name, std::ios::binary) << bytes;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path root = argv[1];

    const auto header = root / "track_header";
    write(header, "accepted", Seed().text("KART").int32s({3000, 250 * 19685}).bytes());
    // 3.5 times 19685 is 68897.5, which rounds to the even 68898.
    write(header, "half metre", Seed().text("KART").int32s({3000, 68898}).bytes());
    write(header, "lower case", Seed().text("kart").int32s({3000, 19685}).bytes());
    write(header, "short", Seed().text("KART").int32s({3000}).bytes());

    const auto scan = root / "qv_block_scan";
    write(scan, "sixty bytes",
          Seed().text("4OD3").int32s({1, 0, 0, 0, 16, 8, 1, 2, 3, 4, 5, 6, 7, 8}).bytes());
    // The count 16 covers exactly the sixteen values after it, four records of four, up to the end
    // of the file.
    write(scan, "four records",
          Seed()
              .text("4OD3")
              .int32s({0, 16, 16, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16})
              .bytes());
    // Two more words follow the four values that the count 4 covers, so this block fits in the
    // file without ending it.
    write(scan, "fallback", Seed().text("4OD3").int32s({0, 16, 4, 1, 2, 3, 4, 9, 9}).bytes());
    write(scan, "empty block", Seed().text("4OD3").int32s({0, 16, 0}).bytes());
    write(scan, "no block", Seed().text("4OD3").int32s({0, 1, 2, 3, 4, 5}).bytes());

    const auto journal = root / "write_back_journal";
    const auto journalText = [](const tarvel::JournalHead& head,
                                std::vector<tarvel::JournalRun> runs) {
        // The size is passed on because the journal's bytes include zeros, at which a plain C
        // string would stop.
        const auto bytes = tarvel::journalBytes(head, runs);
        return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    };
    const std::vector<std::byte> one{std::byte{1}, std::byte{0}, std::byte{0}, std::byte{0}};
    const std::vector<std::byte> two{std::byte{2}, std::byte{0}, std::byte{0}, std::byte{0}};
    write(journal, "two runs",
          journalText({{7, 1234}, 1000, {92, 4}}, {{0, one, two}, {2, two, one}}));
    write(journal, "no runs", journalText({{}, 20, {8, 0}}, {}));
    write(journal, "made from", Seed().int32s({0x100008, 0x2000304, 0x1020304}).bytes());

    const auto store = root / "store_rule";
    const auto form = root / "export_form";
    int seed = 0;
    // The large numbers sit about the 32-bit limits: 109092 x 19685 = 2147476020 still fits, while
    // -109093 x 19685 = -2147495705 does not.
    for (const char* text :
         {"5",    "-1",     "12.5",   "12 m",    " 1 2",   "1,5",    "",        "abc",
          "&H1F", "&o17",   "1e3",    "-2.5E-2", "109091", "109092", "-109093", ".5",
          "007",  "234.56", "-12.25", "0.15",    "-0.04",  " 42 "}) {
        write(store, std::to_string(seed), text);
        // The counter moves on only here, after both writes, so a text has the same file name in
        // both folders.
        write(form, std::to_string(seed++), text);
    }

    // Paste: four bytes choose the grid and the current cell, the clipboard text follows.
    const auto paste = root / "paste_plan";
    // The bytes 32, 5, 5, 2 make a grid of 1 + 32 = 33 rows and 1 + 5 = 6 columns with row 5,
    // column 2 current, counted from 0. The literal is split after them because a hex escape takes
    // in every hex digit that follows, here the "12".
    write(paste, "block text",
          Seed()
              .text("\x20\x05\x05\x02"
                    "12\t7\r\n3\t40\r\n")
              .bytes());
    write(paste, "no final line end",
          Seed()
              .text("\x20\x05\x05\x02"
                    "1\t2\r\n3\t4")
              .bytes());
    write(paste, "line feeds only",
          Seed()
              .text("\x20\x05\x05\x02"
                    "1\t2\n3\t4\n")
              .bytes());
    write(paste, "uneven lines",
          Seed()
              .text("\x20\x05\x05\x02"
                    "1\t2\t3\r\n4\t5\r\n6\t7\r\n")
              .bytes());
    // Six rows with row 3 current. The character after a CR is skipped, so b and c drop out and
    // the three rows, "a" and two empty ones, end exactly on the grid's last row, 5.
    write(paste, "at the bottom",
          Seed()
              .text("\x05\x05\x03\x03"
                    "a\rb\rc\r")
              .bytes());
    // Values files: the first byte names the file .csv when odd ("c"), .qv when even ("p").
    const auto values = root / "values_file";
    write(values, "qv", Seed().text("p5 -1 0 12\r\n100 -109093 -4 109092\r\n").bytes());
    write(values, "qv decimals",
          Seed().text("p40.0 40.02 -0.00005 +.5\n7.\t0040.0158 1 2").bytes());
    write(values, "qv with commas", Seed().text("p1,2,3,4\r\n").bytes());
    write(values, "csv",
          Seed()
              .text("cRecord,Start,Forward1,Back1,Forward2,Back2\r\n"
                    "1,0,40.0158,-0.00005,5,12.7\r\n2,50,100,0,0,-3.00025\r\n")
              .bytes());
    // Named .qv by its "p", though its content is a table with a byte order mark, quoted names,
    // semicolons and decimal commas beside points.
    write(values, "csv by its header",
          Seed()
              .text("p\xEF\xBB\xBF\"Record\";\"Start\";Forward1;Back1;Forward2;BACK2\n"
                    "1;;40,02;12,71;40.9; 5 \n002;0;1;2;3;4")
              .bytes());
    // The "a" is 97, an odd byte, so this one is named .csv.
    write(values, "csv without header", Seed().text("a1;0;1,5;2;3;4\r\n3;0;1;2;3;4\r\n").bytes());
    // Just beyond the longest line: the fuzzer then tries inputs as long.
    write(values, "overlong line",
          Seed().text("p1 2 3 4\n" + std::string(4097, '7') + "\n").bytes());
    // The second number is -1/19685, one file unit below zero, written with far more digits than a
    // double holds.
    write(values, "many decimals",
          Seed().text("p40.015798831597663195 -0.0000508001016002032004064 1 2\n").bytes());
    write(values, "model file", Seed().text("p4OD3").int32s({0, 16, 0}).bytes());
    write(values, "track header", Seed().text("pKART").int32s({3000, 19685}).bytes());
    return 0;
}
