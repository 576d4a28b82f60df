// The language catalogue, predefined constants and the message table.
#include "ScriptTestSupport.h"
#include "qsClass.h"
#include "qsLangInfo.h"
#include "qsMessages.h"

#include <gtest/gtest.h>

#include <memory>

using namespace cave::qs;

namespace {

TEST(Catalogue, ReservedWordLookups)
{
    const TqsReservedWordInfoList& words = TqsReservedWordInfoList::instance();
    TqsTokenType kind = ttUnknown;
    EXPECT_TRUE(words.IsReservedWord("BEGIN", kind));
    EXPECT_EQ(kind, ttBegin);
    EXPECT_TRUE(words.IsReservedWord("downto", kind));
    EXPECT_EQ(kind, ttDownTo);
    EXPECT_FALSE(words.IsReservedWord("xor", kind));
    QByteArray word;
    EXPECT_TRUE(words.IsReservedWordTokenType(ttUpArrow, word));
    EXPECT_EQ(word, "^");
    EXPECT_TRUE(words.IsReservedWordTokenType(ttWhile, word));
    EXPECT_EQ(word, "while");
    EXPECT_FALSE(words.IsReservedWordTokenType(ttIdentifier, word));
    EXPECT_TRUE(word.isEmpty());
    EXPECT_EQ(words.count(), 47);
}

TEST(Catalogue, OperatorsInOrderWithTheirTexts)
{
    const TqsOperatorInfoList list;
    ASSERT_EQ(list.count(), 22);
    TqsLangInfo info;
    ASSERT_TRUE(list.GetLangInfo(0, info));
    EXPECT_EQ(info.category, QStringLiteral("Assignment"));
    EXPECT_EQ(info.description, QStringLiteral("variable | object.property := expression;"));
    ASSERT_TRUE(list.GetLangInfo(9, info));
    EXPECT_EQ(info.name, QStringLiteral("*"));
    EXPECT_EQ(info.description, QStringLiteral("multiplication"));
    ASSERT_TRUE(list.GetLangInfo(5, info));
    EXPECT_EQ(info.usage, QStringLiteral("Object as ClassRef"));
    ASSERT_TRUE(list.GetLangInfo(21, info));
    EXPECT_EQ(info.category, QStringLiteral("Unary"));
    EXPECT_EQ(info.description, QStringLiteral("sign negation"));

    ASSERT_TRUE(qsGetLangInfo(qslkOperator, QStringLiteral("+"), info));
    EXPECT_EQ(info.category, QStringLiteral("Math"));
    EXPECT_EQ(info.description, QStringLiteral("addition"));
    EXPECT_EQ(qsGetLangInfoHelpContext(info), QStringLiteral("Math_QSP_Operator"));
}

TEST(Catalogue, DataTypesStatementsAndHelpKeys)
{
    TqsLangInfo info;
    ASSERT_TRUE(qsGetLangInfo(qslkDataType, QStringLiteral("boolean"), info));
    EXPECT_EQ(info.description, QStringLiteral("True, False"));
    EXPECT_EQ(qsGetLangInfoHelpContext(info), QStringLiteral("Boolean_QSP_DataType"));
    EXPECT_EQ(TqsDataTypeInfoList().count(), 13);

    ASSERT_TRUE(qsGetLangInfo(qslkStatement, QStringLiteral("repeat loop"), info));
    EXPECT_EQ(info.usage, QStringLiteral("repeat\r\n  statement;\r\n  statement;\r\nuntil expression;"));
    EXPECT_EQ(qsGetLangInfoHelpContext(info), QStringLiteral("TqsRepeatLoop_QSP_Statement"));
    ASSERT_TRUE(qsGetLangInfo(qslkStatement, QStringLiteral("begin..end"), info));
    EXPECT_EQ(qsGetLangInfoHelpContext(info), QStringLiteral("TqsBeginEndBlock_QSP_Statement"));

    ASSERT_TRUE(qsGetLangInfo(qslkEnumeratedType, QStringLiteral("True"), info));
    EXPECT_EQ(info.category, QStringLiteral("Boolean"));
    EXPECT_EQ(qsGetLangInfoHelpContext(info), QStringLiteral("Boolean_QSP_Type"));

    ASSERT_TRUE(qsGetLangInfo(qslkReservedWord, QStringLiteral("until"), info));
    EXPECT_EQ(info.tokenType, ttUntil);
    EXPECT_EQ(qsGetLangInfoHelpContext(info), QString());

    EXPECT_EQ(qsGetLangKindAsString(qslkEnumeratedType), QStringLiteral("Enumerated Type"));
    EXPECT_EQ(qsGetLangKindAsString(qslkReservedWord), QStringLiteral("Reserved Word"));
}

TEST(Catalogue, FunctionsComeFromTheRegistry)
{
    TqsLangInfo info;
    ASSERT_TRUE(qsGetLangInfo(qslkFunction, QStringLiteral("copy"), info));
    EXPECT_EQ(info.category, QStringLiteral("String"));
    EXPECT_EQ(info.description, QStringLiteral("function Copy(S: String; Index, Count: Integer): String;"));
    EXPECT_EQ(info.usage, QStringLiteral("Copy(S, Index, Count);"));
    EXPECT_EQ(qsGetLangInfoHelpContext(info), QStringLiteral("TqsCopyFunction_QSP_Function"));
    ASSERT_TRUE(qsGetLangInfo(qslkFunction, QStringLiteral("MessageBeep"), info));
    EXPECT_EQ(info.usage, QStringLiteral("MessageBeep;"));
}

TEST(Catalogue, SystemConstants)
{
    struct Case {
        QByteArray name;
        QByteArray text; // AsString of the value
    };
    for (const Case& c : {Case{"CLRED", "255"}, Case{"clNone", "536870911"}, Case{"clBtnFace", "-16777201"},
                          Case{"dtFile", "TextFile"}, Case{"dtArchive", "ArchiveFile"}}) {
        TqsValue* value = nullptr;
        ASSERT_TRUE(qsIsSystemConstant(c.name, value)) << c.name.constData();
        std::unique_ptr<TqsValue> owned(value);
        EXPECT_EQ(value->AsString(), c.text) << c.name.constData();
    }
    TqsValue* value = nullptr;
    EXPECT_FALSE(qsIsSystemConstant("dFile", value));
    EXPECT_FALSE(qsIsSystemConstant("clHighlightText", value)); // spelled clHightlightText
    ASSERT_TRUE(qsIsSystemConstant("null", value));
    std::unique_ptr<TqsValue> owned(value);
    EXPECT_EQ(value->DataType(), dtVariant);
}

TEST(Catalogue, MessagesAndPlaceholders)
{
    EXPECT_EQ(qlLoadStr(933), QStringLiteral("Error: <name>, Line <no>"));
    EXPECT_EQ(qlLoadStr(1905), QStringLiteral("Unexpected token: <identifier>"));
    EXPECT_EQ(qlLoadStr(952), QString());
    EXPECT_EQ(qlLoadStr(985), QString());
    EXPECT_EQ(qsFormat(qlSetMessageParameters(qlLoadStr(933)), {QStringLiteral("P"), QStringLiteral("3")}),
              QStringLiteral("Error: P, Line 3"));
    EXPECT_EQ(qsFormat(QStringLiteral("%s and %s"), {QStringLiteral("%s"), QStringLiteral("b")}), QStringLiteral("%s and b"));
}

} // namespace
