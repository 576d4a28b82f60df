// Pictures of the report preview window: a small catalogue in the given
// language (English or French ordinal), grabbed to a PNG file.
//   bench_report_preview <language ordinal> <out.png>
#include "MemData.h"
#include "ReportPreview.h"
#include "TqlReport.h"

#include <QApplication>
#include <QTimer>

using namespace cave::report;
using cave::memdata::FieldType;
using cave::memdata::MemField;

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // The argument check comes after QApplication is built, so a missing language or output path
    // exits with code 2 before any table or window exists.
    if (argc < 3)
        return 2;
    cave::memdata::MemData table;
    table.setFields({MemField(QStringLiteral("PAY_NOM"), FieldType::String, 40),
                     MemField(QStringLiteral("REG_NOM"), FieldType::String, 40),
                     MemField(QStringLiteral("VIN_DOMAINE_CHATEAU"), FieldType::String, 80),
                     MemField(QStringLiteral("APP_NOM_APPELLATION"), FieldType::String, 80),
                     MemField(QStringLiteral("VIN_MILLESIME"), FieldType::Integer),
                     MemField(QStringLiteral("VIN_QTE"), FieldType::Integer),
                     MemField(QStringLiteral("VIN_BOIRE_DEBUT"), FieldType::Integer),
                     MemField(QStringLiteral("VIN_BOIRE_FIN"), FieldType::Integer),
                     MemField(QStringLiteral("VIN_VALEUR_ACTUELLE"), FieldType::Float)});
    table.open();
    // There are 90 rows: rows 0 to 49 are France and 50 to 89 Italie, and the region is i/15,
    // giving Région 0 to 5. For row 37 the vintage is 2000+17=2017, drinking runs from 2022 to
    // 2032, and the value is 12.5*(37%9)=12.5.
    for (int i = 0; i < 90; ++i)
        table.appendLoaded({i < 50 ? QStringLiteral("France") : QStringLiteral("Italie"),
                            QStringLiteral("Région %1").arg(i / 15), QStringLiteral("Château Numéro %1").arg(i),
                            QStringLiteral("Appellation %1").arg(i % 7), 2000 + i % 20, i % 12, 2005 + i % 20,
                            2015 + i % 20, 12.5 * (i % 9)});
    table.endLoad();
    TqlReport report;
    report.addPipeline(QStringLiteral("Cave"), &table);
    report.loadTemplate(QStringLiteral(":/bench/catalogue.rtm"));
    // toInt yields 0 for an argument that is not a number, so that ordinal is used.
    report.setLanguageOrdinal(QString::fromLocal8Bit(argv[1]).toInt());
    report.setPreviewCaption(QStringLiteral("Corkhaven"));
    const ReportDocument doc = report.generate();
    ReportPreview preview(report, doc);
    preview.resize(1024, 768);
    preview.show();
    preview.showPage(1);
    // The grab waits 300 ms inside the event loop so the shown window has been painted. The lambda
    // captures preview, app and argv by reference, which stay alive because app.exec() runs inside
    // main.
    QTimer::singleShot(300, [&] {
        preview.grab().save(QString::fromLocal8Bit(argv[2]));
        app.quit();
    });
    return app.exec();
}
