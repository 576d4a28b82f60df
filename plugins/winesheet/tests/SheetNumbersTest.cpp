// Numbers typed into the sheet are stored as typed or refused with a
// message, the wine staying in edit; never stored wrong.
#include "SheetFixture.h"

#include "DM_Winesheet.h"
#include "Globals.h"
#include "KnowledgeBaseActions.h"
#include "ProgramLanguage.h"
#include "TestSupport.h"
#include "TypedNumberTable.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace cave::winesheet::test {
namespace {

using SheetNumbers = SheetFixture;

TEST_F(SheetNumbers, ANumberThatDoesNotFitItsColumnIsRefusedAndTheWineStaysInEdit)
{
    // Each case is typed into one editor of wine 1 and then saved; a case either names a refusal
    // or names what is stored, never both.
    const struct {
        const char* editor;
        const char* column;
        const char* text;
        const char* refusal; // the box shown, or null when stored
        const char* stored;  // what the column then holds
    } cases[] = {
        {"EdMillesime", "VIN_MILLESIME", "99999999999", "NumberOutOfRange", nullptr},
        {"EdMillesime", "VIN_MILLESIME", "1e308", "NumberInvalid", nullptr},
        {"EdMillesime", "VIN_MILLESIME", "2012", nullptr, "2012"},
        {"EdNoteNombre", "VIN_NOTE_ENTIER", "2147483648", "NumberOutOfRange", nullptr},
        {"EdNoteNombre", "VIN_NOTE_ENTIER", "12,5", "NumberNotWhole", nullptr},
        {"EdNoteNombre", "VIN_NOTE_ENTIER", "-0", nullptr, "0"},
        {"EdNoteNombre", "VIN_NOTE_ENTIER", "2147483647", nullptr, "2147483647"},
        {"EdValeurEstimmee", "VIN_VALEUR_ACTUELLE", "1e308", "NumberInvalid", nullptr},
        {"EdValeurEstimmee", "VIN_VALEUR_ACTUELLE", "12.34567", "NumberTooManyDecimals", nullptr},
        {"EdValeurEstimmee", "VIN_VALEUR_ACTUELLE", "28.1234", nullptr, "28.1234"},
        {"Ed_PctAlcool", "VIN_TAUX_ALCOOL", "13.555", "NumberTooManyDecimals", nullptr},
        {"Ed_PctAlcool", "VIN_TAUX_ALCOOL", "abc", "NumberInvalid", nullptr},
        {"Ed_PctAlcool", "VIN_TAUX_ALCOOL", "13.55", nullptr, "13.55"},
    };
    // Mode 0 with key 1 shows the existing wine 1. Most editors are on TS_Comp, but the vintage is
    // on TS_General, so the loop switches tabs around those cases.
    open(0, 1);
    showTab("TS_Comp");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.editor) + " " + c.text);
        if (std::string(c.editor) == "EdMillesime")
            showTab("TS_General");
        // Casting to text lets the column be compared exactly before and after a refused save.
        const QString column = QStringLiteral("CAST(%1 AS VARCHAR(24))").arg(QLatin1String(c.column));
        const QString before = wineRow(1, column);
        // Every case enters edit afresh. A refusal leaves the wine in edit, so A_Annuler ends it
        // before the next case.
        click("A_Modifier");
        type(c.editor, QString::fromUtf8(c.text));
        click("A_Valider"); // the field is left only now
        if (c.refusal) {
            EXPECT_EQ(takeBoxKeys(), QStringList{QLatin1String(c.refusal)});
            EXPECT_TRUE(m_data->wineEditing()) << "the wine stays in edit";
            EXPECT_EQ(wineRow(1, column), before);
            click("A_Annuler");
        } else {
            EXPECT_EQ(takeBoxKeys(), QStringList());
            EXPECT_FALSE(m_data->wineEditing());
            // Stored values are compared with the column as the database prints it, for example
            // "0" for the typed "-0".
            EXPECT_EQ(wineRow(1, QLatin1String(c.column)), QLatin1String(c.stored));
        }
        if (std::string(c.editor) == "EdMillesime")
            showTab("TS_Comp");
    }
}

TEST_F(SheetNumbers, TheRecordPriceReadsByTheProgramLanguageInEveryProcessLocale)
{
    open(0, 1);
    showTab("TS_Comp");
    const QString column = QStringLiteral("CAST(VIN_VALEUR_ACTUELLE AS VARCHAR(24))");
    // Every process locale, in both program languages, with each typed number. price[french] gives
    // either the value stored or the key of the refusal, and isStoredValue tells which.
    for (const auto& locale : cave::test::processLocales()) {
        for (const bool french : {false, true}) {
            globals().languageFile = french ? QStringLiteral("Francais.ISL") : QStringLiteral("English.ISL");
            QLocale::setDefault(displayLocale(locale.locale));
            for (const auto& c : cave::test::kTypedNumbers) {
                SCOPED_TRACE(std::string(locale.name) + (french ? " FR " : " EN ") + c.text);
                const char* expected = c.price[french];
                const QString before = wineRow(1, column);
                click("A_Modifier");
                type("EdValeurEstimmee", QString::fromUtf8(c.text));
                click("A_Valider");
                if (cave::test::isStoredValue(expected)) {
                    EXPECT_EQ(takeBoxKeys(), QStringList());
                    EXPECT_FALSE(m_data->wineEditing());
                    // Compared as doubles, because the cast text need not spell the value the way
                    // the table does.
                    EXPECT_EQ(wineRow(1, column).toDouble(), QByteArray(expected).toDouble());
                } else {
                    EXPECT_EQ(takeBoxKeys(), QStringList{QLatin1String(expected)});
                    EXPECT_TRUE(m_data->wineEditing()) << "the wine stays in edit";
                    EXPECT_EQ(wineRow(1, column), before);
                    click("A_Annuler");
                }
            }
        }
    }
    // Restores the English program and the C locale for the tests that follow.
    globals().languageFile = QStringLiteral("English.ISL");
    QLocale::setDefault(QLocale::c());
}

// Money stops at the largest price in every field of the sheet and in what
// the knowledge base gives, so that every sum of the cellar fits its column;
// a refusal shows the range as money (French program and locale).
TEST_F(SheetNumbers, MoneyStopsAtTheLargestPriceInEveryFieldAndFromTheKnowledgeBase)
{
    // The three places a price can come from: the current value of an existing wine, the first
    // purchase price of a new wine, and the row the knowledge base hands over.
    enum class Where { CurrentValue, FirstPurchasePrice, Import };
    const struct {
        const char* name;
        Where where;
        const char* text;
        const char* stored; // null: refused as out of range
    } cases[] = {
        {"current value, the largest", Where::CurrentValue, "9 000 000", "9000000.0000"},
        {"current value, a cent more", Where::CurrentValue, "9 000 000,01", nullptr},
        {"first purchase price, the largest", Where::FirstPurchasePrice, "9 000 000", "9000000.0000"},
        {"first purchase price, a cent more", Where::FirstPurchasePrice, "9 000 000,01", nullptr},
        {"imported current value, the largest", Where::Import, "9000000", "9000000.0000"},
        // Not stored: the new wine gets the value of a wine without one.
        {"imported current value, a cent more", Where::Import, "9000000.01", "0.0000"},
    };
    globals().languageFile = QStringLiteral("Francais.ISL");
    QLocale::setDefault(displayLocale(QLocale(QLocale::French, QLocale::France)));
    const auto newestWine = [&] { return scalar(QStringLiteral("SELECT MAX(VIN_IDX) FROM VINS")).toInt(); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = newestWine();
        QString stored;
        switch (c.where) {
        case Where::CurrentValue:
            open(0, 1);
            showTab("TS_Comp");
            click("A_Modifier");
            type("EdValeurEstimmee", QString::fromUtf8(c.text));
            click("A_Valider");
            // Each place reads back a different row: the existing wine's value, the new wine's
            // purchase, or the wine the import wrote.
            stored = wineRow(1, QStringLiteral("CAST(VIN_VALEUR_ACTUELLE AS VARCHAR(24))"));
            break;
        case Where::FirstPurchasePrice: {
            open(1, 0);
            auto* winery = sheet().findChild<QComboBox*>(QStringLiteral("EdMRUNomDomaine"));
            winery->lineEdit()->setFocus();
            QTest::keyClicks(winery->lineEdit(), QStringLiteral("Domaine Neuf"));
            type("EdPrixAchat", QString::fromUtf8(c.text));
            click("A_Valider");
            stored = QString::fromStdString(rows(QStringLiteral("SELECT CAST(ENT_PRIX_ACHAT AS VARCHAR(24)) FROM "
                                                                "ENTREES WHERE ENT_CODE_VIN = %1")
                                                     .arg(newestWine())));
            break;
        }
        case Where::Import: {
            open(1, 0);
            MemData web;
            fillWebRow(web, {{"VIN_VALEUR_ACTUELLE", c.text}});
            sheet().knowledgeBase.searchNewWine = [this, &web] { importChosenWine(sheet(), web, nullptr, nullptr); };
            click("A_WebFindWine");
            stored = wineRow(newestWine(), QStringLiteral("CAST(VIN_VALEUR_ACTUELLE AS VARCHAR(24))"));
            break;
        }
        }
        // French formatting may group digits with a narrow no-break space (U+202F) or a no-break
        // space (U+00A0). Both become plain spaces, so the range text below matches.
        const QString told = QString::fromUtf8(cave::test::readFile(m_boxFile))
                                 .replace(QChar(0x202F), QLatin1Char(' '))
                                 .replace(QChar(0x00A0), QLatin1Char(' '));
        if (c.stored) {
            EXPECT_EQ(takeBoxKeys(), QStringList());
            EXPECT_EQ(stored, QLatin1String(c.stored));
        } else {
            EXPECT_EQ(takeBoxKeys(), QStringList{QStringLiteral("NumberOutOfRange")});
            // The refusal shows the range as French money: from 0,00 to 9 000 000,00.
            EXPECT_TRUE(told.contains(QStringLiteral("de 0,00 à 9 000 000,00."))) << told.toStdString();
            EXPECT_TRUE(m_data->wineEditing()) << "the wine stays in edit";
            // No key above the one read before the case means no new wine was written.
            EXPECT_EQ(newestWine(), before) << "no new wine written";
        }
        // A refused save and an import both leave the wine in edit. Cancelling ends the edit, and
        // for a new wine it also removes what the import wrote.
        if (m_data->wineEditing())
            click("A_Annuler"); // a new wine written by the import goes again
        m_sheet.reset();
    }
    globals().languageFile = QStringLiteral("English.ISL");
    QLocale::setDefault(QLocale::c());
}

TEST_F(SheetNumbers, TheAveragePriceIsComputedAndTakesNoTyping)
{
    open(0, 1);
    showTab("TS_Comp");
    // The average price is read-only when shown and in edit too, while the current value beside it
    // becomes editable in edit.
    EXPECT_TRUE(line("EdValeurMoyenne")->isReadOnly());
    click("A_Modifier");
    EXPECT_TRUE(line("EdValeurMoyenne")->isReadOnly()) << "in edit too";
    EXPECT_FALSE(line("EdValeurEstimmee")->isReadOnly());
    click("A_Annuler");
}

} // namespace
} // namespace cave::winesheet::test
