// A report's title, in the call's language, names its PDF: the title of the
// page model and of the PDF file (the name the print dialog and Save as PDF
// offer follows it).
#include "ReportLibraryTest.h"

#include <QDate>
#include <QProcess>

namespace {

class ReportTitles : public cave::test::ReportLibraryTest {};

QString pdfTitle(const QString& pdf)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    info.waitForFinished(60000);
    for (const QString& line : QString::fromUtf8(info.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("Title:")))
            return line.mid(6).trimmed();
    }
    return {};
}

TEST_F(ReportTitles, EachLibraryNamesItsOutputAfterItsTitleInTheCallsLanguage)
{
    const QString year = QString::number(QDate::currentDate().year());
    struct Case {
        const char* library;
        const char* language;
        QString title;
    };
    const Case cases[] = {
        {"rep_cellarlog", "EN", "Cellar book"},
        {"rep_cellarlog", "FR", "Livre de cave"},
        {"rep_drinknow", "FR", "Vins à boire en " + year},
        {"rep_necktags", "EN", "Neck labels"},
        {"rep_necktags", "FR", "Collerettes"},
        {"rep_cellarmap", "FR", "Plan de cave"},
        {"rep_contacts", "EN", "Address list"},
    };
    QHash<QString, int> calls;
    for (const Case& c : cases) {
        const QString library = QLatin1String(c.library);
        ASSERT_TRUE(run(callOf(library, c.language))) << c.library;
        const int n = ++calls[library];
        EXPECT_EQ(pageModel(library, n).value("title").toString(), c.title) << c.library << " " << c.language;
        EXPECT_EQ(pdfTitle(outputFolder() + QStringLiteral("/%1-%2.pdf").arg(library).arg(n)), c.title)
            << c.library << " " << c.language;
    }
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join("\n").toStdString();
}

} // namespace
