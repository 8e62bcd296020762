// One record of a values file as an import stores it: by the keep rule against the values it
// stands in place of, by the store rule alone beyond them, written over those values themselves
// as the import writes them.

#include "core/store_rule.h"
#include "support/metre.h"
#include "values_files/imported_record.h"

#include <gtest/gtest.h>

namespace tarvel {
namespace {

using test::metre;
using Record = std::array<std::int32_t, valuesPerRecord>;

// The fields of a line, by value column; the texts live as long as the program.
RecordFields fieldsOf(std::array<const char*, valuesPerRecord> texts)
{
    RecordFields fields;
    for (std::size_t column = 0; column < valuesPerRecord; ++column)
        fields[column] = *readFieldNumber(texts[column], false);
    return fields;
}

TEST(ImportedRecord, KeepsWhatAFieldStandsForAndStoresTheRest)
{
    const struct
    {
        const char* name;
        std::array<const char*, valuesPerRecord> fields; // Forward1, Back1, Forward2, Back2
        std::vector<std::int32_t> ours;                  // file order
        ValuesForm form;
        Record imported; // file order
    } cases[] = {
        {"beyond our values",
         {"1", "2", "3", "4"},
         {},
         ValuesForm::qv,
         {metre, 3 * metre, 2 * metre, 4 * metre}},
        {"whole metres of a .qv file",
         {"40", "-1", "0", "6"},
         {805707, 0, -1, 5 * metre},
         ValuesForm::qv,
         {805707, 0, -1, 6 * metre}},
        {"decimals of a CSV file",
         {"44.07", "44.09", "-0.5", "3"},
         {867616, -9843, 867616, 3 * metre},
         ValuesForm::csv,
         {867616, -9843, *storedFileUnits("44.09"), 3 * metre}},
        {"decimals beyond our values",
         {"44.07", "44.09", "-0.5", "3"},
         {},
         ValuesForm::csv,
         {*storedFileUnits("44.07"), *storedFileUnits("-0.5"), *storedFileUnits("44.09"),
          3 * metre}},
    };
    for (const auto& c : cases) {
        const auto fields = fieldsOf(c.fields);
        Record values{};
        EXPECT_EQ(importRecord(fields, c.ours, c.form, values), std::nullopt) << c.name;
        EXPECT_EQ(values, c.imported) << c.name;
        if (c.ours.empty())
            continue;
        // Over our values themselves, as an import writes them.
        Record over{};
        std::copy(c.ours.begin(), c.ours.end(), over.begin());
        EXPECT_EQ(importRecord(fields, over, c.form, over), std::nullopt) << c.name;
        EXPECT_EQ(over, c.imported) << c.name << ", over our values";
    }
}

TEST(ImportedRecord, NamesTheFirstFieldOutsideTheRangeOfAValue)
{
    const auto fields = fieldsOf({"1", "2", "99999999", "-99999999"});
    Record values{};
    EXPECT_EQ(importRecord(fields, {}, ValuesForm::qv, values), std::optional<std::size_t>{2});
    const Record ours{1, 2, 3, 4};
    EXPECT_EQ(importRecord(fields, ours, ValuesForm::qv, values), std::optional<std::size_t>{2});
}

} // namespace
} // namespace tarvel
