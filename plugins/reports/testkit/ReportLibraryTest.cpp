/*
 * Helpers for the report-library tests: each test calls a report library, then reads back what it
 * wrote. SetUp creates a fresh output folder and publishes it in CORKHAVEN_REPORT_OUTPUT before
 * any call. callOf() fills a ReportCall with the sandbox database, the Reports folder and the
 * credentials. run() hands that call to callReport(). The reader methods then open the n-th output
 * of a library, `<library>-<n>.json` or `.pdf` in that folder, and probe the PDFs with the
 * external tools pdftotext, pdftoppm, pdfimages and zbarimg. Tests therefore count their own runs
 * per library to pick the right n.
 */
#include "ReportLibraryTest.h"

#include "DbTestKit.h"
#include "TestSupport.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>

namespace cave::test {

namespace {

// Returns the program's standard output, or an empty text if it has not finished within 120 s.
// Standard error is not read.
QString runTool(const QString& program, const QStringList& arguments)
{
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForFinished(120000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// For example, ("/tmp/o", "rep_exits", 2, "pdf") gives "/tmp/o/rep_exits-2.pdf".
QString outputFile(const QString& folder, const QString& library, int n, const char* suffix)
{
    return QStringLiteral("%1/%2-%3.%4").arg(folder, library).arg(n).arg(QLatin1String(suffix));
}

// One word as pdftotext places it, with its text already passed through plain().
struct PdfWord {
    QString text;
    QRectF box; // mm from the page's top left
};

// Ligatures and other compatibility forms as the letters they stand for.
QString plain(const QString& text)
{
    // Newlines become blanks so a multi-line item text can contain the words found on separate
    // lines. NFKC turns a ligature such as "ﬁ" back into "fi".
    return QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')).normalized(QString::NormalizationForm_KC);
}

// The words of each page of a PDF with their boxes.
QList<QList<PdfWord>> pdfWords(const QString& pdf)
{
    // Matches one <word> line of the XHTML that "pdftotext -bbox" writes; the captures are the
    // corners and the text.
    static const QRegularExpression word(
        QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">(.*)</word>)re"));
    // 72 points make 25.4 mm, so 100 pt is about 35.28 mm.
    constexpr double mmPerPoint = 25.4 / 72.0;
    QList<QList<PdfWord>> pages;
    const QString bbox = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    for (const QString& line : bbox.split(QLatin1Char('\n'))) {
        // Each page element opens a new list, and words met before any page are dropped.
        if (line.contains(QLatin1String("<page "))) {
            pages.append(QList<PdfWord>());
            continue;
        }
        const QRegularExpressionMatch m = word.match(line);
        if (!m.hasMatch() || pages.isEmpty())
            continue;
        QString text = m.captured(5);
        // &amp; is decoded last, so "&amp;lt;" ends as "&lt;" and not as "<".
        text.replace(QLatin1String("&lt;"), QLatin1String("<"))
            .replace(QLatin1String("&gt;"), QLatin1String(">"))
            .replace(QLatin1String("&quot;"), QLatin1String("\""))
            .replace(QLatin1String("&apos;"), QLatin1String("'"))
            .replace(QLatin1String("&#39;"), QLatin1String("'"))
            .replace(QLatin1String("&amp;"), QLatin1String("&"));
        const QRectF box(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()) * mmPerPoint,
                         QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()) * mmPerPoint);
        pages.last().append({plain(text), box});
    }
    return pages;
}

} // namespace

void ReportLibraryTest::SetUp()
{
    // The base setup runs first, since the output folder belongs to the database sandbox's test.
    DatabaseSandbox::SetUp();
    m_out = makeTempFolder(QStringLiteral("report-out"));
    // The report libraries write their outputs to this folder. TearDown unsets the variable before
    // the base teardown.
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
    // A failed load is reported with its error, but only the call's answer is returned, for the
    // caller to assert.
    EXPECT_TRUE(result.loaded) << result.error.toStdString();
    return result.answer;
}

// -layout keeps the page's columns, so the text reads roughly as laid out.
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
    return itemTexts(pageModel(library, n), item);
}

// The value under "data" is taken when present, otherwise the one under "text". Pages are walked
// in order, so the texts come in page order.
QStringList ReportLibraryTest::itemTexts(const QJsonObject& pageModel, const QString& item)
{
    QStringList texts;
    for (const QJsonValue& page : pageModel.value(QStringLiteral("pages")).toArray()) {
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
    // Each page is rendered at 300 dpi in grey, and zbarimg, with Code 39 enabled, prints each
    // code it finds on a line of its own.
    const QString pages = makeTempFolder(QStringLiteral("barcode-pages"));
    runTool(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-gray"), QStringLiteral("-png"),
             outputFile(m_out, library, n, "pdf"), pages + QStringLiteral("/page")});
    QStringList codes;
    // Pages are read in name order, and each empty line of zbarimg's output is dropped.
    QStringList files = QDir(pages).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name);
    for (const QString& file : files) {
        const QString out = runTool(QStringLiteral("zbarimg"), {QStringLiteral("-q"), QStringLiteral("--raw"),
                                                                QStringLiteral("-Scode39.enable"), pages + file});
        codes << out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    return codes;
}

// Lists the pages, other than the last, whose last element outside the page frame is a heading, as
// "p<page> <name>". For example, a group header that ends page 2 gives "p2 HeadAppellation".
QStringList ReportLibraryTest::pagesEndingOnAHeading(const QJsonObject& pageModel)
{
    static const QStringList frame{QStringLiteral("pageHeader"), QStringLiteral("pageFooter"),
                                   QStringLiteral("pageStyle"), QStringLiteral("columnFooter")};
    static const QStringList headings{QStringLiteral("groupHeader"), QStringLiteral("title"),
                                      QStringLiteral("columnHeader")};
    QStringList pages;
    const QJsonArray all = pageModel.value(QStringLiteral("pages")).toArray();
    // The last page is skipped, since nothing can follow a heading there.
    for (int p = 0; p + 1 < all.size(); ++p) {
        QJsonObject last;
        for (const QJsonValue& e : all[p].toObject().value(QStringLiteral("elements")).toArray()) {
            if (!frame.contains(e.toObject().value(QStringLiteral("band")).toString()))
                last = e.toObject();
        }
        if (headings.contains(last.value(QStringLiteral("band")).toString()))
            pages << QStringLiteral("p%1 %2").arg(p + 1).arg(last.value(QStringLiteral("name")).toString());
    }
    return pages;
}

// pdfimages extracts each embedded picture as a PNG, and these are loaded in name order.
QList<QImage> ReportLibraryTest::pdfPictures(const QString& library, int n) const
{
    const QString folder = makeTempFolder(QStringLiteral("pdf-pictures"));
    runTool(QStringLiteral("pdfimages"),
            {QStringLiteral("-png"), outputFile(m_out, library, n, "pdf"), folder + QStringLiteral("/picture")});
    QList<QImage> pictures;
    for (const QString& file : QDir(folder).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name))
        pictures << QImage(folder + QLatin1Char('/') + file);
    return pictures;
}

QStringList ReportLibraryTest::wordsOutsideTheirItems(const QString& library, int n) const
{
    // The tolerance widens each item's box on every side before the containment test.
    constexpr double tolerance = 0.25; // mm: the PDF's glyph boxes against our own measure
    QStringList faults;
    const QList<QList<PdfWord>> words = pdfWords(outputFile(m_out, library, n, "pdf"));
    const QJsonArray pages = pageModel(library, n).value(QStringLiteral("pages")).toArray();
    // If the page counts differ, pages cannot be paired, so the mismatch is the only fault
    // reported.
    if (words.size() != pages.size())
        return {QStringLiteral("%1 PDF pages, %2 in the page model").arg(words.size()).arg(pages.size())};
    for (int p = 0; p < pages.size(); ++p) {
        QList<QPair<QString, QRectF>> items; // what each text or bar code shows, and its box
        for (const QJsonValue& v : pages[p].toObject().value(QStringLiteral("elements")).toArray()) {
            const QJsonObject e = v.toObject();
            // Text is preferred, with the data (of bar codes) as the fallback; elements showing
            // neither are not candidates.
            const QString shown = e.value(QStringLiteral("text")).toString(e.value(QStringLiteral("data")).toString());
            if (!shown.isEmpty())
                items.append(
                    {plain(shown),
                     QRectF(e.value(QStringLiteral("x")).toDouble(), e.value(QStringLiteral("y")).toDouble(),
                            e.value(QStringLiteral("w")).toDouble(), e.value(QStringLiteral("h")).toDouble())});
        }
        for (const PdfWord& w : words[p]) {
            QString where = QStringLiteral("in no item");
            bool inside = false;
            // A word passes if any item whose shown text contains it holds its box. Otherwise
            // `where` describes the last such item tried, or says "in no item".
            for (const auto& [shown, box] : items) {
                if (!shown.contains(w.text))
                    continue;
                if (box.adjusted(-tolerance, -tolerance, tolerance, tolerance).contains(w.box)) {
                    inside = true;
                    break;
                }
                where = QStringLiteral("%1,%2-%3,%4 outside %5,%6 %7x%8")
                            .arg(w.box.left(), 0, 'f', 2)
                            .arg(w.box.top(), 0, 'f', 2)
                            .arg(w.box.right(), 0, 'f', 2)
                            .arg(w.box.bottom(), 0, 'f', 2)
                            .arg(box.left(), 0, 'f', 2)
                            .arg(box.top(), 0, 'f', 2)
                            .arg(box.width(), 0, 'f', 2)
                            .arg(box.height(), 0, 'f', 2);
            }
            if (!inside)
                faults << QStringLiteral("p%1 \"%2\" %3").arg(p + 1).arg(w.text, where);
        }
    }
    return faults;
}

int ReportLibraryTest::pdfCount() const
{
    // Counts the PDFs written so far into the output folder.
    return int(QDir(m_out).entryList({QStringLiteral("*.pdf")}, QDir::Files).size());
}

} // namespace cave::test
