/*
 * Builds the pieces the report tests share: in-memory tables filled row by row, reports with a
 * fixed locale and print time, templates loaded from JSON text with their errors joined into one
 * string, comparison of a document's text dump with a golden file, and one-colour pictures.
 * makeTable hands back a table that is open and on its first record. makeReport's fixed values
 * keep text dumps the same from run to run, which lets compareGolden match them character for
 * character.
 */
#include "ReportTestKit.h"

#include "TemplateReader.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QImage>

namespace cave::report::test {

std::unique_ptr<memdata::MemData> makeTable(const std::vector<memdata::MemField>& fields,
                                            const QList<QVariantList>& rows)
{
    auto table = std::make_unique<memdata::MemData>();
    table->setFields(fields);
    table->open();
    for (const QVariantList& row : rows) {
        std::vector<QVariant> values;
        // A row shorter than the field list is padded with null values, and row values past the
        // last field are dropped; each kept value is coerced to its field's type.
        for (int i = 0; i < int(fields.size()); ++i)
            values.push_back(i < row.size() ? memdata::coerceValue(fields[i].type, row[i]) : QVariant());
        table->appendLoaded(std::move(values));
    }
    // The table is positioned on its first record before the caller gets it.
    table->endLoad();
    table->first();
    return table;
}

std::unique_ptr<TqlReport> makeReport()
{
    auto report = std::make_unique<TqlReport>();
    report->setLocale(QLocale(QLocale::English, QLocale::UnitedKingdom));
    report->setPrintDateTime(QDateTime(QDate(2024, 3, 5), QTime(14, 30, 0)));
    return report;
}

QString loadTemplateText(TqlReport& report, const QByteArray& json)
{
    TemplateReader reader;
    QStringList lines;
    // Each error becomes "where: message" on its own line, so a template with no errors gives the
    // empty string.
    for (const TemplateError& e : reader.read(report, json))
        lines << e.where + QStringLiteral(": ") + e.message;
    return lines.join(QLatin1Char('\n'));
}

QString compareGolden(const ReportDocument& document, const QString& name)
{
    const QString path =
        QStringLiteral(CAVE_REPORT_TEST_DATA) + QStringLiteral("golden/") + name + QStringLiteral(".txt");
    const QString actual = document.toText();
    if (qEnvironmentVariable("CORKHAVEN_UPDATE_GOLDEN") == QLatin1String("1")) {
        QFile out(path);
        if (out.open(QIODevice::WriteOnly))
            out.write(actual.toUtf8());
        return {};
    }
    QFile in(path);
    // A missing golden file fails with the whole actual dump in the message.
    if (!in.open(QIODevice::ReadOnly))
        return QStringLiteral("golden file missing: ") + path + QStringLiteral("\nactual:\n") + actual;
    const QString expected = QString::fromUtf8(in.readAll());
    if (expected == actual)
        return {};
    return QStringLiteral("page model differs from %1\nexpected:\n%2\nactual:\n%3").arg(path, expected, actual);
}

QString writePicture(const QString& folder, const QString& name, const QColor& colour, int w, int h)
{
    // RGB32 has no alpha channel, so the written picture is fully opaque.
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(colour);
    const QString path = QDir(folder).filePath(name);
    img.save(path);
    return path;
}

} // namespace cave::report::test
