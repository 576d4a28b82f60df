// Finding a program's variables by name, in short (searched) and long (hashed) lists.
#include "qsNameIndex.h"
#include "qsVariableValue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

using namespace cave::qs;

// The first variable of a name wins, in any letter case; after a removal the next one of that
// name is found; names appended after a lookup are found too.
TEST(NameIndex, FirstOfANameInListOrder)
{
    for (int fillers : {2, 40}) {
        SCOPED_TRACE(fillers);
        std::vector<std::unique_ptr<TqsVariableValue>> owned;
        std::vector<TqsVariableValue*> list;
        TqsNameIndex index;
        auto append = [&](const char* name) {
            owned.push_back(std::make_unique<TqsVariableValue>(QByteArray(name)));
            list.push_back(owned.back().get());
            index.added(list.back());
            return list.back();
        };
        for (int i = 0; i < fillers; ++i)
            append(QByteArray("V" + QByteArray::number(i)).constData());
        TqsVariableValue* first = append("Total");
        TqsVariableValue* second = append("TOTAL");
        EXPECT_EQ(index.find(list, "total"), first);
        EXPECT_EQ(index.find(list, "V1"), list[1]);
        EXPECT_EQ(index.find(list, "Missing"), nullptr);

        TqsVariableValue* late = append("Late");
        EXPECT_EQ(index.find(list, "LATE"), late);

        list.erase(std::find(list.begin(), list.end(), first));
        index.invalidate();
        EXPECT_EQ(index.find(list, "Total"), second);
    }
}
