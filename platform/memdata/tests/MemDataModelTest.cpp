/*
 * Checks that a MemDataModel over a MemData table shows its rows, fields and header roles. It also
 * checks that the model follows the table's inserts, deletes, edits, filter, sort and close
 * through the matching model signals, and that appends made with controls disabled turn into one
 * reset. The fixture builds a two-field table with five loaded rows. It wraps the model in
 * QAbstractItemModelTester in fatal mode, so any signal sequence the tester rejects ends the test.
 */
#include "MemDataModel.h"
#include "MemData.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>

using namespace cave::memdata;

namespace {

struct ModelFixture : ::testing::Test {
    MemData table;
    MemDataModel model{&table};
    // Declared after model so it is built on an existing model, since members are constructed in
    // declaration order.
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};

    void SetUp() override
    {
        table.addField({QStringLiteral("K"), FieldType::Integer});
        // NAME gets a display label and a width so the header roles can be told apart from the
        // field name.
        MemField label{QStringLiteral("NAME"), FieldType::String, 40};
        label.displayLabel = QStringLiteral("Name");
        label.displayWidth = 12;
        table.addField(label);
        for (int i = 1; i <= 5; ++i)
            table.appendLoaded({i, QStringLiteral("w%1").arg(i)});
        table.open();
    }
};

} // namespace

TEST_F(ModelFixture, ShowsRowsFieldsAndHeaderRoles)
{
    EXPECT_EQ(model.rowCount(), 5);
    EXPECT_EQ(model.columnCount(), 2);
    EXPECT_EQ(model.data(model.index(2, 1)).toString(), QStringLiteral("w3"));
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Name"));
    EXPECT_EQ(model.headerData(1, Qt::Horizontal, MemDataModel::FieldNameRole).toString(), QStringLiteral("NAME"));
    EXPECT_EQ(model.headerData(1, Qt::Horizontal, MemDataModel::DisplayWidthRole).toInt(), 12);
    EXPECT_EQ(model.data(model.index(0, 0), MemDataModel::RecordStateRole).toInt(), int(RecordState::Unchanged));
}

TEST_F(ModelFixture, FollowsTableChangesUnderTheTester)
{
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // With row 3 of five current, the insert lands at model row 2, which is where K = 99 is then
    // read.
    table.setRecNo(3);
    table.insert();
    table.setValue(0, 99);
    table.post();
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(model.data(model.index(2, 0)).toInt(), 99);
    // The current row is the inserted 99, so deleting it leaves keys 1 to 5.
    table.deleteRecord();
    EXPECT_EQ(removed.count(), 1);
    table.edit();
    table.setValue(1, QStringLiteral("changed"));
    table.post();
    EXPECT_EQ(changed.count(), 1);
    // Only the odd keys 1, 3 and 5 pass, hence three rows.
    table.setFilter([](const RecordView& r) { return r.value(0).toInt() % 2 == 1; });
    table.setFiltered(true);
    EXPECT_EQ(model.rowCount(), 3);
    // The true flag sorts K descending, which is why 5 comes first.
    table.sortBy({{QStringLiteral("K"), true}});
    EXPECT_EQ(model.data(model.index(0, 0)).toInt(), 5);
    table.close();
    EXPECT_EQ(model.rowCount(), 0);
}

TEST_F(ModelFixture, DisabledControlsGiveOneResetAndEditsGoThroughPost)
{
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    // Three appends while disabled give no rowsInserted; enableControls then yields one reset and
    // 8 rows in all.
    table.disableControls();
    for (int i = 0; i < 3; ++i) {
        table.append();
        table.setValue(0, 100 + i);
        table.post();
    }
    table.enableControls();
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(inserted.count(), 0);
    EXPECT_EQ(model.rowCount(), 8);

    EXPECT_FALSE(model.setData(model.index(0, 1), QStringLiteral("x"))); // read-only by default
    model.setEditable(true);
    EXPECT_TRUE(model.setData(model.index(0, 1), QStringLiteral("x")));
    // Text that is not a number fails coercion into the Integer field, so setData reports false
    // and the table stays browsing.
    EXPECT_FALSE(model.setData(model.index(0, 0), QStringLiteral("not a number")));
    EXPECT_EQ(table.state(), DataSetState::Browse);
    EXPECT_EQ(model.data(model.index(0, 1), MemDataModel::RecordStateRole).toInt(), int(RecordState::Modified));
}
