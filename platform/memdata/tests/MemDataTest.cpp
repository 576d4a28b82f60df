/*
 * Checks MemData as a cursor-based table: moving with bof and eof, editing through insert, append,
 * edit, post and cancel, and record states. It also covers event hooks that abort through
 * AbortOperation, locate, filter, sort, fields created from a QSqlRecord, value coercion, adding a
 * field to loaded rows, and packed storage returning each value type as stored. The wines helper
 * builds the three-field table and opens it. names walks from first to eof reading VIN_NOM, so it
 * leaves the cursor at eof on the last row.
 */
#include "MemData.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QSqlField>
#include <QSqlRecord>

#include <functional>

using namespace cave::memdata;

namespace {

// Wines: key, name, price; opened with the given rows.
std::unique_ptr<MemData> wines(const std::vector<std::tuple<int, QString, double>>& rows)
{
    auto t = std::make_unique<MemData>();
    t->addField({QStringLiteral("VIN_IDX"), FieldType::Integer});
    t->addField({QStringLiteral("VIN_NOM"), FieldType::String, 60});
    t->addField({QStringLiteral("VIN_PRIX"), FieldType::Float});
    for (const auto& [k, n, p] : rows)
        t->appendLoaded({k, n, p});
    t->open();
    return t;
}

QStringList names(MemData& t)
{
    QStringList out;
    for (t.first(); !t.eof(); t.next())
        out << t.asString(QStringLiteral("VIN_NOM"));
    return out;
}

} // namespace

TEST(MemDataCursor, WalksForwardAndBackWithBofAndEof)
{
    auto t = wines({{1, QStringLiteral("A"), 1}, {2, QStringLiteral("B"), 2}, {3, QStringLiteral("C"), 3}});
    // A freshly opened table stands on the first row with bof already set.
    EXPECT_TRUE(t->bof());
    EXPECT_FALSE(t->eof());
    EXPECT_EQ(t->recNo(), 1);
    EXPECT_EQ(names(*t), (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    EXPECT_TRUE(t->eof());
    EXPECT_EQ(t->recNo(), 3); // eof stays on the last row
    t->prior();
    EXPECT_EQ(t->recNo(), 2);
    EXPECT_FALSE(t->eof());
    // From row 2, going back 5 moves only one row and returns -1, the distance actually moved,
    // with bof set.
    EXPECT_EQ(t->moveBy(-5), -1);
    EXPECT_TRUE(t->bof());
    EXPECT_EQ(t->moveBy(1), 1);
    t->last();
    EXPECT_TRUE(t->eof());
    t->setRecNo(2);
    EXPECT_EQ(t->asInteger(QStringLiteral("VIN_IDX")), 2);
}

TEST(MemDataCursor, EmptyAndClosedTables)
{
    auto t = wines({});
    EXPECT_TRUE(t->bof());
    EXPECT_TRUE(t->eof());
    // On an empty table recNo is 0 and both bof and eof hold, and a value reads as null.
    EXPECT_EQ(t->recNo(), 0);
    EXPECT_TRUE(t->value(QStringLiteral("VIN_NOM")).isNull());
    EXPECT_FALSE(t->deleteRecord());
    t->close();
    EXPECT_EQ(t->recordCount(), 0);
    // Once closed, append throws instead of returning false; an unknown field name throws as well.
    EXPECT_THROW(t->append(), MemDataError);
    EXPECT_THROW(t->value(QStringLiteral("NOPE")), MemDataError);
}

TEST(MemDataEditing, InsertAppendEditDeleteAndRecordStates)
{
    auto t = wines({{1, QStringLiteral("A"), 1}, {2, QStringLiteral("B"), 2}});
    t->setRecNo(2);
    ASSERT_TRUE(t->insert()); // before the current row
    t->setValue(QStringLiteral("VIN_NOM"), QStringLiteral("new"));
    ASSERT_TRUE(t->post());
    // The inserted row takes position 2, and the old row 2 moves to 3.
    EXPECT_EQ(t->recNo(), 2);
    EXPECT_EQ(t->recordState(), RecordState::Inserted);
    ASSERT_TRUE(t->append());
    t->setValue(QStringLiteral("VIN_NOM"), QStringLiteral("end"));
    // cancel drops the appended row, so the count stays at 3.
    t->cancel();
    EXPECT_EQ(t->recordCount(), 3);
    t->first();
    ASSERT_TRUE(t->edit());
    t->setValue(QStringLiteral("VIN_PRIX"), QStringLiteral("12.5"));
    EXPECT_DOUBLE_EQ(t->asFloat(QStringLiteral("VIN_PRIX")), 12.5); // the buffer while editing
    ASSERT_TRUE(t->post());
    EXPECT_EQ(t->recordState(), RecordState::Modified);
    t->last();
    // last is the old B row, now at position 3; after it is deleted, names reads A then new.
    ASSERT_TRUE(t->deleteRecord());
    EXPECT_EQ(names(*t), (QStringList{QStringLiteral("A"), QStringLiteral("new")}));
    t->last();
    // The inserted row keeps its Inserted state through later edits and deletes of other rows.
    EXPECT_EQ(t->recordState(), RecordState::Inserted);
}

TEST(MemDataEditing, NavigationPostsPendingEditAndValuesAreTyped)
{
    auto t = wines({{1, QStringLiteral("A"), 1}, {2, QStringLiteral("B"), 2}});
    t->edit();
    t->setValue(QStringLiteral("VIN_IDX"), QStringLiteral("42"));
    // Moving off the row posts the pending edit, and the text 42 comes back as a qlonglong coerced
    // for the Integer field.
    t->next();
    t->first();
    EXPECT_EQ(t->value(QStringLiteral("VIN_IDX")), QVariant(qlonglong(42)));
    t->edit();
    // A failed coercion throws but leaves the edit open, so the next setValue still works.
    EXPECT_THROW(t->setValue(QStringLiteral("VIN_IDX"), QStringLiteral("abc")), MemDataError);
    t->setValue(QStringLiteral("VIN_IDX"), QString()); // blank text into a number is null
    t->post();
    EXPECT_TRUE(t->isNull(QStringLiteral("VIN_IDX")));
    EXPECT_THROW(t->setValue(QStringLiteral("VIN_NOM"), QStringLiteral("x")), MemDataError); // browsing
}

TEST(MemDataEditing, EditOnEmptyTableInserts)
{
    auto t = wines({});
    // On an empty table, edit switches to Insert instead of failing.
    ASSERT_TRUE(t->edit());
    EXPECT_EQ(t->state(), DataSetState::Insert);
    t->setValue(0, 7);
    t->post();
    EXPECT_EQ(t->recordCount(), 1);
}

TEST(MemDataEvents, HooksRunInOrderAndBeforeHooksCanAbort)
{
    auto t = wines({{1, QStringLiteral("A"), 1}});
    QStringList calls;
    // Each hook logs its short name, for example bi for beforeInsert.
    auto log = [&](const char* name) { return [&calls, name](MemData&) { calls << QLatin1String(name); }; };
    MemDataEvents& e = t->events();
    e.beforeInsert = log("bi");
    e.afterInsert = log("ai");
    e.beforeEdit = log("be");
    e.afterEdit = log("ae");
    e.afterPost = log("ap");
    e.beforeDelete = log("bd");
    e.afterDelete = log("ad");
    e.beforePost = [&](MemData& m) {
        calls << QStringLiteral("bp");
        if (m.isNull(QStringLiteral("VIN_NOM")))
            throw AbortOperation();
    };
    t->append();
    // The hook aborts because VIN_NOM is null, and that refused post still logs bp, which is why
    // bp appears twice in a row.
    EXPECT_FALSE(t->post()); // aborted: still inserting
    EXPECT_EQ(t->state(), DataSetState::Insert);
    t->setValue(QStringLiteral("VIN_NOM"), QStringLiteral("B"));
    EXPECT_TRUE(t->post());
    t->edit();
    t->post();
    t->deleteRecord();
    // append gives bi ai, the two posts give bp bp ap, edit and post give be ae bp ap, and the
    // delete gives bd ad.
    EXPECT_EQ(calls.join(QLatin1Char(' ')), QStringLiteral("bi ai bp bp ap be ae bp ap bd ad"));

    // A beforeDelete that throws makes deleteRecord return false and keeps the row.
    e.beforeDelete = [](MemData&) { throw AbortOperation(); };
    EXPECT_FALSE(t->deleteRecord());
    EXPECT_EQ(t->recordCount(), 1);
}

TEST(MemDataLocate, FindsByTypedAndTextValues)
{
    auto t = wines({{1, QStringLiteral("Château Pétrus"), 1},
                    {2, QStringLiteral("Côte-Rôtie"), 2},
                    {3, QStringLiteral("côte-rôtie"), 3}});
    // The text 2 matches the Integer key 2.
    EXPECT_TRUE(t->locate({QStringLiteral("VIN_IDX")}, {QStringLiteral("2")}));
    EXPECT_EQ(t->recNo(), 2);
    // Field names match in any case, but the value is compared exactly, so the lowercase name on
    // row 3 is found, not row 2.
    EXPECT_TRUE(t->locate({QStringLiteral("vin_nom")}, {QStringLiteral("côte-rôtie")}));
    EXPECT_EQ(t->recNo(), 3);
    EXPECT_TRUE(
        t->locate({QStringLiteral("VIN_NOM")}, {QStringLiteral("CÔTE")}, LocateCaseInsensitive | LocatePartialKey));
    EXPECT_EQ(t->recNo(), 2);
    // No row has both that name and key 3, so locate fails and the cursor stays where it was.
    EXPECT_FALSE(t->locate({QStringLiteral("VIN_NOM"), QStringLiteral("VIN_IDX")}, {QStringLiteral("Côte-Rôtie"), 3}));
    EXPECT_EQ(t->recNo(), 2); // unchanged
}

TEST(MemDataFilter, HidesRowsAndFollowsEdits)
{
    auto t = wines({{1, QStringLiteral("A"), 5}, {2, QStringLiteral("B"), 50}, {3, QStringLiteral("C"), 500}});
    const int price = t->fieldIndex(QStringLiteral("VIN_PRIX"));
    // The price index is looked up once and captured, so the filter reads by index.
    t->setFilter([price](const RecordView& r) { return r.value(price).toDouble() >= 50; });
    EXPECT_EQ(t->recordCount(), 3); // a filter acts only when switched on
    t->setFiltered(true);
    EXPECT_EQ(names(*t), (QStringList{QStringLiteral("B"), QStringLiteral("C")}));
    t->first();
    t->edit();
    // After post, the edited row no longer passes the filter and drops out of view.
    t->setValue(price, 1); // no longer passes
    t->post();
    EXPECT_EQ(names(*t), QStringList{QStringLiteral("C")});
    t->append();
    t->setValue(price, 60);
    t->setValue(QStringLiteral("VIN_NOM"), QStringLiteral("D"));
    t->post();
    // An appended row that passes the filter stays current after post.
    EXPECT_EQ(t->asString(QStringLiteral("VIN_NOM")), QStringLiteral("D"));
    t->setFiltered(false);
    EXPECT_EQ(names(*t),
              (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")}));
}

TEST(MemDataSort, SortsByTypeWithNullsFirst)
{
    // Key 1 has a null QString name, and the first row, key 10, is then set to an invalid
    // QVariant, so two names are null.
    auto t = wines(
        {{10, QStringLiteral("b"), 9}, {2, QStringLiteral("Ä"), 100}, {1, QString(), 9}, {3, QStringLiteral("a"), 9}});
    t->first();
    t->edit();
    t->setValue(QStringLiteral("VIN_NOM"), QVariant());
    t->post();
    t->sortBy({{QStringLiteral("VIN_NOM")}});
    // Null first, then by the collation, not by code points: "Ä" sorts with "a".
    EXPECT_EQ(names(*t).mid(1), (QStringList{QStringLiteral(""), QStringLiteral("a"), QStringLiteral("Ä")}));
    // Sorted ascending by price, then descending by key among equal prices: the three rows at 9
    // give 10, 3, 1, followed by 2 at 100.
    t->sortBy({{QStringLiteral("VIN_PRIX")}, {QStringLiteral("VIN_IDX"), true}});
    QList<qlonglong> keys;
    for (t->first(); !t->eof(); t->next())
        keys << t->asInteger(QStringLiteral("VIN_IDX"));
    EXPECT_EQ(keys, (QList<qlonglong>{10, 3, 1, 2})); // 100 after 9: numbers as numbers
}

TEST(MemDataFields, CreatedFromSqlRecord)
{
    QSqlRecord rec;
    QSqlField name(QStringLiteral("VIN_NOM"), QMetaType::fromType<QString>());
    // The SQL length is expected to become the String field's size.
    name.setLength(120);
    rec.append(name);
    rec.append(QSqlField(QStringLiteral("VIN_IDX"), QMetaType::fromType<int>()));
    QSqlField big(QStringLiteral("N"), QMetaType::fromType<qlonglong>());
    // A qlonglong column with a precision of 2 is expected as Float, not Integer.
    big.setPrecision(2);
    rec.append(big);
    rec.append(QSqlField(QStringLiteral("D"), QMetaType::fromType<QDate>()));
    rec.append(QSqlField(QStringLiteral("TS"), QMetaType::fromType<QDateTime>()));
    // A QByteArray column is expected as Memo here, not Blob.
    rec.append(QSqlField(QStringLiteral("M"), QMetaType::fromType<QByteArray>()));
    MemData t;
    t.createFieldsFromRecord(rec);
    ASSERT_EQ(t.fieldCount(), 6);
    EXPECT_EQ(t.field(0).type, FieldType::String);
    EXPECT_EQ(t.field(0).size, 120);
    EXPECT_EQ(t.field(1).type, FieldType::Integer);
    EXPECT_EQ(t.field(2).type, FieldType::Float);
    EXPECT_EQ(t.field(3).type, FieldType::Date);
    EXPECT_EQ(t.field(4).type, FieldType::DateTime);
    EXPECT_EQ(t.field(5).type, FieldType::Memo);
    // fieldIndex is expected to find a field whatever the case of its name.
    EXPECT_EQ(t.fieldIndex(QStringLiteral("vin_idx")), 1);
}

TEST(MemDataFields, CoercionTable)
{
    struct Case {
        FieldType type;
        QVariant in;
        QVariant out;
    };
    // Each case pairs a field type with an input and the QVariant expected back; the last one
    // checks that a null input stays null for a number field.
    const Case cases[] = {
        {FieldType::String, QByteArray("Gew\xc3\xbcrztraminer"), QStringLiteral("Gewürztraminer")},
        {FieldType::Memo, 12, QStringLiteral("12")},
        {FieldType::Integer, QStringLiteral(" 7 "), qlonglong(7)},
        {FieldType::Float, QStringLiteral("2.25"), 2.25},
        {FieldType::Date, QDateTime(QDate(2020, 2, 29), QTime(23, 0)), QDate(2020, 2, 29)},
        {FieldType::DateTime, QDate(2021, 1, 2), QDateTime(QDate(2021, 1, 2), QTime(0, 0))},
        {FieldType::Boolean, 1, true},
        {FieldType::Float, QVariant(), QVariant()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(coerceValue(c.type, c.in), c.out) << c.in.toString().toStdString();
}

// A post refused by a hook keeps the user's edit: every move answers false,
// the row stays in its edit state with the typed value, and the cursor stays.
TEST(MemDataEditing, RefusedPostKeepsTheEditAndRefusesEachMove)
{
    using Move = std::function<bool(MemData&)>;
    // Each way of leaving or reshaping the current row is tried against a refused post, and each
    // must return false.
    const std::vector<std::pair<const char*, Move>> moves{
        {"first", [](MemData& t) { return t.first(); }},
        {"last", [](MemData& t) { return t.last(); }},
        {"next", [](MemData& t) { return t.next(); }},
        {"prior", [](MemData& t) { return t.prior(); }},
        {"setRecNo", [](MemData& t) { return t.setRecNo(3); }},
        {"moveBy", [](MemData& t) { return t.moveBy(1) != 0; }},
        {"append", [](MemData& t) { return t.append(); }},
        {"locate", [](MemData& t) { return t.locate({QStringLiteral("VIN_IDX")}, {3}); }},
        {"sortBy",
         [](MemData& t) {
             return t.sortBy({{QStringLiteral("VIN_NOM"), true}});
         }},
        {"setFiltered", [](MemData& t) { return t.setFiltered(true); }},
    };
    for (const auto& [name, move] : moves) {
        SCOPED_TRACE(name);
        auto t = wines({{1, QStringLiteral("A"), 1}, {2, QStringLiteral("B"), 2}, {3, QStringLiteral("C"), 3}});
        // The hook refuses any negative price, so -5.0 blocks the move and 7.0 lets it through.
        t->events().beforePost = [](MemData& m) {
            if (m.asFloat(QStringLiteral("VIN_PRIX")) < 0)
                throw AbortOperation();
        };
        t->setRecNo(2);
        ASSERT_TRUE(t->edit());
        t->setValue(QStringLiteral("VIN_PRIX"), -5.0);
        // For moveBy, the distance moved is compared with 0, so a refused move reads as false like
        // the others.
        EXPECT_FALSE(move(*t));
        EXPECT_EQ(t->state(), DataSetState::Edit);
        EXPECT_EQ(t->recNo(), 2);
        EXPECT_EQ(t->asFloat(QStringLiteral("VIN_PRIX")), -5.0);

        // Once the value is acceptable the same move goes through and stores it.
        t->setValue(QStringLiteral("VIN_PRIX"), 7.0);
        EXPECT_TRUE(move(*t));
        // append ends in Insert on a new row, which is counted as Browse here; every other move is
        // expected to end in Browse.
        EXPECT_EQ(t->state() == DataSetState::Insert ? DataSetState::Browse : t->state(), DataSetState::Browse);
        // cancel drops the new row that append opened; after the other moves there is nothing to
        // cancel.
        t->cancel();
        // locate by key finds the edited row wherever the move left it, so the stored price can be
        // checked.
        ASSERT_TRUE(t->locate({QStringLiteral("VIN_IDX")}, {2}));
        EXPECT_EQ(t->asFloat(QStringLiteral("VIN_PRIX")), 7.0);
    }
}

TEST(MemDataFields, AFieldAddedToLoadedRowsKeepsThemAndStartsNull)
{
    auto t = wines({{1, QStringLiteral("A"), 1}, {2, QStringLiteral("B"), 2}});
    t->setFilter([](const RecordView& r) { return r.value(QStringLiteral("VIN_IDX")).toInt() == 2; });
    t->setFiltered(true);
    ASSERT_EQ(t->recordCount(), 1);
    // The new field gets index 3, after the three wine fields.
    const int added = t->addFieldKeepingRows({QStringLiteral("indic_boire"), FieldType::Integer});
    EXPECT_EQ(added, 3);
    EXPECT_EQ(t->recordCount(), 1) << "the filter still holds";
    EXPECT_TRUE(t->value(added).isNull());
    // Row 0 is the first visible row, here the one with key 2, which is also current.
    EXPECT_TRUE(t->setRowValue(0, added, 2));
    EXPECT_EQ(t->value(QStringLiteral("indic_boire")).toInt(), 2);
    EXPECT_EQ(t->asString(QStringLiteral("VIN_NOM")), QStringLiteral("B"));
    t->edit();
    // Adding a field while the row is being edited throws.
    EXPECT_THROW(t->addFieldKeepingRows({QStringLiteral("other"), FieldType::Integer}), MemDataError);
}

// Rows are kept packed: every value comes back with its own type and value,
// through every way in, and after a neighbour changed, a field was added
// and the rows were sorted.
TEST(MemDataValues, EveryKindOfValueComesBackAsItWasStored)
{
    // The list covers each kind PackedRow packs, typed nulls that go to the pool, a text over the
    // 128-character short limit, and values kept whole such as a QDateTime, a QByteArray and a
    // QStringList.
    const std::vector<QVariant> kinds{
        QVariant(),
        QVariant(true),
        QVariant(-5),
        QVariant(4000000000u),
        QVariant(qlonglong(-9007199254740993LL)),
        QVariant(qulonglong(18446744073709551615ULL)),
        QVariant(27.9),
        QVariant(1.5f),
        QVariant(QDate(1855, 4, 18)),
        QVariant(QTime(23, 59, 58, 999)),
        QVariant(QDateTime(QDate(2024, 3, 31), QTime(2, 30))),
        QVariant(QStringLiteral("Château d'Yquem")),
        QVariant(QStringLiteral("")),
        QVariant(QString()),
        QVariant(QDate()),
        QVariant(QMetaType::fromType<qlonglong>()),
        QVariant(QString(300, QLatin1Char('x'))),
        QVariant(QByteArray("\x00\xff", 2)),
        QVariant(QStringList{QStringLiteral("a")}),
    };
    MemData t;
    t.addField({QStringLiteral("ORDER"), FieldType::Integer});
    t.addField({QStringLiteral("VALUE"), FieldType::String});
    t.addField({QStringLiteral("NEIGHBOUR"), FieldType::String});
    for (size_t i = 0; i < kinds.size(); ++i)
        t.appendLoaded({qlonglong(kinds.size() - i), kinds[i], QStringLiteral("same")});
    t.open();
    const auto expectStored = [&](const char* when) {
        ASSERT_EQ(t.recordCount(), int(kinds.size())) << when;
        for (int row = 0; row < t.recordCount(); ++row) {
            const QVariant& want = kinds[size_t(kinds.size() - t.rowValue(row, 0).toLongLong())];
            const QVariant got = t.rowValue(row, 1);
            EXPECT_EQ(got.metaType(), want.metaType()) << when << " row " << row;
            EXPECT_EQ(got.isNull(), want.isNull()) << when << " row " << row;
            EXPECT_TRUE(got == want || (got.isNull() && want.isNull())) << when << " row " << row;
            EXPECT_EQ(t.rowValue(row, 2), QVariant(QStringLiteral("same"))) << when;
        }
    };
    expectStored("loaded");
    int seen = 0;
    t.setFilter([&](const RecordView& r) {
        ++seen;
        // kinds[6] is the double 27.9, and only its row passes.
        return r.value(QStringLiteral("VALUE")) == kinds[6];
    });
    t.setFiltered(true);
    ASSERT_EQ(t.recordCount(), 1);
    EXPECT_EQ(t.value(QStringLiteral("VALUE")), kinds[6]);
    t.setFiltered(false);
    for (int row = 0; row < t.recordCount(); ++row)
        ASSERT_TRUE(t.setRowValue(row, 2, QStringLiteral("same")));
    expectStored("a neighbour set");
    t.addFieldKeepingRows({QStringLiteral("ADDED"), FieldType::Integer});
    expectStored("a field added");
    // The new column reads null, checked on row 0.
    EXPECT_TRUE(t.rowValue(0, 3).isNull());
    ASSERT_TRUE(t.sortBy({{QStringLiteral("ORDER")}}));
    expectStored("sorted");
    ASSERT_TRUE(t.append());
    // ORDER 0 marks the appended row, whose VALUE text must read back equal to kinds[11].
    t.setValue(0, 0);
    t.setValue(1, QStringLiteral("Château d'Yquem"));
    ASSERT_TRUE(t.post());
    EXPECT_EQ(t.value(QStringLiteral("VALUE")), kinds[11]);
    // Confirms the filter actually ran over the rows.
    EXPECT_GT(seen, 0);
}
