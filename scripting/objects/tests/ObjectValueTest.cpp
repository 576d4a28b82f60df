// Properties, methods, casts and object ownership as scripts see them.
#include "ObjectTestKit.h"

#include "qsClassManager.h"
#include "qsErrors.h"
#include "qsValueFactory.h"

#include <gtest/gtest.h>

using namespace cave::qs;
using namespace cave::qs::test;

namespace {

// Wraps statements in a Main procedure. For example, body "X;" with vars "V: Variant;" gives
// "procedure Main;\r\nvar V: Variant;\r\nbegin\r\nX;\r\nend;", and empty vars drop the var line.
QByteArray mainWith(const QByteArray& body, const QByteArray& vars = QByteArray())
{
    return "procedure Main;\r\n" + (vars.isEmpty() ? QByteArray() : "var " + vars + "\r\n") + "begin\r\n" + body +
           "\r\nend;";
}

// One test run: the box the script sees as Box1, the run error text and the syntax errors.
struct Ran {
    TestBox box;
    QString error;
    QStringList syntax;
};

// The program runs only when compiling reported nothing, so error stays empty after a syntax
// error.
void run(Ran& r, const QByteArray& body, const QByteArray& vars = QByteArray())
{
    auto program = compileWithBox(mainWith(body, vars), r.box);
    r.syntax = syntaxErrors(*program);
    if (r.syntax.isEmpty())
        r.error = runProgram(*program);
}

} // namespace

TEST(ObjectProperties, WritesConvertByTheMatrixOrStoreNothing)
{
    struct Case {
        const char* statement;
        qint32 count;
        double ratio;
        qint64 price;
        QByteArray caption;
    };
    // Each row starts from a fresh box (count 1, ratio 0.5, price 0, caption "box"), so an
    // unchanged value shows a write that stored nothing. Price is scaled by 10 000: 7 becomes
    // 70000, and 1.23456 becomes 12345.6, rounded to 12346.
    const Case cases[] = {
        {"Box1.Count := 2.5;", 1, 0.5, 0, "box"},         // a real never goes into an Integer
        {"Box1.Ratio := 3;", 1, 3.0, 0, "box"},           // Integer to Double
        {"Box1.Price := 7;", 1, 0.5, 70000, "box"},       // Integer to Currency
        {"Box1.Price := 1.23456;", 1, 0.5, 12346, "box"}, // real to Currency, rounded
        {"V := 3; Box1.Count := V;", 3, 0.5, 0, "box"},   // Variant to Integer
        {"V := 2.5; Box1.Ratio := V;", 1, 2.5, 0, "box"},
        {"Box1.Caption := 'Pinot';", 1, 0.5, 0, "Pinot"},
        {"Box1.Count := Box1.Count + 4;", 5, 0.5, 0, "box"},
    };
    for (const Case& c : cases) {
        Ran r;
        // Every row declares V as a Variant; only the rows that assign through a Variant use it.
        run(r, c.statement, "V: Variant;");
        SCOPED_TRACE(c.statement);
        // A compile failure ends the whole test here rather than reporting every field of the row.
        ASSERT_EQ(r.syntax, QStringList());
        EXPECT_EQ(r.error, QString());
        EXPECT_EQ(r.box.count, c.count);
        EXPECT_DOUBLE_EQ(r.box.ratio, c.ratio);
        EXPECT_EQ(r.box.price, c.price);
        EXPECT_EQ(r.box.caption, c.caption);
    }
}

TEST(ObjectProperties, MismatchedLiteralsAreCompileErrors)
{
    // Literal mismatches are caught while compiling, so neither statement runs.
    for (const char* statement : {"Box1.Caption := 12;", "Box1.Count := 'seven';"}) {
        Ran r;
        run(r, statement);
        EXPECT_EQ(r.syntax, QStringList{QStringLiteral("Incompatible types.")}) << statement;
    }
}

// Goes straight to the class manager, without a script.
TEST(ObjectProperties, AWriteThatStoresNothingAnswersFalse)
{
    registerTestClasses();
    TestBox box;
    const TqsObjectRef ref = TqsObjectTable::resolve(TqsObjectTable::add(&box, box.className()));
    std::unique_ptr<TqsValue> real(qsNewDoubleValue(2.5));
    std::unique_ptr<TqsValue> text(qsNewStringValue("x"));
    std::unique_ptr<TqsValue> whole(qsNewIntegerValue(9));
    // A real, a string, the read-only Size, an unknown name and an empty reference are each
    // refused; only the Integer 9 goes through.
    EXPECT_FALSE(TqsClassManager::SetPropValue(ref, "Count", real.get()));
    EXPECT_FALSE(TqsClassManager::SetPropValue(ref, "Count", text.get()));
    EXPECT_FALSE(TqsClassManager::SetPropValue(ref, "Size", whole.get())); // read-only
    EXPECT_FALSE(TqsClassManager::SetPropValue(ref, "Nothing", whole.get()));
    EXPECT_FALSE(TqsClassManager::SetPropValue(TqsObjectRef(), "Count", whole.get()));
    EXPECT_TRUE(TqsClassManager::SetPropValue(ref, "Count", whole.get()));
    EXPECT_EQ(box.count, 9);
    // Takes the stack box out of the handle table before the box is destroyed.
    TqsObjectTable::removePointer(&box);
}

TEST(ObjectProperties, OnlyLiveHandlesResolve)
{
    registerTestClasses();
    TestBox box;
    const TqsHandle handle = TqsObjectTable::add(&box, box.className());
    // A Variant holding the live handle names the box; any 32-bit number never does.
    std::unique_ptr<TqsValue> live(qsNewVariantValue(QVariant(qint64(handle))));
    std::unique_ptr<TqsValue> small(qsNewVariantValue(QVariant(qint32(handle & 0xffff) | 1)));
    const TqsObjectRef ref = TqsObjectTable::resolve(handle);
    EXPECT_TRUE(TqsClassManager::SetPropValue(ref, "Child", live.get()));
    EXPECT_EQ(box.child, handle);
    // After removePointer the handle resolves to nothing, and a write through that empty reference
    // answers false.
    EXPECT_FALSE(TqsClassManager::SetPropValue(ref, "Child", small.get()));
    TqsObjectTable::removePointer(&box);
    EXPECT_FALSE(TqsObjectTable::resolve(handle));
    EXPECT_FALSE(TqsClassManager::SetPropValue(TqsObjectTable::resolve(handle), "Count", live.get()));
}

TEST(ObjectClasses, IsAndCasts)
{
    struct Case {
        const char* statement;
        bool flag;
    };
    // "is" answers false for nil and for a class the box does not descend from. TTestCrate derives
    // from TTestBox, so the box is not one. A failed "as" leaves B without an object, so "B is
    // TTestBox" is false.
    const Case cases[] = {
        {"Box1.Flag := Box1 is TTestBox;", true},
        {"Box1.Flag := Box1 is TPersistent;", true},
        {"Box1.Flag := Box1 is TTestCrate;", false},
        {"B := nil; Box1.Flag := B is TTestBox;", false}, // no object: false
        {"Box1.Flag := TTestBox(Box1).Count = 1;", true}, // typecast and chain
        {"B := Box1 as TTestBox; Box1.Flag := B = Box1;", true},
        {"B := Box1 as TTestCrate; Box1.Flag := B is TTestBox;", false}, // failed "as": no object
    };
    for (const Case& c : cases) {
        Ran r;
        // Every row declares B as a TTestBox.
        run(r, c.statement, "B: TTestBox;");
        SCOPED_TRACE(c.statement);
        ASSERT_EQ(r.syntax, QStringList());
        EXPECT_EQ(r.error, QString());
        EXPECT_EQ(r.box.flag, c.flag);
    }
}

TEST(ObjectMethods, CallsIndexedPropertiesAndVarParameters)
{
    Ran r;
    // Trace: Clear empties items; Add(10) gives [10]; N := Add(20) gives [10, 20] with N = 1;
    // Items[0] := 20 + 1 gives [21, 20]. Twice then doubles V from 21 to 42, which is stored into
    // Count.
    run(r,
        "Box1.Clear; Box1.Add(10); N := Box1.Add(20); Box1.Items[0] := Box1.Items[1] + N;\r\n"
        "V := 21; Box1.Twice(V); Box1.Count := V;",
        "N, V: Integer;");
    ASSERT_EQ(r.syntax, QStringList());
    EXPECT_EQ(r.error, QString());
    EXPECT_EQ(r.box.items, (QList<qint32>{21, 20}));
    EXPECT_EQ(r.box.count, 42);
}

TEST(ObjectMethods, ABracketAfterAnObjectReachesTheDefaultIndexedProperty)
{
    struct Case {
        const char* statement;
        const char* vars;
        QList<qint32> items;
        qint32 count;
    };
    // Box1[i] and Box1.Items[i] reach the same property, also through a variable, a property
    // holding the box, and a typecast. Row one: [4, 5], then Box1[0] := 5 * 2 gives [10, 5]. Row
    // four sets Child to the box itself, so Child[0] := 9 writes the box's own list. Count keeps
    // its initial 1 where a row leaves it alone.
    const Case cases[] = {
        {"Box1.Clear; Box1.Add(4); Box1.Add(5); Box1[0] := Box1[1] * 2;", "", {10, 5}, 1},
        {"Box1.Clear; Box1.Add(4); Box1.Count := Box1[0] + Box1.Items[0];", "", {4}, 8},
        {"Box1.Clear; Box1.Add(4); B := Box1; B[0] := 7; Box1.Count := B[0];", "B: TTestBox;", {7}, 7},
        {"Box1.Clear; Box1.Add(4); Box1.Child := Box1; Box1.Child[0] := 9;", "", {9}, 1},
        {"Box1.Clear; Box1.Add(4); Box1.Count := TTestBox(Box1)[0] - 2;", "", {4}, 2},
        {"Box1.Clear; Box1.Add(3); Box1.Add(6); I := 1; Box1[I - 1] := Box1[I];", "I: Integer;", {6, 6}, 1},
    };
    for (const Case& c : cases) {
        Ran r;
        run(r, c.statement, c.vars);
        SCOPED_TRACE(c.statement);
        ASSERT_EQ(r.syntax, QStringList());
        EXPECT_EQ(r.error, QString());
        EXPECT_EQ(r.box.items, c.items);
        EXPECT_EQ(r.box.count, c.count);
    }
}

// A cast stands wherever an operand may, also first in a condition, a bound or a selector.
TEST(ObjectClasses, CastsOpenConditionsBoundsAndSelectors)
{
    const struct {
        const char* statement;
        qint32 count;
    } cases[] = {
        {"if TTestBox(Box1)[0] = 4 then Box1.Count := 7;", 7},
        {"if TTestBox(Box1).Count = 1 then Box1.Count := 7;", 7},
        {"if Box1.Count = 2 then Box1.Count := 3 else if TTestBox(Box1)[0] = 4 then Box1.Count := 8;", 8},
        {"while TTestBox(Box1).Count < 5 do Box1.Count := Box1.Count + 1;", 5},
        {"repeat Box1.Count := Box1.Count + 2; until TTestBox(Box1).Count > 4;", 5},
        {"for I := TTestBox(Box1)[0] to TTestBox(Box1)[0] + 1 do Box1.Count := Box1.Count + I;", 10},
        {"case TTestBox(Box1)[0] of 3: Box1.Count := 3; 4: Box1.Count := 9; end;", 9},
        {"Y := TTestBox(Box1)[0]; if Y = 4 then Box1.Count := 6;", 6},
    };
    for (const auto& c : cases) {
        Ran r;
        // Each row starts with items [4] and Count 1. The for row adds I = 4 and I = 5, giving 1 +
        // 4 + 5 = 10; the repeat row goes 1, 3, 5 and stops once Count is above 4.
        run(r, QByteArray("Box1.Clear; Box1.Add(4); ") + c.statement, "I, Y: Integer;");
        SCOPED_TRACE(c.statement);
        ASSERT_EQ(r.syntax, QStringList());
        EXPECT_EQ(r.error, QString());
        EXPECT_EQ(r.box.count, c.count);
    }
}

TEST(ObjectMethods, ABracketNeedsADefaultIndexedProperty)
{
    struct Case {
        const char* statement;
        const char* vars;
    };
    // A TPersistent variable has no default indexed property, and Items takes one index, so two
    // indexes are rejected. Both fail while compiling, with a message containing "Expected".
    const Case cases[] = {
        {"P := Box1; P[0] := 1;", "P: TPersistent;"},
        {"Box1.Count := Box1[0, 1];", ""},
    };
    for (const Case& c : cases) {
        Ran r;
        run(r, c.statement, c.vars);
        SCOPED_TRACE(c.statement);
        ASSERT_FALSE(r.syntax.isEmpty());
        EXPECT_TRUE(r.syntax.first().contains(QStringLiteral("Expected"))) << r.syntax.first().toStdString();
    }
}

TEST(ObjectMethods, ArgumentCountsAreCompileErrors)
{
    // Add needs exactly one argument and returns a Result, Items takes one index, and Nothing is
    // not a property of the box; each statement is expected to fail at compile time.
    for (const char* statement : {"Box1.Add(1, 2);", "Box1.Add;", "Box1.Items[0, 1] := 2;", "Box1.Nothing := 1;",
                                  "Box1.Items[] := 1;", "Box1.Count := Box1.Items[];", "Box1.Count := Box1.Add();"}) {
        Ran r;
        run(r, statement);
        SCOPED_TRACE(statement);
        ASSERT_FALSE(r.syntax.isEmpty());
        EXPECT_TRUE(r.syntax.first().contains(QStringLiteral("Expected"))) << r.syntax.first().toStdString();
    }
}

TEST(ObjectMethods, RunErrorsOfABridgeReachTheCaller)
{
    Ran r;
    // The out-of-bounds ECodeError from the bridge arrives as the run's error text.
    run(r, "Box1.Clear; Box1.Count := Box1.Items[3];");
    EXPECT_EQ(r.error, QStringLiteral("List index out of bounds (3)"));
}

TEST(ObjectOwnership, ConstructedObjectsLiveUntilTheOwnerEndsTheRun)
{
    // Compiles directly rather than through run(), so the test can pass its own owner and inspect
    // it afterwards.
    TestBox box;
    auto program = compileWithBox(
        mainWith("B := TTestBox.Create; B.Caption := 'made'; Box1.Child := B; Box1.Caption := B.Caption;",
                 "B: TTestBox;"),
        box);
    ASSERT_EQ(syntaxErrors(*program), QStringList());
    TqsObjectOwner owner;
    EXPECT_EQ(runProgram(*program, &owner), QString());
    EXPECT_EQ(box.caption, "made");
    // The constructed box is the owner's only object, and its handle, stored in Child, keeps
    // resolving until freeAll.
    ASSERT_EQ(owner.count(), 1);
    ASSERT_TRUE(TqsObjectTable::resolve(box.child));
    owner.freeAll();
    EXPECT_FALSE(TqsObjectTable::resolve(box.child)); // the stale handle names nothing
    // Without an owner a constructor is a run error, never a leak.
    TqsObjectOwner::Scope none(nullptr);
    EXPECT_THROW(program->Execute(), EqsError);
}
