// The blank tasting and exit sheets print their texts in both languages
// without reading the cellar.
#include "ReportLibraryTest.h"

#include <QJsonArray>

namespace {

// Fixture of the report library harness, with nothing added.
class BlankSheets : public cave::test::ReportLibraryTest {};

TEST_F(BlankSheets, PrintTheirCaptionsAndTickBoxesInBothLanguages)
{
    struct Case {
        const char* library;
        const char* language;
        int ticks;
        QStringList captions;
    };
    // Each case gives a library, its language, the fewest check boxes its page model must hold,
    // and captions its PDF text must contain.
    const Case cases[] = {
        {"rep_tasting",
         "EN",
         60,
         {"Tasting sheet", "Decanting", "Visual observation", "Onion skin", "caudalies", "The next day"}},
        {"rep_tasting",
         "FR",
         60,
         {"Fiche de dégustation", "Carafage", "Examen olfactif", "Pelure d'oignon", "Le lendemain"}},
        {"rep_exitsheet",
         "EN",
         14,
         {"Exit sheet", "Type of wine", "Rosé champagne", "Location in the cellar", "Guests"}},
        {"rep_exitsheet", "FR", 14, {"Fiche de sortie", "Type de vin", "Champagne rosé", "Occasion", "Invités"}},
    };
    // Counts the runs per library, so the nth run of a library reads that library's nth PDF and
    // page model.
    QMap<QString, int> runs;
    for (const Case& c : cases) {
        ASSERT_TRUE(run(callOf(c.library, c.language))) << c.library << boxes().join("\n").toStdString();
        const int n = ++runs[c.library];
        const QString text = pdfText(c.library, n);
        for (const QString& caption : c.captions)
            EXPECT_TRUE(text.contains(caption)) << c.library << " " << c.language << ": " << caption.toStdString();
        int ticks = 0;
        // Every element of kind checkBox on any page adds one, the bool converting to 1.
        for (const QJsonValue& page : pageModel(c.library, n).value("pages").toArray()) {
            for (const QJsonValue& e : page.toObject().value("elements").toArray())
                ticks += e.toObject().value("kind").toString() == "checkBox";
        }
        EXPECT_GE(ticks, c.ticks) << c.library;
        // The printed text also carries the library's name in parentheses.
        EXPECT_TRUE(text.contains(QString("(%1)").arg(c.library)));
    }
    // None of the four runs may have raised a message box.
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join("\n").toStdString();
}

TEST_F(BlankSheets, PrintWithoutACellar)
{
    for (const char* library : {"rep_tasting", "rep_exitsheet"}) {
        auto call = callOf(library);
        // The database path points into a missing folder. The sheets print anyway, since they open
        // no connection.
        call.database = outputFolder() + "/missing/cave.dat";
        EXPECT_TRUE(run(call)) << library << boxes().join("\n").toStdString();
    }
    // Two runs give two PDFs.
    EXPECT_EQ(pdfCount(), 2);
}

} // namespace
