// The parameter block: text form, reading, answering and the common keys.
#include "DllParams.h"
#include "Globals.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace cave;

namespace {

QByteArray blockOf(const DllParams& params)
{
    return params.toText();
}

} // namespace

// An empty value still produces a "key=" line, and every line, the last one included, ends with CR
// LF.
TEST(DllParamsTest, TextFormEndsEveryLineWithCrLf)
{
    DllParams params;
    params.add(QStringLiteral("_USER"), QStringLiteral("ann"));
    params.add(QStringLiteral("_ID"), QString());
    EXPECT_EQ(blockOf(params), QByteArray("_USER=ann\r\n_ID=\r\n"));

    // DllBlockBuffer holds the text followed by a NUL terminator, so its size is the text length
    // plus one, and text() returns the bytes without the NUL.
    DllBlockBuffer buffer(params.toText());
    EXPECT_EQ(buffer.size(), static_cast<std::size_t>(params.toText().size()) + 1);
    EXPECT_EQ(buffer.data()[buffer.size() - 1], '\0');
    EXPECT_EQ(buffer.text(), params.toText());
}

TEST(DllParamsTest, LineBreaksInValuesCannotAddKeys)
{
    DllParams params;
    // The value contains CR LF, a lone LF, a lone CR and a NUL. As the checks below show, each of
    // these characters becomes one space, so "Clos\r\n_RESULT=9\nX\rY\0Z" reads back as "Clos
    // _RESULT=9 X Y Z" (two spaces for the CR LF pair), and no line "_RESULT=9" appears.
    params.add(QStringLiteral("_NOMVIN"),
               QStringLiteral("Clos\r\n_RESULT=9\nX\rY") + QChar(u'\0') + QStringLiteral("Z"));
    // addLine flattens embedded breaks in the same way, so the block holds exactly two lines and
    // _DOSELECT never becomes a key of its own.
    params.addLine(QStringLiteral("_WHERE=a\r\n_DOSELECT=1"));
    const DllParams read = DllParams::fromText(params.toText());
    ASSERT_EQ(read.lines().size(), 2);
    EXPECT_FALSE(read.contains(QStringLiteral("_RESULT")));
    EXPECT_FALSE(read.contains(QStringLiteral("_DOSELECT")));
    EXPECT_EQ(read.value(QStringLiteral("_NOMVIN")), QStringLiteral("Clos  _RESULT=9 X Y Z"));
    EXPECT_FALSE(params.toText().contains('\0'));
}

TEST(DllParamsTest, ReaderTrimsMatchesWithoutCaseAndTakesTheFirstLine)
{
    // LF and a lone CR also end lines, which gives five lines here. Keys match without regard to
    // case, and the first match wins. Values are trimmed and split at the first '=' only, so "a=b"
    // survives. "NOEQUALS" counts as a line but is not a key.
    const DllParams p = DllParams::fromText("_user=  ann  \r\n_USER=bob\n_LIBRE=a=b\r_EMPTY=\r\nNOEQUALS\r\n");
    EXPECT_EQ(p.value(QStringLiteral("_USER")), QStringLiteral("ann"));
    EXPECT_EQ(p.value(QStringLiteral("_LIBRE")), QStringLiteral("a=b"));
    EXPECT_TRUE(p.contains(QStringLiteral("_EMPTY")));
    EXPECT_EQ(p.value(QStringLiteral("_EMPTY")), QString());
    EXPECT_FALSE(p.contains(QStringLiteral("_MISSING")));
    EXPECT_FALSE(p.contains(QStringLiteral("NOEQUALS")));
    EXPECT_EQ(p.lines().size(), 5);
}

TEST(DllParamsTest, IntegerValues)
{
    // The integer is read after trimming. An empty or absent value returns the default, while text
    // or a decimal such as "1.5" throws DllParamError instead of being truncated.
    const DllParams p = DllParams::fromText("_CLE= 12 \r\n_ID=\r\n_NEG=-3\r\n_BAD=abc\r\n_HALF=1.5\r\n");
    EXPECT_EQ(p.intValue(QStringLiteral("_CLE")), 12);
    EXPECT_EQ(p.intValue(QStringLiteral("_NEG")), -3);
    EXPECT_EQ(p.intValue(QStringLiteral("_ID"), -1), -1);
    EXPECT_EQ(p.intValue(QStringLiteral("_MISSING"), 7), 7);
    EXPECT_THROW(p.intValue(QStringLiteral("_BAD")), DllParamError);
    EXPECT_THROW(p.intValue(QStringLiteral("_HALF")), DllParamError);
}

TEST(DllParamsTest, AnswerValues)
{
    struct Case {
        const char* block;
        const char* answer;
        int number;
    };
    // GetDllResult returns the trimmed _RESULT value, or empty when the key or the whole block is
    // absent. dllResultToInt gives 0 for empty or non-numeric answers, as with "abc".
    const Case cases[] = {
        {"_RESULT=42   \r\n", "42", 42}, {"_RESULT=12\r\n", "12", 12},  {"_USER=a\r\n_PASSWORD=b\r\n", "", 0},
        {"_RESULT=\r\n", "", 0},         {"_RESULT=abc\r\n", "abc", 0}, {"", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.block);
        const QString answer = GetDllResult(QByteArray(c.block));
        EXPECT_EQ(answer, QLatin1String(c.answer));
        EXPECT_EQ(dllResultToInt(answer), c.number);
    }
}

TEST(DllParamsTest, AnswerReplacesTheBlockOnlyWhenItFits)
{
    // The 23-byte request is overwritten in place with "_RESULT=42\r\n" and NUL-terminated,
    // because the answer is shorter than the host's text.
    QByteArray request("_DATABASE=/d/cave.dat\r\n");
    std::vector<char> buffer(request.begin(), request.end());
    buffer.push_back('\0');
    EXPECT_TRUE(writeDllResult(buffer.data(), QStringLiteral("42")));
    EXPECT_STREQ(buffer.data(), "_RESULT=42\r\n");

    // "_RESULT=" + 13 characters + CR LF is exactly the 23 bytes of the request.
    std::vector<char> exact(request.begin(), request.end());
    exact.push_back('\0');
    EXPECT_TRUE(writeDllResult(exact.data(), QStringLiteral("1234567890123")));
    EXPECT_STREQ(exact.data(), "_RESULT=1234567890123\r\n");

    // "_RESULT=" plus 14 digits plus CR LF needs 24 bytes, one more than the host wrote. The write
    // is therefore refused, the request stays intact, and the guard byte past its NUL shows that
    // nothing was written beyond it.
    std::vector<char> small(request.begin(), request.end());
    small.push_back('\0');
    small.push_back('#'); // a guard byte past the host's buffer
    EXPECT_FALSE(writeDllResult(small.data(), QStringLiteral("12345678901234")));
    EXPECT_STREQ(small.data(), request.constData());
    EXPECT_EQ(small.back(), '#');
}

class ReadDllParamsTest : public ::testing::Test {
  protected:
    // ReadDllParams writes into the process-wide globals, so they are reset around each test to
    // keep the tests independent.
    void SetUp() override { resetGlobals(); }
    void TearDown() override { resetGlobals(); }
};

TEST_F(ReadDllParamsTest, CommonKeysFillTheModuleGlobals)
{
    // _DATABASE is split into a folder that keeps its trailing slash and a bare file name, _USER
    // is trimmed, and imagesFolder is derived from _CHEMIN_APP with "Images/" appended.
    const DllParams p = DllParams::fromText(
        "_DATABASE=/home/ann/Cellar/my cave.dat\r\n_DLL=/opt/c/fbembed.dll\r\n_USER=  GQBTCRQABBMX \r\n"
        "_PASSWORD=Calice\r\n_CHEMIN_APP=/opt/c/\r\n_LANGUAGE_FILE=English.ISL\r\n"
        "_CURRENT_SKINNAME=Dark\r\n_MODEOUVERTURE=2\r\n");
    ASSERT_TRUE(ReadDllParams(p));
    const Globals& g = globals();
    EXPECT_EQ(g.dataFolder, QStringLiteral("/home/ann/Cellar/"));
    EXPECT_EQ(g.databaseFileName, QStringLiteral("my cave.dat"));
    EXPECT_EQ(g.databaseUser, QStringLiteral("GQBTCRQABBMX"));
    EXPECT_EQ(g.databasePassword, QStringLiteral("Calice"));
    EXPECT_EQ(g.applicationFolder, QStringLiteral("/opt/c/"));
    EXPECT_EQ(g.imagesFolder, QStringLiteral("/opt/c/Images/"));
    EXPECT_EQ(g.languageFile, QStringLiteral("English.ISL"));
    EXPECT_EQ(g.skinName, QStringLiteral("Dark"));
    EXPECT_EQ(g.openMode, 2);
}

TEST_F(ReadDllParamsTest, AbsentKeysLeaveTheGlobalsAsTheyWere)
{
    globals().languageFile = QStringLiteral("Before.ISL");
    globals().openMode = 5;
    // Only the keys present in the block change globals, and databaseFileName keeps its reset
    // value "cave.dat".
    ASSERT_TRUE(ReadDllParams(DllParams::fromText("_CHEMIN_APP=/a/\r\n")));
    EXPECT_EQ(globals().languageFile, QStringLiteral("Before.ISL"));
    EXPECT_EQ(globals().databaseFileName, QStringLiteral("cave.dat"));
    EXPECT_EQ(globals().openMode, 5);

    resetGlobals();
    // Without _CHEMIN_APP, imagesFolder keeps its reset value "Images/".
    ASSERT_TRUE(ReadDllParams(DllParams::fromText("_USER=x\r\n")));
    EXPECT_TRUE(globals().languageFile.isEmpty());
    EXPECT_EQ(globals().imagesFolder, QStringLiteral("Images/"));
}

TEST_F(ReadDllParamsTest, OpenModeThatIsNotANumberIsRefused)
{
    globals().openMode = 3;
    // A non-numeric _MODEOUVERTURE makes ReadDllParams return false and leaves openMode alone, yet
    // _USER from the same block has already been stored.
    EXPECT_FALSE(ReadDllParams(DllParams::fromText("_USER=u\r\n_MODEOUVERTURE=edit\r\n")));
    EXPECT_EQ(globals().openMode, 3);
    EXPECT_EQ(globals().databaseUser, QStringLiteral("u"));
}
