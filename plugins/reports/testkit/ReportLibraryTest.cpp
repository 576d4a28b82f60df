#include "ReportLibraryTest.h"

#include "DbTestKit.h"
#include "TestSupport.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>

namespace cave::test {

namespace {

QString runTool(const QString& program, const QStringList& arguments)
{
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForFinished(120000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString outputFile(const QString& folder, const QString& library, int n, const char* suffix)
{
    return QStringLiteral("%1/%2-%3.%4").arg(folder, library).arg(n).arg(QLatin1String(suffix));
}

} // namespace

void ReportLibraryTest::SetUp()
{
    DatabaseSandbox::SetUp();
    m_out = makeTempFolder(QStringLiteral("report-out"));
    qputenv("CORKHAVEN_REPORT_OUTPUT", m_out.toUtf8());
}

void ReportLibraryTest::TearDown()
{
    qunsetenv("CORKHAVEN_REPORT_OUTPUT");
    DatabaseSandbox::TearDown();
}

reports::ReportCall ReportLibraryTest::callOf(const QString& library, const QString& language) const
{
    reports::ReportCall call;
    call.library = library;
    call.database = databasePath();
    call.language = language;
    call.reportsFolder = appFolder() + QStringLiteral("Reports");
    call.user = dbtest::databaseUser();
    call.password = dbtest::databasePassword();
    return call;
}

bool ReportLibraryTest::run(const reports::ReportCall& call)
{
    const reports::ReportCallResult result = reports::callReport(call);
    EXPECT_TRUE(result.loaded) << result.error.toStdString();
    return result.answer;
}

QString ReportLibraryTest::pdfText(const QString& library, int n) const
{
    return runTool(QStringLiteral("pdftotext"),
                   {QStringLiteral("-layout"), outputFile(m_out, library, n, "pdf"), QStringLiteral("-")});
}

QJsonObject ReportLibraryTest::pageModel(const QString& library, int n) const
{
    return QJsonDocument::fromJson(readFile(outputFile(m_out, library, n, "json"))).object();
}

QStringList ReportLibraryTest::itemTexts(const QString& library, const QString& item, int n) const
{
    QStringList texts;
    for (const QJsonValue& page : pageModel(library, n).value(QStringLiteral("pages")).toArray()) {
        for (const QJsonValue& e : page.toObject().value(QStringLiteral("elements")).toArray()) {
            const QJsonObject o = e.toObject();
            if (o.value(QStringLiteral("name")).toString() == item)
                texts << (o.contains(QStringLiteral("data")) ? o.value(QStringLiteral("data")).toString()
                                                             : o.value(QStringLiteral("text")).toString());
        }
    }
    return texts;
}

QStringList ReportLibraryTest::barCodes(const QString& library, int n) const
{
    const QString pages = makeTempFolder(QStringLiteral("barcode-pages"));
    runTool(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-gray"), QStringLiteral("-png"),
             outputFile(m_out, library, n, "pdf"), pages + QStringLiteral("/page")});
    QStringList codes;
    QStringList files = QDir(pages).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name);
    for (const QString& file : files) {
        const QString out = runTool(QStringLiteral("zbarimg"), {QStringLiteral("-q"), QStringLiteral("--raw"),
                                                                QStringLiteral("-Scode39.enable"), pages + file});
        codes << out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    return codes;
}

int ReportLibraryTest::pdfCount() const
{
    return int(QDir(m_out).entryList({QStringLiteral("*.pdf")}, QDir::Files).size());
}

} // namespace cave::test
