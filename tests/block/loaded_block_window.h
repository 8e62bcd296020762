#pragma once

// tarvel_block on the screen with a track of 30 records loaded: record r holds the values
// 10r, 10r + 1, 10r + 2 and 10r + 3 metres, in file order.

#include "block/block_window.h"
#include "support/qt_printers.h"
#include "support/window_fixture.h"

#include <vector>

namespace tarvel::test {

class LoadedBlockWindow : public WindowFixture<BlockWindow>
{
protected:
    static constexpr int records = 30;

    LoadedBlockWindow()
    {
        std::vector<std::int32_t> values;
        for (int record = 0; record < records; ++record)
            for (int k = 0; k < 4; ++k)
                values.push_back((10 * record + k) * 19685);
        readTrackLength(3000 * 19685);
        loadValues(values);
        EXPECT_EQ(grid().rowCount(), records + 1);
    }

    QList<QStringList> allTexts() const { return test::allTexts(grid()); }
};

} // namespace tarvel::test
