// A report library on the frame, called through its entry point on a copy
// of the starter cellar: PDF and page model in the batch folder, read back.
#include "DbTestKit.h"
#include "ReportLog.h"
#include "TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLibrary>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using Entry = bool (*)(QWidget*, const char*);

// Loads the sample report library and finds its ImprimeEtat entry. Output and message boxes are
// pointed at fresh temporary places through environment variables, which TearDown removes so no
// later test inherits them.
class SampleReport : public ::testing::Test {
  protected:
    void SetUp() override
    {
        m_library.setFileName(QStringLiteral(CAVE_REPORT_SAMPLE_PLUGIN));
        ASSERT_TRUE(m_library.load()) << m_library.errorString().toStdString();
        m_entry = reinterpret_cast<Entry>(m_library.resolve("ImprimeEtat"));
        ASSERT_NE(m_entry, nullptr);
        m_out = cave::test::makeTempFolder("report-out");
        m_boxes = cave::test::makeTempFolder("boxes") + "/boxes.txt";
        // The library writes its PDF and page model to this folder, and the message boxes' texts
        // go to this file, which boxes() reads back.
        qputenv("CORKHAVEN_REPORT_OUTPUT", m_out.toLocal8Bit());
        qputenv("CORKHAVEN_MSGBOX", m_boxes.toLocal8Bit());
    }
    void TearDown() override
    {
        qunsetenv("CORKHAVEN_REPORT_OUTPUT");
        qunsetenv("CORKHAVEN_MSGBOX");
    }

    // Builds a parameter block of "_NAME=value" lines, adds _WHERE and _LIBRE only when they are
    // given, and calls the entry with no parent window.
    bool call(const QString& database, const QString& languageFile, const QString& where = QString(),
              const QString& free = QString())
    {
        QStringList lines{"_DATABASE=" + database,
                          "_DLL=fbembed.dll",
                          "_USER=" + cave::dbtest::databaseUser(),
                          "_PASSWORD=" + cave::dbtest::databasePassword(),
                          "_CHEMIN_APP=" + cave::test::appFolder(),
                          "_LANGUAGE_FILE=" + languageFile,
                          "_LANGUE=EN"};
        if (!where.isEmpty())
            lines << "_WHERE=" + where;
        if (!free.isEmpty())
            lines << "_LIBRE=" + free;
        // Every line ends in CRLF, the last one included, and the block is passed as UTF-8.
        const QByteArray block = (lines.join("\r\n") + "\r\n").toUtf8();
        return m_entry(nullptr, block.constData());
    }

    QString pdfText(const QString& file) const
    {
        QProcess p;
        // With "-" as the output, pdftotext writes the text to standard output. If the tool cannot
        // run, the text comes back empty after at most a minute of waiting.
        p.start("pdftotext", {m_out + "/" + file, "-"});
        p.waitForFinished(60000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    QString boxes() const
    {
        QFile f(m_boxes);
        // A file that is missing means no box was shown, so the result is an empty string.
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    QLibrary m_library;
    Entry m_entry = nullptr;
    QString m_out;
    QString m_boxes;
};

} // namespace

TEST_F(SampleReport, PrintsTheCellarToPdfWhoseTextReadsBack)
{
    const QString db = cave::dbtest::builtStarterPath();
    cave::dbtest::Connection conn(db);
    // The expected winery and total stock are read straight from the database, and the connection
    // is closed before the library opens the same file.
    const QString winery =
        conn.scalar("SELECT FIRST 1 VIN_DOMAINE_CHATEAU FROM V_CAVE ORDER BY VIN_DOMAINE_CHATEAU").toString();
    const int total = conn.scalar("SELECT SUM(VIN_QTE) FROM V_CAVE").toInt();
    ASSERT_FALSE(winery.isEmpty());
    conn.db().close();
    ASSERT_TRUE(call(db, "English.ISL"));
    EXPECT_EQ(boxes(), QString());
    // The first print in the fresh output folder is numbered 1.
    const QString text = pdfText("rep_sample-1.pdf");
    EXPECT_TRUE(text.contains("Corkhaven")) << text.toStdString();
    EXPECT_TRUE(text.contains(winery)) << text.toStdString();
    EXPECT_TRUE(text.contains("Estate"));
    QFile json(m_out + "/rep_sample-1.json");
    ASSERT_TRUE(json.open(QIODevice::ReadOnly));
    const QString model = QString::fromUtf8(json.readAll());
    EXPECT_TRUE(model.contains(QStringLiteral("\"name\": \"TotalStock\"")));
    // The page model must hold a TotalStock item whose text is the summed quantity.
    EXPECT_TRUE(model.contains(QStringLiteral("\"text\": \"%1\"").arg(total)));
    // Reformatting through QJsonDocument shows that the model parses, and that the page-number
    // text is in it.
    EXPECT_TRUE(QString::fromUtf8(QJsonDocument::fromJson(model.toUtf8()).toJson()).contains("Page 1 of"));
}

TEST_F(SampleReport, AConditionWithoutWhereFiltersTheWines)
{
    const QString db = cave::dbtest::builtStarterPath();
    // The condition comes without WHERE. No wine has a negative quantity, so the page prints its
    // heading but no winery item.
    ASSERT_TRUE(call(db, "English.ISL", "VIN_QTE < 0"));
    EXPECT_EQ(boxes(), QString());
    const QString text = pdfText("rep_sample-1.pdf");
    EXPECT_TRUE(text.contains("Corkhaven"));
    QFile json(m_out + "/rep_sample-1.json");
    ASSERT_TRUE(json.open(QIODevice::ReadOnly));
    EXPECT_FALSE(QString::fromUtf8(json.readAll()).contains("\"name\": \"TxtWinery\""));
}

// The host passes no language file when its own is missing or damaged: the
// report is still printed, its texts in English, and the log says why.
TEST_F(SampleReport, MissingLanguageFilePrintsInEnglishWithOneLogLine)
{
    // The size is taken before the call, so only what this call adds is read; a log not yet
    // written counts as size zero.
    const QString log = cave::reports::logFolder() + QDateTime::currentDateTime().toString("/yyyyMM") + ".LOG";
    const qint64 before = QFileInfo(log).size();
    EXPECT_TRUE(call(cave::dbtest::builtStarterPath(), "Nowhere.ISL"));
    EXPECT_EQ(boxes(), QString());
    const QString text = pdfText("rep_sample-1.pdf");
    EXPECT_TRUE(text.contains("Corkhaven")) << text.toStdString();
    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    f.seek(before);
    // Tests running beside this one log to the same folder: only the lines naming the file count.
    const QString added = QString::fromUtf8(f.readAll());
    EXPECT_EQ(added.split("\r\n").filter("Nowhere.ISL").size(), 1) << added.toStdString();
    EXPECT_FALSE(added.contains(cave::dbtest::databasePassword()));
}

TEST_F(SampleReport, ADatabaseFailureIsShownAndAnswersFalse)
{
    // A database file that does not exist makes the call answer false, show a message box and
    // write nothing.
    EXPECT_FALSE(call(cave::test::makeTempFolder("nodb") + "/missing.dat", "English.ISL"));
    EXPECT_FALSE(boxes().isEmpty());
    EXPECT_TRUE(QDir(m_out).isEmpty());
}

// A call of more than a second shows its wait window, handles events while it
// works, and Cancel ends it: no output, no message, the answer false.
TEST_F(SampleReport, TheWaitWindowShowsTheStepsAndCancelStopsThePrint)
{
    const QString db = cave::dbtest::builtStarterPath();
    QString step;
    int ticksBeforeShown = 0;
    QTimer watcher;
    // Every 20 ms the watcher counts ticks until a step is seen. It then reads the visible wait
    // window's step label, checks that the window is the active modal one, and clicks Cancel.
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (step.isEmpty())
            ++ticksBeforeShown;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() != "ReportWait" || !w->isVisible())
                continue;
            step = w->findChild<QLabel*>("lbl_Step")->text();
            EXPECT_EQ(QApplication::activeModalWidget(), w);
            QTest::mouseClick(w->findChild<QPushButton*>("Cancel"), Qt::LeftButton);
        }
    });
    watcher.start(20);
    // The _LIBRE value SLOW is passed for this call.
    EXPECT_FALSE(call(db, "English.ISL", QString(), "SLOW"));
    watcher.stop();
    // At 20 ms a tick, three ticks before the window appeared show that events ran while it was
    // still hidden.
    EXPECT_GE(ticksBeforeShown, 3) << "events were handled before the window showed";
    EXPECT_TRUE(step.startsWith("Page ")) << step.toStdString();
    EXPECT_EQ(boxes(), QString());
    EXPECT_TRUE(QDir(m_out).isEmpty());

    // The same call left alone prints.
    EXPECT_TRUE(call(db, "English.ISL", QString(), "SLOW"));
    EXPECT_TRUE(QFile::exists(m_out + "/rep_sample-1.pdf"));
}
