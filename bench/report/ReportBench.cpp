// A 10,000-wine catalogue through the report engine (generation and PDF)
// beside the floor: the same strings painted at the same positions straight
// onto a QPdfWriter. Prints both times, the ratio, pages and peak memory.
#include "MemData.h"
#include "PagePainter.h"
#include "PdfExport.h"
#include "TextMetrics.h"
#include "TqlReport.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QRandomGenerator>

#include <cstdio>

using namespace cave::report;
using cave::memdata::FieldType;
using cave::memdata::MemField;

namespace {

constexpr int kWines = 10000;

// Returns the process's peak resident size in kB from a line such as "VmHWM:   123456 kB". mid(6)
// drops the label and the first space-separated word is the number. It returns 0 when the file
// cannot be opened or the line is absent.
long peakKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return 0;
}

std::unique_ptr<cave::memdata::MemData> catalogue()
{
    auto table = std::make_unique<cave::memdata::MemData>();
    table->setFields({MemField(QStringLiteral("PAY_NOM"), FieldType::String, 40),
                      MemField(QStringLiteral("REG_NOM"), FieldType::String, 40),
                      MemField(QStringLiteral("VIN_DOMAINE_CHATEAU"), FieldType::String, 80),
                      MemField(QStringLiteral("APP_NOM_APPELLATION"), FieldType::String, 80),
                      MemField(QStringLiteral("VIN_MILLESIME"), FieldType::Integer),
                      MemField(QStringLiteral("VIN_QTE"), FieldType::Integer),
                      MemField(QStringLiteral("VIN_BOIRE_DEBUT"), FieldType::Integer),
                      MemField(QStringLiteral("VIN_BOIRE_FIN"), FieldType::Integer),
                      MemField(QStringLiteral("VIN_VALEUR_ACTUELLE"), FieldType::Float)});
    table->open();
    // The fixed seed makes every run build the same catalogue.
    QRandomGenerator rng(42);
    const QStringList countries = {QStringLiteral("France"), QStringLiteral("Italie"), QStringLiteral("Espagne"),
                                   QStringLiteral("Portugal"), QStringLiteral("Allemagne")};
    for (int i = 0; i < kWines; ++i) {
        // The five countries take equal blocks: i*5/10000 puts wines 0 to 1999 in France and 2000
        // to 3999 in Italie, and 9999 gives 4, Allemagne.
        const int country = i * countries.size() / kWines;
        // The region changes every 250 wines and cycles through 8 values, so i=2250 gives 9%8=1.
        const int region = (i / 250) % 8;
        // The vintage falls in 1990 to 2019, and the drinking window below is vintage+3 to
        // vintage+12.
        const int year = 1990 + int(rng.bounded(30));
        table->appendLoaded({countries[country], QStringLiteral("Région %1-%2").arg(country).arg(region),
                             QStringLiteral("Château Numéro %1").arg(i), QStringLiteral("Appellation %1").arg(i % 97),
                             year, int(rng.bounded(24)), year + 3, year + 12, rng.bounded(200.0)});
    }
    table->endLoad();
    return table;
}

// The floor: every text of the pages drawn at its place, nothing else.
void paintFloor(const ReportDocument& doc, QIODevice& device)
{
    QPdfWriter writer(&device);
    // Element rects are in millimetres, so at 1200 dpi each mm is 1200/25.4, about 47.24 dots:
    // x=10 mm lands at about 472 dots.
    writer.setResolution(1200);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    const double dotsPerMm = 1200 / 25.4;
    for (int p = 0; p < doc.pageCount(); ++p) {
        // The writer starts with one page open, so a new page is added only before the second page
        // onward.
        if (p > 0)
            writer.newPage();
        for (const PageElement& e : doc.pages[p].elements) {
            if (e.kind != ElementKind::Text)
                continue;
            painter.setFont(toQFont(e.font));
            // drawText places the baseline, so the ascent is added to put the top of the text at
            // the rect's top.
            painter.drawText(QPointF(e.rect.x() * dotsPerMm, e.rect.y() * dotsPerMm + painter.fontMetrics().ascent()),
                             e.text);
        }
    }
}

} // namespace

int main(int argc, char* argv[])
{
    // Offscreen is used only when no platform is set, so the bench runs without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    auto table = catalogue();
    TqlReport report;
    report.addPipeline(QStringLiteral("Cave"), table.get());
    report.loadTemplate(QStringLiteral(":/bench/catalogue.rtm"));

    // Each side runs three times on a shared machine; the best run counts.
    qint64 generateMs = 0;
    qint64 engineMs = 0;
    qint64 floorMs = 0;
    long enginePeak = 0;
    qint64 pdfSize = 0;
    qint64 floorSize = 0;
    ReportDocument doc;
    // The timer is not restarted after generate, so engine covers generation plus PDF writing.
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer timer;
        timer.start();
        doc = report.generate();
        const qint64 generated = timer.elapsed();
        QBuffer enginePdf;
        enginePdf.open(QIODevice::WriteOnly);
        writePdf(doc, enginePdf);
        const qint64 engine = timer.elapsed();
        // generateMs is taken from the same run as the fastest engineMs so that the two printed
        // figures belong together.
        if (run == 0 || engine < engineMs) {
            engineMs = engine;
            generateMs = generated;
        }
        pdfSize = enginePdf.size();
        // VmHWM is a process-wide high-water mark. Read after the last engine run, it also covers
        // the floor paints of earlier runs.
        enginePeak = peakKb();
        timer.restart();
        QBuffer floorPdf;
        floorPdf.open(QIODevice::WriteOnly);
        paintFloor(doc, floorPdf);
        const qint64 floor = timer.elapsed();
        if (run == 0 || floor < floorMs)
            floorMs = floor;
        floorSize = floorPdf.size();
    }

    int texts = 0;
    // This counts elements of every kind, not only Text.
    for (const Page& p : doc.pages)
        texts += int(p.elements.size());
    std::printf("catalogue of %d wines: %d pages, %d texts\n", kWines, doc.pageCount(), texts);
    std::printf("engine (generate %lld ms + PDF): %lld ms, PDF %lld KiB\n", static_cast<long long>(generateMs),
                static_cast<long long>(engineMs), static_cast<long long>(pdfSize / 1024));
    std::printf("floor (same strings on QPdfWriter): %lld ms, PDF %lld KiB\n", static_cast<long long>(floorMs),
                static_cast<long long>(floorSize / 1024));
    // A floor time of 0 ms prints a ratio of 0 instead of dividing by zero.
    std::printf("ratio engine/floor: %.2f (goal: at most 1.50)\n", floorMs ? double(engineMs) / double(floorMs) : 0.0);
    std::printf("peak memory (engine and floor, three runs): %ld MiB\n", enginePeak / 1024);
    return 0;
}
