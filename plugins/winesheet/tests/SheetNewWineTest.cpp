// Every way out of a new wine, with and without a knowledge-base import:
// what is written is what the user confirmed, and the stock agrees with
// the purchases.
#include "SheetFixture.h"

#include "DM_Winesheet.h"
#include "DateTyping.h"
#include "FocusChain.h"
#include "Globals.h"
#include "KnowledgeBaseActions.h"
#include "ProgramLanguage.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

namespace cave::winesheet::test {
namespace {

// The three ways to leave a new wine: the save button, the cancel button, or closing the window.
enum class Way { Save, Cancel, Close };

class SheetNewWine : public SheetFixture {
  protected:
    // A wine that was kept shows up as a largest key above the one read before the case.
    int lastWine() { return scalar(QStringLiteral("SELECT MAX(VIN_IDX) FROM VINS")).toInt(); }
};

TEST_F(SheetNewWine, EachWayOutKeepsWhatTheUserConfirmed)
{
    const struct {
        const char* name;
        bool import;
        Way way;
        bool wineKept;
        int purchases; // of the new wine, 3 bottles each
    } cases[] = {
        {"save", false, Way::Save, true, 1},
        {"cancel", false, Way::Cancel, false, 0},
        {"close", false, Way::Close, false, 0},
        {"import, save", true, Way::Save, true, 1},
        // The import wrote the wine: dropping the new wine takes it back.
        {"import, cancel", true, Way::Cancel, false, 0},
        {"import, close", true, Way::Close, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = lastWine();
        // Mode 1 with key 0 opens a new, empty wine.
        open(1, 0);
        ASSERT_TRUE(m_data->wineEditing());
        if (c.import) {
            MemData web;
            fillWebRow(web);
            // Replaces the search with a direct import of the prepared row, so the button imports
            // with no dialog.
            sheet().knowledgeBase.searchNewWine = [this, &web] { importChosenWine(sheet(), web, nullptr, nullptr); };
            click("A_WebFindWine");
            ASSERT_TRUE(m_data->wineEditing()) << "the import leaves the wine being entered";
        } else {
            // Without an import, a winery name is typed so the new wine has a name.
            auto* winery = sheet().findChild<QComboBox*>(QStringLiteral("EdMRUNomDomaine"));
            winery->lineEdit()->setFocus();
            QTest::keyClicks(winery->lineEdit(), QStringLiteral("Domaine Neuf"));
        }
        // Enters a first purchase of 3 bottles at 12.5. leaveField makes the last editor hand in
        // its text before any button is used.
        type("EdQteAchat", QStringLiteral("3"));
        type("EdPrixAchat", QStringLiteral("12.5"));
        leaveField();
        switch (c.way) {
        case Way::Save:
            click("A_Valider");
            break;
        case Way::Cancel:
            click("A_Annuler");
            break;
        case Way::Close:
            // The first close is asked about and answered No by default, so the sheet and its
            // edits stay. The second close, answered Yes, drops the wine and closes. The answer is
            // reset to No right after.
            sheet().close();
            EXPECT_TRUE(isOpen()) << "No keeps the sheet and its edits";
            EXPECT_TRUE(m_data->wineEditing());
            answerYes(true);
            sheet().close();
            answerYes(false);
            EXPECT_FALSE(isOpen());
            break;
        }
        const int key = lastWine();
        EXPECT_EQ(key > before, c.wineKept);
        if (key > before) {
            // One purchase of 3 bottles must read "1|3"; none would read "0|0".
            EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*), COALESCE(SUM(ENT_QTE), 0) FROM ENTREES WHERE "
                                          "ENT_CODE_VIN = %1")
                               .arg(key)),
                      QStringLiteral("%1|%2").arg(c.purchases).arg(3 * c.purchases).toStdString());
            expectStockAgreesWithRows(key);
            // The plug-in answers this key to the host, which shows the wine.
            EXPECT_TRUE(m_state.saved);
            EXPECT_EQ(m_state.wineKey, key);
        } else {
            EXPECT_FALSE(m_state.saved) << "nothing written, nothing answered";
        }
        EXPECT_EQ(isOpen(), c.way == Way::Save) << "a saved wine stays on the sheet";
        const QStringList boxes = takeBoxKeys();
        EXPECT_EQ(boxes,
                  c.way == Way::Close ? QStringList(2, QStringLiteral("CancelPendingWineOnClose")) : QStringList());
        // The next case's open builds a new sheet on a fresh state.
        m_sheet.reset();
    }
}

TEST_F(SheetNewWine, TheEntryPanelShowsItsPictureAndClearsTheSupplier)
{
    open(1, 0);
    EXPECT_FALSE(sheet().findChild<QLabel*>(QStringLiteral("ImageFleche"))->pixmap().isNull());
    auto* winery = sheet().findChild<QComboBox*>(QStringLiteral("EdMRUNomDomaine"));
    winery->lineEdit()->setFocus();
    QTest::keyClicks(winery->lineEdit(), QStringLiteral("Domaine Sans Fournisseur"));
    auto* supplier = sheet().findChild<QComboBox*>(QStringLiteral("DBL_Fournisseur"));
    ASSERT_GT(supplier->count(), 1);
    // setCurrentIndex does not emit activated, which Qt sends only for user choices. The signal is
    // emitted here so the sheet's handler runs and fills ENT_CODE_FOURNISSEUR.
    supplier->setCurrentIndex(1);
    emit supplier->activated(1);
    ASSERT_FALSE(m_data->MD_F_Entrees.isNull(QStringLiteral("ENT_CODE_FOURNISSEUR")));
    click(sheet().findChild<QToolButton*>(QStringLiteral("BtnClearFournisseur")));
    click("A_Valider");
    // rows prints a missing value as NULL, so this checks that the cleared supplier was stored as
    // no supplier.
    EXPECT_EQ(rows(QStringLiteral("SELECT ENT_CODE_FOURNISSEUR FROM ENTREES WHERE ENT_CODE_VIN = %1").arg(lastWine())),
              "NULL");
}

// The purchase date of a new wine typed after a click, by a French and an
// English collector on a machine that names no locale: the date stored.
TEST_F(SheetNewWine, TheEntryPanelStoresThePurchaseDateTypedAfterAClick)
{
    for (const bool french : {true, false}) {
        globals().languageFile = french ? QStringLiteral("Francais.ISL") : QStringLiteral("English.ISL");
        // The display locale is built from the C locale, which stands for a machine that names no
        // locale.
        QLocale::setDefault(displayLocale(QLocale::c()));
        for (const auto& c : cave::test::kDateTypings) {
            SCOPED_TRACE(std::string(french ? "FR " : "EN ") + c.name);
            open(1, 0);
            auto* winery = sheet().findChild<QComboBox*>(QStringLiteral("EdMRUNomDomaine"));
            winery->lineEdit()->setFocus();
            QTest::keyClicks(winery->lineEdit(), QStringLiteral("Domaine du Calendrier"));
            // Each typing in kDateTypings goes into the purchase date editor; expectedDate gives
            // the date it must store.
            cave::test::typeDate(sheet().findChild<QDateTimeEdit*>(QStringLiteral("EdDateAchat")), c);
            type("EdQteAchat", QStringLiteral("2"));
            leaveField();
            click("A_Valider");
            EXPECT_EQ(takeBoxKeys(), QStringList());
            // Casting to VARCHAR(10) gives the YYYY-MM-DD form, which is compared with the ISO
            // text of the expected date.
            EXPECT_EQ(rows(QStringLiteral("SELECT CAST(ENT_DATE AS VARCHAR(10)) FROM ENTREES WHERE ENT_CODE_VIN = %1")
                               .arg(lastWine())),
                      cave::test::expectedDate(c).toString(Qt::ISODate).toStdString());
            m_sheet.reset();
        }
    }
    // Restores the C locale so later tests do not inherit the last language's locale.
    QLocale::setDefault(QLocale::c());
}

// Tab reaches the entry panel after the fields above it and goes through it
// in the order its fields show, never to a field out of sight.
TEST_F(SheetNewWine, TabGoesThroughTheEntryPanelInTheOrderItShows)
{
    open(1, 0);
    // The object names in tab order, joined by " > ". contains checks that the panel's fields come
    // in one unbroken run, and startsWith checks the first three.
    const QString chain = cave::test::tabChain(&sheet()).join(QStringLiteral(" > "));
    EXPECT_TRUE(chain.contains(
        QStringLiteral("EdCheckStockMin > EdSeuilAlerte > EdDateAchat > EdQteAchat > EdPrixAchat > DBL_Fournisseur > "
                       "BtnClearFournisseur > BtnSelectSupplier > EdCommentaireAchat > ApplicationButton")))
        << chain.toStdString();
    EXPECT_TRUE(chain.startsWith(QStringLiteral("EdMRUNomDomaine > EdCuvee > EdMillesime"))) << chain.toStdString();
}

} // namespace
} // namespace cave::winesheet::test
