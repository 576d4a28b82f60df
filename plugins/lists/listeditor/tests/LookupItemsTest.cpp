// A list editor's drop-down of a lookup table lists its names in the
// language's alphabetical order, whatever the order asked of the engine.
#include "LookupItems.h"
#include "DatabaseSandbox.h"
#include "Globals.h"
#include "NameCollation.h"
#include "TestSupport.h"

namespace {

class LookupItemsTest : public cave::test::DatabaseSandbox {
  protected:
    LookupItemsTest() : DatabaseSandbox({cave::test::SandboxOptions::Database::Model, false, true}) {}
};

TEST_F(LookupItemsTest, NamesComeInTheLanguagesOrder)
{
    // Sets the language before any items are built, so lookupItems and nameCollator below both
    // work with the French language file of the source tree.
    cave::globals().applicationFolder = cave::test::sourceFolder() + QStringLiteral("resources/lang/");
    cave::globals().languageFile = QStringLiteral("Francais.ISL");
    // One pass uses the key as the engine's order and one uses the name, and both must end in the
    // same collated order.
    for (const char* order : {"PAY_IDX", "PAY_NOM"}) {
        SCOPED_TRACE(order);
        QStringList names;
        for (const cave::ui::ComboItem& item : cave::lists::lookupItems(
                 QStringLiteral("L_PAYS"), QStringLiteral("PAY_IDX"), QStringLiteral("PAY_NOM"), QLatin1String(order)))
            names << item.description;
        ASSERT_GT(names.size(), 10);
        const QCollator collator = cave::nameCollator();
        for (int i = 1; i < names.size(); ++i)
            EXPECT_LE(collator.compare(names[i - 1], names[i]), 0) << names[i].toStdString();
        EXPECT_LT(names.indexOf(QStringLiteral("États-Unis")), names.indexOf(QStringLiteral("Uruguay")));
    }
}

} // namespace
