// The framework bridges as scripts use them.
#include "qsBridges.h"
#include "qsErrors.h"
#include "qsFileAccess.h"
#include "qsObjectTable.h"
#include "qsProgram.h"
#include "qsSyntaxError.h"

#include "FileSizeLimit.h"
#include "LabelPictureCases.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

using namespace cave::qs;

namespace {

// Runs "function Main: String" with `vars` and `body`; its result, the run error, or the
// first syntax error.
QString evaluate(const QByteArray& vars, const QByteArray& body)
{
    // Each evaluation registers the bridges before compiling, so every test that uses this helper
    // finds the framework classes.
    qsRegisterFrameworkBridges();
    TqsProgram program;
    // Lines are joined with "\r\n". vars must end with its own ";" because the text goes straight
    // after "var".
    program.SetSource("function Main: String;\r\nvar " + vars + "\r\nbegin\r\n" + body + "\r\nend;");
    program.Compile();
    // Only the first syntax error is reported, and the program is then not run.
    if (program.GetSyntaxError())
        return QStringLiteral("syntax: ") + program.GetSyntaxErrorForIndex(0)->Msg;
    // The owner is put in scope for the whole run and lives until this function returns.
    TqsObjectOwner owner;
    TqsObjectOwner::Scope scope(&owner);
    try {
        TqsValue* result = program.Execute();
        // A run that leaves no result value gives the empty string.
        return result ? QString::fromUtf8(result->AsString()) : QString();
    } catch (const EqsError& error) {
        return QStringLiteral("error: ") + error.message();
    }
}

// A script, its variables and the result it gives.
struct Case {
    const char* name;
    const char* vars;
    const char* body;
    const char* result; // "syntax: " + the start of the first compile error
};

// A syntax result is checked by prefix only, since the message goes on past the part the case
// gives. Every other result must match exactly.
template <size_t N> void expectResults(const Case (&cases)[N])
{
    for (const Case& c : cases) {
        const QString got = evaluate(c.vars, c.body);
        const QString want = QString::fromUtf8(c.result);
        if (want.startsWith(QStringLiteral("syntax: ")))
            EXPECT_TRUE(got.startsWith(want)) << c.name << ": " << got.toStdString();
        else
            EXPECT_EQ(got.toStdString(), want.toStdString()) << c.name;
    }
}

} // namespace

// Results here are compared exactly, so no case in this table may expect a syntax error.
TEST(FrameworkBridges, ScriptsSeeTheirProperties)
{
    // In the comma-text case, 'a=1,"b c=2",d' gives 3 lines, and the quotes keep "b c=2" whole. So
    // Values['b c'] is "2" and Count is 3, which gives "23". In the lists case, S sits at index 0
    // and L at index 1, giving "02", and item 1 is a TList, which adds "list".
    const Case cases[] = {
        {"font Normal clears the styles", "F: TFont;",
         "F := TFont.Create; F.Bold := True; F.Italic := True; F.Normal := True;\r\n"
         "if F.Normal and not F.Bold then Result := 'plain' else Result := 'styled';",
         "plain"},
        {"font Normal false changes nothing", "F: TFont;",
         "F := TFont.Create; F.Underline := True; F.Normal := False; if F.Underline then Result := 'kept';", "kept"},
        {"sorted Find gives the index", "L: TStringList; I: Integer;",
         "L := TStringList.Create; L.Add('syrah'); L.Add('gamay'); L.Add('merlot'); L.Sorted := True;\r\n"
         "if L.Find('merlot', I) then Result := IntToStr(I) + L.Strings[I];",
         "1merlot"},
        {"comma text and values", "L: TStringList;",
         "L := TStringList.Create; L.CommaText := 'a=1,\"b c=2\",d'; Result := L.Values['b c'] + IntToStr(L.Count);",
         "23"},
        {"lists keep objects", "L: TList; S: TStringList;",
         "L := TList.Create; S := TStringList.Create; L.Add(S); L.Add(L); Result := IntToStr(L.IndexOf(S)) + "
         "IntToStr(L.Count);"
         "if L.Items[1] is TList then Result := Result + 'list';",
         "02list"},
        {"border All needs all four", "B: TqlBorder; F: TFont;",
         "F := TFont.Create; B := TqlBorder.Create(nil); B.Left := True; B.Top := True;\r\n"
         "if B.All then Result := 'all' else Result := 'some'; B.All := True; if B.All then Result := Result + '-all';",
         "some-all"},
        {"border None true clears", "B: TqlBorder;",
         "B := TqlBorder.Create(nil); B.All := True; B.None := False; B.None := True;\r\n"
         "if B.None and not B.Left then Result := 'none';",
         "none"},
        {"an empty graphic", "G: TGraphic;", "G := TGraphic.Create; if G.Empty then Result := 'empty';", "empty"},
        {"list index out of bounds", "L: TStringList;", "L := TStringList.Create; Result := L.Strings[2];",
         "error: List index out of bounds (2)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(evaluate(c.vars, c.body), QString::fromUtf8(c.result)) << c.name;
}

TEST(FrameworkBridges, BracketsAfterAListReachItsDefaultProperty)
{
    // In the third case, L[0] becomes 'a' + 'b'. Text ends every line with "\r\n", hence "ab\r\n".
    const Case cases[] = {
        {"string list read", "L: TStringList;",
         "L := TStringList.Create; L.Add('gamay'); L.Add('syrah'); Result := L[1];", "syrah"},
        {"string list write", "L: TStringList;",
         "L := TStringList.Create; L.Add('gamay'); L[0] := 'merlot'; Result := L.Strings[0] + IntToStr(L.Count);",
         "merlot1"},
        {"strings of another list", "L, M: TStringList;",
         "L := TStringList.Create; M := TStringList.Create; L.Add('a'); M.Add('b'); L[0] := L[0] + M[0]; "
         "Result := L.Text;",
         "ab\r\n"},
        {"list items", "L: TList; S: TStringList;",
         "L := TList.Create; S := TStringList.Create; L.Add(L); L.Add(L); L[1] := S;\r\n"
         "if (L[1] is TStringList) and (L[0] is TList) then Result := 'both';",
         "both"},
        {"out of bounds", "L: TStringList;", "L := TStringList.Create; Result := L[0];",
         "error: List index out of bounds (0)"},
        {"a font has no default property", "F: TFont;", "F := TFont.Create; F[0] := 1;", "syntax: Expected"},
    };
    expectResults(cases);
}

TEST(FrameworkBridges, PictureListsTheMethodsItsLookupAccepts)
{
    qsRegisterFrameworkBridges();
    // The test goes to the bridge directly, without a script, to see the parameter name that a
    // lookup returns.
    const TqsRTTI* picture = TqsRttiRegistry::bridgeFor("TPicture");
    ASSERT_NE(picture, nullptr);
    for (const char* method : {"LoadFromFile", "SaveToFile"}) {
        TqsPropRec rec;
        ASSERT_TRUE(picture->GetPropRec(method, rec)) << method;
        EXPECT_TRUE(rec.isMethod());
        ASSERT_EQ(rec.params.size(), 1);
        EXPECT_EQ(rec.params[0].name, "Filename");
    }
}

TEST(FrameworkBridges, FilesOnlyInTheAllowedFolders)
{
    // Two folders: only the first is allowed. The second stands for everywhere else.
    const QString allowed = cave::test::makeTempFolder(QStringLiteral("allowed"));
    const QString other = cave::test::makeTempFolder(QStringLiteral("other"));
    // The allowed folder goes in the second field of the rules, and every other field is empty.
    TqsFileAccess::setRules({{}, {allowed}, {}, {}});
    QImage(4, 3, QImage::Format_RGB32).save(allowed + QStringLiteral("/cork.png"));
    QImage(4, 3, QImage::Format_RGB32).save(other + QStringLiteral("/cork.png"));
    QDir(allowed).mkdir(QStringLiteral("sub"));
    // The link sub/out inside the allowed folder points at the other folder. A path through it
    // must still be denied.
    QFile::link(other, allowed + QStringLiteral("/sub/out"));
    const QByteArray in = allowed.toUtf8();
    const QByteArray out = other.toUtf8();
    struct Case {
        QByteArray body;
        bool ok;
    };
    const Case cases[] = {
        {"S.Add('x'); S.SaveToFile('" + in + "/list.txt'); S.Clear; S.LoadFromFile('" + in + "/list.txt');", true},
        {"P.LoadFromFile('" + in + "/cork.png'); P.SaveToFile('" + in + "/copy.png');", true},
        {"P.LoadFromFile('" + out + "/cork.png');", false},
        {"S.SaveToFile('" + out + "/list.txt');", false},
        {"S.SaveToFile('" + in + "/../list.txt');", false},
        {"P.LoadFromFile('" + in + "/sub/out/cork.png');", false}, // a link leading outside
        {"S.LoadFromFile('list.txt');", false},                    // relative names
    };
    for (const Case& c : cases) {
        const QString result =
            evaluate("S: TStringList; P: TPicture;",
                     "S := TStringList.Create; P := TPicture.Create; " + c.body + " Result := 'done';");
        if (c.ok)
            EXPECT_EQ(result, QStringLiteral("done")) << c.body.constData();
        else
            EXPECT_TRUE(result.startsWith(QStringLiteral("error: File access denied"))) << result.toStdString();
    }
    // The denied save must not have created the file, even as an empty one.
    EXPECT_FALSE(QFile::exists(other + QStringLiteral("/list.txt")));
    EXPECT_EQ(QImage(allowed + QStringLiteral("/copy.png")).size(), QSize(4, 3));
    // The rules are reset so that later tests run without folder limits.
    TqsFileAccess::setRules({});
}

// A picture loads when it decodes whole; any other is an error, cut short too.
TEST(FrameworkBridges, APictureLoadsOnlyWhenItDecodesWhole)
{
    const QString folder = cave::test::makeTempFolder(QStringLiteral("pictures"));
    TqsFileAccess::setRules({{}, {folder}, {}, {}});
    // Each case decides by its prints flag whether the picture must load or must fail with "Cannot
    // load picture".
    for (const cave::test::LabelPictureCase& c : cave::test::labelPictureCases()) {
        const QByteArray file = cave::test::writeLabelPicture(folder, c).toUtf8();
        const QString result =
            evaluate("P: TPicture;", "P := TPicture.Create; P.LoadFromFile('" + file + "'); Result := 'loaded';");
        if (c.prints)
            EXPECT_EQ(result, QStringLiteral("loaded")) << c.file.toStdString();
        else
            EXPECT_TRUE(result.startsWith(QStringLiteral("error: Cannot load picture"))) << result.toStdString();
    }
    TqsFileAccess::setRules({});
}

TEST(FrameworkBridges, AFailedWriteKeepsTheOldFile)
{
    const QString folder = cave::test::makeTempFolder(QStringLiteral("full"));
    TqsFileAccess::setRules({{}, {folder}, {}, {}});
    const QByteArray list = (folder + QStringLiteral("/list.txt")).toUtf8();
    const QByteArray picture = (folder + QStringLiteral("/cork.png")).toUtf8();
    // The old files are written before the limit is set, so their contents are the baseline that
    // the failed writes must keep.
    ASSERT_TRUE(cave::test::writeFile(QString::fromUtf8(list), "old list\r\n"));
    ASSERT_TRUE(QImage(2, 2, QImage::Format_RGB32).save(QString::fromUtf8(picture)));
    const QByteArray oldPicture = cave::test::readFile(QString::fromUtf8(picture));
    // Files may not grow past 64 bytes: every longer write fails, as on a full disk.
    cave::test::FileSizeLimit limit(64);
    ASSERT_TRUE(limit.active());
    // 200 bytes of text is over the 64-byte limit, so SaveToFile must fail.
    const QString listResult =
        evaluate("S: TStringList;", "S := TStringList.Create; S.Text := '" + QByteArray(200, 'x') +
                                        "';\r\n"
                                        "S.SaveToFile('" +
                                        list + "'); Result := 'saved';");
    const QString pictureResult =
        evaluate("P: TPicture;", "P := TPicture.Create; P.LoadFromFile('" + picture + "');\r\nP.SaveToFile('" +
                                     picture + "'); Result := 'saved';");
    // The limit is lifted before the checks, so only the two script writes ran under it.
    limit.release();
    EXPECT_TRUE(listResult.startsWith(QStringLiteral("error: Cannot create file"))) << listResult.toStdString();
    EXPECT_EQ(cave::test::readFile(QString::fromUtf8(list)), "old list\r\n");
    EXPECT_TRUE(pictureResult.startsWith(QStringLiteral("error: Cannot save picture"))) << pictureResult.toStdString();
    EXPECT_EQ(cave::test::readFile(QString::fromUtf8(picture)), oldPicture);
    // Exactly the two original files remain in the folder.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 2); // no temporary file left
    TqsFileAccess::setRules({});
}

TEST(FrameworkBridges, ATypecastIsAnAssignmentTarget)
{
    const Case cases[] = {
        {"font property", "F: TFont;", "F := TFont.Create; TFont(F).Bold := True; if F.Bold then Result := 'bold';",
         "bold"},
        {"default property of a list item", "L: TList; S: TStringList;",
         "L := TList.Create; S := TStringList.Create; S.Add('a'); L.Add(S); TStringList(L[0])[0] := 'q';\r\n"
         "TStringList(L[0]).Add('r'); Result := S.CommaText;",
         "q,r"},
        {"read through the same cast", "L: TList; S: TStringList;",
         "L := TList.Create; S := TStringList.Create; S.Add('a'); L.Add(S); Result := TStringList(L[0])[0];", "a"},
        {"a cast without a property", "F, G: TFont;", "F := TFont.Create; TFont(F) := G;", "syntax: Expected"},
        {"a value of the wrong type", "F: TFont;", "F := TFont.Create; TFont(F).Bold := 'yes';",
         "syntax: Incompatible types."},
    };
    expectResults(cases);
}
