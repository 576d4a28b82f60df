// A string list filled at once (Text, CommaText, LoadFromFile, AddStrings) holds what its lines
// added one by one give, sorted or not, whatever its rule for duplicates and its case rule.
#include "qsErrors.h"
#include "qsListObjects.h"

#include <gtest/gtest.h>

#include <random>

using namespace cave::qs;

namespace {

// A snapshot of a list after filling: its lines, the object of each line, and whether the fill
// stopped on a duplicate error.
struct Filled {
    QList<QByteArray> lines;
    QList<TqsHandle> objects;
    bool refused = false; // "String list does not allow duplicates"
};

Filled contentsOf(const TqsStrings& list, bool refused)
{
    // Lines and objects are read in index order, so two lists compare equal only if their order
    // matches too.
    Filled f;
    for (int i = 0; i < list.count(); ++i) {
        f.lines << list.line(i);
        f.objects << list.object(i);
    }
    f.refused = refused;
    return f;
}

// Both lists in a comparison start from the same three lines, with object 7, and the same
// settings, so the later lines meet the same existing entries.
void setUp(TqsStrings& list, bool sorted, TqsDuplicates duplicates, bool caseSensitive)
{
    list.caseSensitive = caseSensitive;
    list.duplicates = duplicates;
    for (const char* line : {"b", "B", "ab"})
        list.add(line, 7); // accepted whatever the rule: the list is not sorted yet
    list.setSorted(sorted);
}

} // namespace

TEST(StringList, FilledAtOnceHoldsWhatLinesAddedOneByOneGive)
{
    const QList<QByteArray> words{"a", "A", "b", "B", "ab", "Ab", "", "c"};
    // The fixed seed makes every run draw the same lines, so a failure repeats.
    std::mt19937 random(46);
    for (int round = 0; round < 40; ++round) {
        QList<QByteArray> lines;
        // Each round draws between 1 and 12 lines (1 + round % 12); for example, round 13 draws 2.
        for (int i = 0; i < 1 + round % 12; ++i)
            lines << words[int(random() % words.size())];
        for (const bool sorted : {false, true}) {
            for (const TqsDuplicates duplicates :
                 {TqsDuplicates::dupIgnore, TqsDuplicates::dupAccept, TqsDuplicates::dupError}) {
                for (const bool caseSensitive : {false, true}) {
                    SCOPED_TRACE(lines.join('|').toStdString() + (sorted ? " sorted" : "") + " dup " +
                                 std::to_string(int(duplicates)) + (caseSensitive ? " case" : ""));
                    TqsStrings one;
                    setUp(one, sorted, duplicates, caseSensitive);
                    bool refused = false;
                    // Lines are added one at a time. On dupError the first refused line throws,
                    // and the lines added before it stay in the list.
                    try {
                        for (int i = 0; i < lines.size(); ++i)
                            one.add(lines[i], TqsHandle(100 + i));
                    } catch (const ECodeError&) {
                        refused = true;
                    }
                    TqsStrings all;
                    setUp(all, sorted, duplicates, caseSensitive);
                    bool allRefused = false;
                    int next = 0;
                    try {
                        // The same lines go through addLines. Objects 100 + i show which input
                        // line each entry came from, so a mix-up in order shows as a mismatch in
                        // objects.
                        all.addLines([&](TqsStrings::Line& line) {
                            if (next >= lines.size())
                                return false;
                            line.text = lines[next];
                            line.object = TqsHandle(100 + next++);
                            return true;
                        });
                    } catch (const ECodeError&) {
                        allRefused = true;
                    }
                    const Filled a = contentsOf(one, refused);
                    const Filled b = contentsOf(all, allRefused);
                    EXPECT_EQ(b.lines, a.lines);
                    EXPECT_EQ(b.objects, a.objects);
                    EXPECT_EQ(b.refused, a.refused);
                }
            }
        }
    }
}

TEST(StringList, TextIsSplitAtEveryLineBreak)
{
    const struct {
        QByteArray text;
        QList<QByteArray> lines;
    } cases[] = {
        {"", {}},           {"a", {"a"}},       {"a\r\nb\nc", {"a", "b", "c"}}, {"a\r\r\nb\r\n", {"a\r", "b"}},
        {"\n\n", {"", ""}}, {"x\ry", {"x\ry"}},
    };
    for (const auto& c : cases) {
        TqsStrings list;
        list.setText(c.text);
        QList<QByteArray> lines;
        for (int i = 0; i < list.count(); ++i)
            lines << list.line(i);
        EXPECT_EQ(lines, c.lines) << c.text.toStdString();
    }
}
