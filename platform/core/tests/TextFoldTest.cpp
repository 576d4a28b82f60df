// Texts as searches compare them, and typed LIKE signs kept as text.
#include "TextFold.h"

#include <gtest/gtest.h>

using namespace cave;

namespace {

// Folding lowercases, drops accents and splits œ and æ into two letters. % and _ pass through
// unchanged.
TEST(TextFold, CaseAccentsAndLigaturesFoldAway)
{
    const struct {
        const char* text;
        const char* folded;
    } cases[] = {
        {"Château", "chateau"},
        {"CHÂTEAU", "chateau"},
        {"Côte", "cote"},
        {"Bœuf", "boeuf"},
        {"ŒNOTHÈQUE", "oenotheque"},
        {"Ænéas", "aeneas"},
        {"Ça", "ca"},
        {"Ñandú", "nandu"},
        {"50% _x_", "50% _x_"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(foldedText(QString::fromUtf8(c.text)), QString::fromUtf8(c.folded)) << c.text;
}

TEST(TextFold, LikeSignsAndTheEscapeAreEscaped)
{
    // Backslash, % and _ each gain a leading backslash, so "\\" becomes "\\\\".
    EXPECT_EQ(likeEscaped(QStringLiteral("100%_a\\b")), QStringLiteral("100\\%\\_a\\\\b"));
    EXPECT_EQ(likeEscaped(QStringLiteral("plain")), QStringLiteral("plain"));
}

} // namespace
