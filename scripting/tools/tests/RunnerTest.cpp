// qsp-run as a process: output of a sample program, compile and run errors, exit codes.
#include "PeakMemory.h"
#include "ScriptSources.h"
#include "TestSupport.h"

#include <QDir>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

// Holds one finished run of qsp-run, with its standard output and error kept as raw bytes so that
// tests can compare them byte for byte.
struct QspResult {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs qsp-run with `folder` as its working directory, so file names in `arguments` and the paths
// it prints are relative to that folder. An empty `locale` keeps the inherited environment. A
// non-empty one is set as LC_ALL in a copy of the system environment, and it overrides every other
// locale variable.
QspResult runQsp(const QStringList& arguments, const QString& folder, const QString& locale = QString())
{
    QProcess process;
    process.setWorkingDirectory(folder);
    if (!locale.isEmpty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("LC_ALL"), locale);
        process.setProcessEnvironment(environment);
    }
    process.start(QStringLiteral(QSP_RUN_PATH), arguments);
    // A run that is still going after 30 seconds fails the expectation, but the exit code and the
    // streams are read all the same.
    EXPECT_TRUE(process.waitForFinished(30000));
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

QString samples()
{
    // The trailing slash lets a sample's name be appended directly, as in samples() + name +
    // ".out".
    return cave::test::sourceFolder() + QStringLiteral("scripting/tools/samples/");
}

TEST(QspRun, PrintsWhatTheSamplesShow)
{
    // Each sample X.qsp is run and its whole standard output must equal the file X.out. Its error
    // output must be empty.
    for (const char* sample : {"cellar", "recursion"}) {
        const QString name = QString::fromUtf8(sample);
        const QspResult run = runQsp({name + QStringLiteral(".qsp")}, samples());
        // The error output is streamed into the failure message, so a failing sample shows its own
        // error.
        EXPECT_EQ(run.exitCode, 0) << run.err.constData();
        EXPECT_EQ(run.out, cave::test::readFile(samples() + name + QStringLiteral(".out")));
        EXPECT_TRUE(run.err.isEmpty());
    }
}

TEST(QspRun, CompileErrorsNameLineAndColumn)
{
    const QspResult run = runQsp({QStringLiteral("broken.qsp")}, samples());
    EXPECT_EQ(run.exitCode, 1);
    // qsp-run prints the column as CharPos + 1, so columns count from 1. The path is printed as it
    // was given on the command line.
    EXPECT_EQ(run.err, "broken.qsp:4:3: Error: Main, Line 4: Undeclared identifier: 'Bottles'.\n");
    EXPECT_TRUE(run.out.isEmpty());

    // A control byte in the offending token is shown, not the end of the message.
    const QString folder = cave::test::makeTempFolder(QStringLiteral("qspnul"));
    // The explicit length keeps the embedded NUL byte. A plain C string would end the text there.
    ASSERT_TRUE(cave::test::writeFile(folder + QStringLiteral("/nul.qsp"),
                                      QByteArray("procedure Main;\nbegin\n  ShowMessage('a'); \0 ;\nend;\n", 44)));
    const QspResult nul = runQsp({QStringLiteral("nul.qsp")}, folder);
    EXPECT_EQ(nul.exitCode, 1);
    EXPECT_EQ(nul.err, "nul.qsp:3:21: Error: Main, Line 3: Expected: identifier, type, '(', ';', 'case', 'end', "
                       "'for', 'if', 'repeat' or 'while', but found '#0' instead.\n");
}

// A run error exits with 2 and prints "Could not run program: ", then the program's name and the
// message on separate lines. Output shown before the error still reaches standard output, because
// qsp-run flushes it before writing the error.
TEST(QspRun, RunErrorsAndStepLimits)
{
    const QString folder = cave::test::makeTempFolder(QStringLiteral("qsprun"));
    ASSERT_TRUE(cave::test::writeFile(folder + QStringLiteral("/div.qsp"),
                                      "procedure Main;\nvar N: Integer;\nbegin\n  ShowMessage('before');\n  N := 0;\n"
                                      "  N := 1 mod N;\nend;\n"));
    QspResult run = runQsp({QStringLiteral("div.qsp")}, folder);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "before\n");
    EXPECT_EQ(run.err, "Could not run program: Main\nDivision by zero\n");

    ASSERT_TRUE(cave::test::writeFile(folder + QStringLiteral("/loop.qsp"),
                                      "procedure Main; begin while True do begin end; end;"));
    // --steps sets the step budget of the whole run. A loop with an empty body still uses steps,
    // so it ends with exit code 2.
    run = runQsp({QStringLiteral("--steps"), QStringLiteral("1000"), QStringLiteral("loop.qsp")}, folder);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, "Could not run program: Main\nStep limit reached: the run took more than 1000 steps\n");
    // Every run has a budget, also without the option.
    ASSERT_TRUE(cave::test::writeFile(folder + QStringLiteral("/calls.qsp"),
                                      "procedure Spin(N: Integer); begin while N >= 0 do N := N + 1; end;\n"
                                      "procedure Main; begin Spin(0); end;"));
    // No --steps is given, so the default budget applies, and the message names it: 100000000
    // steps.
    run = runQsp({QStringLiteral("calls.qsp")}, folder);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, "Could not run program: Main\nStep limit reached: the run took more than 100000000 steps\n");
}

// A source past a module's size is refused before it is compiled; honest code that joins many
// pieces into one text runs, with every piece where it belongs.
TEST(QspRun, LongSourcesAreRefusedAndJoiningPiecesRuns)
{
    const QString folder = cave::test::makeTempFolder(QStringLiteral("qspsize"));
    // The file is 22 bytes of header, 4194304 blanks and a 6-byte tail, 4194332 bytes in all.
    // qsp-run compares the file's size with the module limit before reading it, so this fails with
    // exit code 1 and no output.
    ASSERT_TRUE(cave::test::writeFile(folder + QStringLiteral("/big.qsp"),
                                      "procedure Main;\nbegin\n" + QByteArray(4 * 1024 * 1024, ' ') + "\nend;\n"));
    QspResult run = runQsp({QStringLiteral("big.qsp")}, folder);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "big.qsp: the code is too long: 4194332 bytes, at most 4194304 allowed\n");
    EXPECT_TRUE(run.out.isEmpty());

    // The first three joins check that pieces stay in order: 'ab' three times gives ababab,
    // x+y+x+z gives xyxz, and a Char and a Variant add cdcv5. Each loop pass adds 'piece-', a
    // digit, '..' and ',', which is 10 bytes. After 100000 passes that is 1000000 bytes. Copy from
    // 999991 returns the last piece, and 100000 mod 10 = 0 gives "piece-0..,".
    ASSERT_TRUE(cave::test::writeFile(folder + QStringLiteral("/join.qsp"),
                                      "procedure Main;\nvar I: Integer; G, P: String; C: Char; V: Variant;\nbegin\n"
                                      "  G := 'ab';\n  G := G + G + G;\n  ShowMessage(G);\n"
                                      "  G := 'x';\n  G := G + 'y' + G + 'z';\n  ShowMessage(G);\n"
                                      "  C := 'c';\n  V := 5;\n  G := G + C + 'd' + C + 'v' + V;\n  ShowMessage(G);\n"
                                      "  G := '';\n  for I := 1 to 100000 do\n  begin\n"
                                      "    P := 'piece-' + IntToStr(I mod 10);\n    G := G + P + '..' + ',';\n  end;\n"
                                      "  ShowMessage(IntToStr(Length(G)) + ' ' + Copy(G, 999991, 10));\nend;\n"));
    run = runQsp({QStringLiteral("join.qsp")}, folder);
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_EQ(run.out, "ababab\nxyxz\nxyxzcdcv5\n1000000 piece-0..,\n");
}

// The date and time texts of the runner's locale read back to the same values, with no blanks
// around them, in the locales a container or a desktop runs with.
TEST(QspRun, DateAndTimeTextsReadBackInEveryLocale)
{
    // Y from 0 to 3 gives the years 1899, 1940, 1981 and 2022. Days 17 to 28 exist in every month.
    // Times run from 01:04:04 for M = 1 to 23:48:59 for M = 12. Check prints only on a mismatch or
    // on blanks around the text, so a passing run shows just the final line.
    const QString folder = cave::test::makeTempFolder(QStringLiteral("qspdates"));
    ASSERT_TRUE(cave::test::writeFile(
        folder + QStringLiteral("/dates.qsp"),
        "procedure Check(Ok: Boolean; Text: String);\nbegin\n"
        "  if not Ok then ShowMessage('differs: [' + Text + ']');\n"
        "  if Trim(Text) <> Text then ShowMessage('blanks: [' + Text + ']');\nend;\n"
        "procedure Main;\nvar D: Date; T: Time; X: DateTime; Y, M: Integer;\nbegin\n"
        "  for Y := 0 to 3 do\n    for M := 1 to 12 do\n    begin\n"
        "      D := EncodeDate(1899 + Y * 41, M, M + 16);\n      T := EncodeTime(M * 2 - 1, M * 4, M * 5 - 1, 0);\n"
        "      X := D + T;\n"
        "      Check(StrToDate(DateToStr(D)) = D, DateToStr(D));\n"
        "      Check(StrToTime(TimeToStr(T)) = T, TimeToStr(T));\n"
        "      Check(StrToDateTime(DateTimeToStr(X)) = X, DateTimeToStr(X));\n"
        "    end;\n  ShowMessage(DateTimeToStr(EncodeDate(2024, 3, 1) + EncodeTime(13, 5, 7, 0)));\nend;\n"));
    // Each locale has its expected text for 1 March 2024 at 13:05:07.
    const struct {
        const char* locale;
        const char* shown;
    } cases[] = {
        {"C", "2024-03-01 13:05:07\n"},
        {"en_US.UTF-8", "3/1/2024 1:05:07 PM\n"},
        {"de_DE.UTF-8", "01.03.2024 13:05:07\n"},
        {"fr_FR.UTF-8", "01/03/2024 13:05:07\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        // The locale reaches qsp-run as LC_ALL.
        const QspResult run = runQsp({QStringLiteral("dates.qsp")}, folder, QString::fromLatin1(c.locale));
        EXPECT_EQ(run.exitCode, 0) << run.err.constData();
        EXPECT_EQ(run.out, c.shown);
    }
}

// Routes by which code once took far more than its limits. Each ends at its limit with its
// message, the process staying within the limit and the margin of the process watch (plus what
// qsp-run takes itself); code of the same kinds within the limits runs to its end.
QByteArray manyLocals(int count, const QByteArray& body)
{
    // Appends a Main with the given body after the text manyLocalsFunction(count) returns.
    return cave::test::manyLocalsFunction(count) + "\nprocedure Main;\nbegin\n" + body + "\nend;\n";
}

QByteArray mainWith(const QByteArray& vars, const QByteArray& body, const QByteArray& before = {})
{
    // `before` goes ahead of Main, for helper routines. `vars` follows the keyword var.
    return before + "procedure Main;\nvar " + vars + "\nbegin\n" + body + "\nend;\n";
}

bool processWatched()
{
#if defined(__SANITIZE_ADDRESS__)
    // Under AddressSanitizer the peak check below is skipped. The test still checks exit codes and
    // messages.
    return false; // the sanitizer's heap keeps what is freed: peaks say nothing then
#else
    return true;
#endif
}

TEST(QspRun, EveryRouteEndsAtItsLimitWithinItsMemory)
{
    // 'abc' plus a line feed is 4 bytes. Doubled 21 times it gives 8 MiB in 2^21 lines. zeros8MB
    // doubles 1 byte 23 times, which is also 8 MiB.
    const QByteArray lines8MB = "  T := 'abc' + Chr(10);\n  for I := 1 to 21 do\n    T := T + T;\n";
    const QByteArray zeros8MB = "  T := '0';\n  for I := 1 to 23 do\n    T := T + T;\n";
    // Since 7 and 400000 share no factor, (I * 7) mod 400000 gives each number from 0 to 399999
    // exactly once.
    const QByteArray sortedLines = "  S := TStringList.Create;\n  S.Sorted := True;\n  T := '';\n"
                                   "  for I := 1 to 400000 do\n    T := T + IntToStr((I * 7) mod 400000) + Chr(10);\n"
                                   "  S.Text := T;\n  ShowMessage(IntToStr(S.Count));";
    // The 24 MB in this message matches the --memory 24 passed to every case below.
    const QByteArray memory = "Could not run program: Main\nMemory limit reached: the code's strings and lists take "
                              "more than 24 MB\n";
    const QString folder = cave::test::makeTempFolder(QStringLiteral("qsproutes"));
    // The path is pasted into the source as a quoted literal. It lies in the folder passed with
    // --folder, so the code may write and read it.
    const QByteArray lines = (folder + QStringLiteral("/lines.txt")).toUtf8();
    const struct {
        const char* name;
        QByteArray source;
        QStringList options;
        QByteArray message;
    } cases[] = {
        {"a text split into a list",
         mainWith("S: TStringList; T: String; I: Integer;", lines8MB + "  S := TStringList.Create;\n  S.Text := T;"),
         {},
         memory},
        // 8 MB written in lines of 1 MB, read back as 2 million lines.
        {"a file the run wrote read into a list",
         mainWith("S: TStringList; T: String; I: Integer;",
                  "  T := 'abc' + Chr(10);\n  for I := 1 to 18 do\n    T := T + T;\n  S := TStringList.Create;\n"
                  "  for I := 1 to 8 do\n    S.Add(T);\n  T := '';\n  S.SaveToFile('" +
                      lines + "');\n  S.Clear;\n  S.LoadFromFile('" + lines + "');"),
         {},
         memory},
        {"a number pattern",
         mainWith("T: String; I: Integer;", zeros8MB + "  T := T + ',';\n  FormatFloat(T, 1);"),
         {},
         memory},
        {"a currency pattern",
         mainWith("T: String; I: Integer;", zeros8MB + "  T := T + ',';\n  FormatCurr(T, 1);"),
         {},
         memory},
        {"an edit mask", mainWith("T: String; I: Integer;", zeros8MB + "  FormatMaskText(T, '');"), {}, memory},
        {"a date pattern",
         mainWith("T: String; I: Integer;", "  T := 'c';\n  for I := 1 to 20 do\n    T := T + T;\n"
                                            "  FormatDateTime(T, EncodeDate(2024, 3, 1) + EncodeTime(13, 5, 7, 0));"),
         {},
         memory},
        {"frames of many locals", manyLocals(20000, "  ShowMessage(IntToStr(Deep(199)));"), {}, memory},
        {"a sorted list filled at once", mainWith("S: TStringList; T: String; I: Integer;", sortedLines), {}, memory},
        {"compiling many locals",
         manyLocals(110000, "  ShowMessage(IntToStr(Deep(0)));"),
         {QStringLiteral("--time"), QStringLiteral("0.02")},
         "routes.qsp: Time limit reached: the code ran for more than 0.02 seconds\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(cave::test::writeFile(folder + QStringLiteral("/routes.qsp"), c.source));
        // Case options follow the common ones. The parser assigns each option as it comes, so a
        // later --time 0.02 replaces --time 2. The compile-time case then fails while loading,
        // which prints the file name first and exits with 2.
        const QStringList options =
            QStringList{QStringLiteral("--memory"), QStringLiteral("24"),       QStringLiteral("--time"),
                        QStringLiteral("2"),        QStringLiteral("--folder"), folder} +
            c.options + QStringList{QStringLiteral("routes.qsp")};
        // runChild also reports the child's peak memory, which the plain QProcess runner does not
        // measure.
        const cave::test::ChildRun run = cave::test::runChild(QStringLiteral(QSP_RUN_PATH), options, folder);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.err, c.message);
        EXPECT_TRUE(run.out.isEmpty()) << run.out.constData();
        // The limit, the watch's margin, and what qsp-run takes without code.
        if (processWatched()) {
            // 24 + 64 + 40 allows 128 MB in all.
            EXPECT_LT(run.peakMegabytes, 24 + 64 + 40);
        }
    }
}

TEST(QspRun, HonestCodeOfTheSameKindsRunsToItsEnd)
{
    // T will hold 2^24 = 16777216 bytes. Thirty calls to Len give 30 * 16777216 = 503316480.
    QByteArray calls = "  N := Len(T)";
    for (int i = 1; i < 30; ++i)
        calls += " + Len(T)";
    QByteArray functions;
    // F0 to F19998 each return F19999(X) + i, and F19999 returns X, so F0(1) = 1 + 0 = 1.
    for (int i = 0; i < 19999; ++i)
        functions += "function F" + QByteArray::number(i) + "(X: Integer): Integer;\nbegin\n  Result := F19999(X) + " +
                     QByteArray::number(i) + ";\nend;\n";
    functions += "function F19999(X: Integer): Integer;\nbegin\n  Result := X;\nend;\n";
    const struct {
        const char* name;
        QByteArray source;
        QByteArray shown;
    } cases[] = {
        // Each call holds the text while it runs, not for the whole expression.
        {"a 16 MB text passed to 30 calls in one expression",
         mainWith("T: String; I, N: Integer;",
                  "  T := 'x';\n  for I := 1 to 24 do\n    T := T + T;\n" + calls + ";\n  ShowMessage(IntToStr(N));",
                  "function Len(X: String): Integer;\nbegin\n  Result := Length(X);\nend;\n"),
         "503316480\n"},
        {"a 16 MB text passed to 30 list methods in one expression",
         mainWith("S: TStringList; T: String; I, N: Integer;",
                  "  T := 'x';\n  for I := 1 to 24 do\n    T := T + T;\n  S := TStringList.Create;\n  S.Add('a');\n" +
                      QByteArray(calls).replace("Len(T)", "S.IndexOf(T)") + ";\n  ShowMessage(IntToStr(N));"),
         "-30\n"},
        {"a sorted list filled at once",
         mainWith("S: TStringList; T: String; I: Integer;",
                  "  S := TStringList.Create;\n  S.Sorted := True;\n  T := '';\n  for I := 1 to 200000 do\n"
                  "    T := T + IntToStr((I * 7) mod 200000) + Chr(10);\n  S.Text := T;\n"
                  "  ShowMessage(IntToStr(S.Count) + ' ' + S[0] + ' ' + S[199999]);"),
         "200000 0 99999\n"},
        {"20,000 functions", mainWith("I: Integer;", "  ShowMessage(IntToStr(F0(1)));", functions), "1\n"},
    };
    const QString folder = cave::test::makeTempFolder(QStringLiteral("qsphonest"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(cave::test::writeFile(folder + QStringLiteral("/honest.qsp"), c.source));
        // Only --memory 64 is set, so the time and step limits are qsp-run's defaults.
        const cave::test::ChildRun run = cave::test::runChild(
            QStringLiteral(QSP_RUN_PATH),
            {QStringLiteral("--memory"), QStringLiteral("64"), QStringLiteral("honest.qsp")}, folder);
        EXPECT_EQ(run.exitCode, 0) << run.err.constData();
        EXPECT_EQ(run.out, c.shown);
    }
}

} // namespace

// A message quotes a short part of a large value (its start and its size), so that a 16 MB
// text neither floods the error output nor keeps the program busy building the message.
TEST(QspRun, MessagesQuoteAShortPartOfALargeValue)
{
    struct Case {
        const char* name;
        QByteArray code;     // the body of Main, T holding 16 MB of 'x'
        QByteArray expected; // in the error output
    };
    const QByteArray x40(40, 'x');
    const QByteArray bigText = "  T := 'x';\n  for I := 1 to 24 do\n    T := T + T;\n";
    // Each expected text has the value's first 40 bytes, an ellipsis and the full size. StrToCurr,
    // StrToTime and StrToDateTime are checked only from the ellipsis on.
    const Case cases[] = {
        {"StrToFloat", bigText + "  StrToFloat(T);\n",
         "'" + x40 + "… (16777216 bytes)' is not a valid floating point value"},
        {"StrToInt", bigText + "  StrToInt(T);\n", "'" + x40 + "… (16777216 bytes)' is not a valid integer value"},
        {"StrToCurr", bigText + "  StrToCurr(T);\n", "… (16777216 bytes)' is not a valid floating point value"},
        {"StrToDate", bigText + "  StrToDate(T);\n", "'" + x40 + "… (16777216 bytes)' is not a valid date"},
        {"StrToTime", bigText + "  StrToTime(T);\n", "… (16777216 bytes)' is not a valid time"},
        {"StrToDateTime", bigText + "  StrToDateTime(T);\n", "… (16777216 bytes)' is not a valid date and time"},
        {"an identifier", "  T := 'x';\n  " + QByteArray(100000, 'y') + " := 1;\n",
         "Undeclared identifier: '" + QByteArray(40, 'y') + "… (100000 bytes)'"},
    };
    const QString folder = cave::test::makeTempFolder(QStringLiteral("qspquote"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(cave::test::writeFile(folder + QStringLiteral("/big.qsp"),
                                          "procedure Main;\nvar T: String; I: Integer;\nbegin\n" + c.code + "end;\n"));
        const QspResult run = runQsp({QStringLiteral("big.qsp")}, folder);
        EXPECT_NE(run.exitCode, 0);
        EXPECT_TRUE(run.err.contains(c.expected)) << run.err.left(1000).constData();
        // The whole error output must stay under 600 bytes, whatever the size of the value.
        EXPECT_LT(run.err.size(), 600);
    }
}
