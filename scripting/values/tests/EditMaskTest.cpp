// Laying texts into edit masks.
#include "qsEditMask.h"
#include "qsFormatSettings.h"

#include <gtest/gtest.h>

using namespace cave::qs;

TEST(EditMask, LaysValuesIntoMasks)
{
    struct Case {
        const char* mask;
        const char* value;
        const char* text;
    };
    // A mask has three ";" fields: the pattern, a flag, and the blank character. With flag 0 the
    // value holds only the entered characters; with 1 it includes the literals. A missing or
    // unfitting character shows as the blank.
    const Case cases[] = {
        {"(999) 000-0000;0;_", "5551234567", "(555) 123-4567"},
        {"(999) 000-0000;1;_", "(555) 123-4567", "(555) 123-4567"},
        {"(999) 000-0000;0;_", "555", "(555) ___-____"},
        {"(999) 000-0000;0;*", "55x1", "(55*) 1**-****"},
        {"00/00/0000;0", "01032024", "01.03.2024"},
        {"!999;0;_", "7", "__7"},
        {">LL<ll;0; ", "abCD", "ABcd"},
        {">L<>l;0", "ab", "Ab"},
        {"\\A\\;0;0;_", "9", "A;9"},
        {"hh:mm;0", "12", "hh:mm"},
        {"99_99;0", "1234", "12 34"},
        {"cc;0", "é!", "é!"},
        {"LL;0", "éa", "éa"},
        {"#0;0", "-5", "-5"},
        {"000", "12a", "12_"},
    };
    FormatSettings settings;
    // The mask's "/" is replaced by this separator: "00/00/0000" gives "01.03.2024".
    settings.dateSeparator = ".";
    for (const auto& c : cases)
        EXPECT_EQ(formatMaskText(c.mask, c.value, settings), c.text) << c.mask;
}
