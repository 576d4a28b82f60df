// The seven outside plug-ins loaded from the program folder through the
// host's launchers, driven through their windows.
#include "OutsideFixture.h"
#include "PluginLaunch.h"
#include "Settings.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

using namespace cave;
using namespace cave::plugin;
using cave::outside::fixture::ModalDriver;

namespace {

class OutsidePluginsTest : public cave::outside::fixture::OutsideFixture {
  protected:
    static void click(QWidget* window, const char* name)
    {
        // The button is found by object name. ASSERT_NE inside a void helper returns only from the
        // helper, so a missing button is recorded as a failure and the test goes on.
        auto* button = window->findChild<QPushButton*>(QLatin1String(name));
        ASSERT_NE(button, nullptr) << name;
        button->click();
    }
    static std::function<void(QWidget*)> clicking(const char* name)
    {
        // The lambda keeps the pointer to the name, so callers pass string literals that outlive
        // it.
        return [name](QWidget* w) { click(w, name); };
    }

    int addContact(const char* name)
    {
        // The row is written directly, with a key from the ADRESSES counter, without going through
        // the address book; that key is returned.
        const int key = nextKey(QStringLiteral("ADRESSES")).value();
        DM_Objet->ExecSql(QStringLiteral("INSERT INTO ADRESSES (ADR_IDX, ADR_NOM_COMPLET) VALUES (?, ?)"),
                          {key, QString::fromUtf8(name)});
        return key;
    }

    // The owner window passed to every launcher.
    QWidget m_owner;
};

} // namespace

TEST_F(OutsidePluginsTest, RosterbookAnswersTheChosenContactOnlyInPickMode)
{
    addContact("Anne");
    const int bruno = addContact("Bruno");
    addContact("Chloé");

    {
        // In pick mode, clicking chooseContact answers the key of the contact passed in, Bruno's
        // here.
        ModalDriver driver(clicking("chooseContact"));
        EXPECT_EQ(OpenRosterbookDll(&m_owner, bruno, true), bruno);
    }
    {
        // Closing without choosing answers 0.
        ModalDriver driver(clicking("closeButton"));
        EXPECT_EQ(OpenRosterbookDll(&m_owner, bruno, true), 0);
    }
    {
        // Outside pick mode there is no chooseContact button, and the answer is 0.
        ModalDriver driver([](QWidget* w) {
            EXPECT_EQ(w->findChild<QPushButton*>(QStringLiteral("chooseContact")), nullptr);
            click(w, "closeButton");
        });
        EXPECT_EQ(OpenRosterbookDll(&m_owner, bruno, false), 0);
    }
    // After the plug-in returns, the host's data module is still connected and no message box was
    // recorded.
    EXPECT_TRUE(DM_Objet->connected());
    EXPECT_EQ(messages().toStdString(), std::string());
}

TEST_F(OutsidePluginsTest, RosterbookSavesANewContact)
{
    // Starting from key 0, a contact with only a company is saved and then chosen. The answer is
    // its new key, and its stored composed name is the company.
    ModalDriver driver([](QWidget* w) {
        click(w, "newContact");
        w->findChild<QLineEdit*>(QStringLiteral("ADR_SOCIETE"))->setText(QStringLiteral("Cellier du Port"));
        click(w, "saveContact");
        click(w, "chooseContact");
    });
    const int key = OpenRosterbookDll(&m_owner, 0, true);
    EXPECT_GT(key, 0);
    EXPECT_EQ(DM_Objet->ScalarString(QStringLiteral("SELECT ADR_NOM_COMPLET FROM ADRESSES WHERE ADR_IDX = %1").arg(key))
                  .valueOr(QString()),
              QStringLiteral("Cellier du Port"));
}

// The address book and the cellar places speak the call's language, Qt's
// own buttons included.
TEST_F(OutsidePluginsTest, TheStandInsSpeakTheCallsLanguageTheirButtonsIncluded)
{
    // Each case is one language file and the texts expected under it.
    struct Case {
        const char* languageFile;
        const char* places;
        const char* book;
        const char* close;
        const char* fields; // the address's captions, '|' between them
    };
    const Case cases[] = {
        {"Francais.ISL", "Emplacements de la cave", "Carnet d'adresses", "Fermer",
         "Nom|Prénom|Société|Nom affiché|Adresse|Code postal|Ville|Téléphone|Courriel|Commentaire"},
        {"English.ISL", "Cellar places", "Address book", "Close",
         "Last name|First name|Company|Name shown|Address|Post code|Town|Phone|E-mail|Comment"},
    };
    for (const Case& c : cases) {
        // The language file named in the globals is switched before each round, and the expected
        // texts depend on it.
        globals().languageFile = QLatin1String(c.languageFile);
        QString title;
        QString close;
        QStringList labels;
        // Records the title, the close button's text without its "&" mark, and every form row
        // label, then closes the window.
        const auto look = [&](QWidget* w) {
            title = w->windowTitle();
            close = w->findChild<QPushButton*>(QStringLiteral("closeButton"))->text().remove(QLatin1Char('&'));
            labels.clear();
            for (auto* form : w->findChildren<QFormLayout*>()) {
                for (int row = 0; row < form->rowCount(); ++row) {
                    if (auto* item = form->itemAt(row, QFormLayout::LabelRole))
                        labels << qobject_cast<QLabel*>(item->widget())->text();
                }
            }
            click(w, "closeButton");
        };
        {
            ModalDriver driver(look);
            // The stock window is opened without a wine; only its title and close text are
            // checked.
            OpenStockDll(&m_owner, 0, QString(), false);
        }
        EXPECT_EQ(title, QLatin1String(c.places));
        EXPECT_EQ(close, QLatin1String(c.close)) << c.languageFile;
        {
            ModalDriver driver(look);
            OpenRosterbookDll(&m_owner, 0, false);
        }
        EXPECT_EQ(title, QLatin1String(c.book));
        EXPECT_EQ(close, QLatin1String(c.close)) << c.languageFile;
        EXPECT_EQ(labels.join(QLatin1Char('|')), QString::fromUtf8(c.fields)) << c.languageFile;
    }
    EXPECT_EQ(messages().toStdString(), std::string());
}

TEST_F(OutsidePluginsTest, StockPutsBottlesAndAnswersTheWinesSlotCount)
{
    // Sets up one place, one GRILLE column with a 3x3 rack, and wine 5 in slot 1,1.
    exec(QStringLiteral("INSERT INTO EMPLACEMENT (EMP_IDX, EMP_NOM) VALUES (1, 'Cave')"));
    exec(QStringLiteral("INSERT INTO COLONNES (COL_NUM, COL_CODE_EMPLACEMENT, COL_NOM, COL_POSITION, COL_FORMAT) "
                        "VALUES (1, 1, 'A', 1, 'GRILLE')"));
    exec(QStringLiteral("INSERT INTO STOCK (STOCK_COLONNE, STOCK_X, STOCK_Y) VALUES (1, 3, 3)"));
    exec(QStringLiteral(
        "INSERT INTO STOCK_VIN (SV_CODE_VIN, SV_COLONNE, SV_REPAIRE_X, SV_REPAIRE_Y) VALUES (5, 1, 1, 1)"));

    // Puts a second bottle at 2,3, so the answer on close, the wine's slot count, is 2.
    ModalDriver driver([](QWidget* w) {
        w->findChild<QSpinBox*>(QStringLiteral("slotX"))->setValue(2);
        w->findChild<QSpinBox*>(QStringLiteral("slotY"))->setValue(3);
        click(w, "putBottle");
        click(w, "closeButton");
    });
    EXPECT_EQ(OpenStockDll(&m_owner, 5, QStringLiteral("Clos"), true), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM STOCK_VIN WHERE SV_CODE_VIN = 5 AND SV_REPAIRE_Y = 3")), 1);
    EXPECT_EQ(messages().toStdString(), std::string());

    // Without a wine the answer is 0.
    ModalDriver closing(clicking("closeButton"));
    EXPECT_EQ(OpenStockDll(&m_owner, 0, QString(), false), 0);
}

TEST_F(OutsidePluginsTest, OptionsWriteTheSettingsFileAndCustomCaptionsOnOk)
{
    // Automatic backup starts switched on.
    ASSERT_TRUE(settings::GetAutoBackup());
    {
        ModalDriver driver([](QWidget* w) {
            w->findChild<QCheckBox*>(QStringLiteral("AutoBackup"))->setChecked(false);
            w->findChild<QLineEdit*>(QStringLiteral("CP_NOM1"))->setText(QStringLiteral("Cask"));
            // OK writes both the settings file and the first custom caption.
            click(w, "okButton");
        });
        RunFormDll(&m_owner, QStringLiteral("options.dll"));
    }
    EXPECT_FALSE(settings::GetAutoBackup());
    EXPECT_EQ(DM_Objet->ScalarString(QStringLiteral("SELECT CP_NOM1 FROM CHAMPS_PERSO")).valueOr(QString()),
              QStringLiteral("Cask"));
    {
        ModalDriver driver([](QWidget* w) {
            w->findChild<QCheckBox*>(QStringLiteral("AutoBackup"))->setChecked(true);
            // Cancel keeps what was stored before: automatic backup stays off even though the box
            // was checked.
            click(w, "cancelButton");
        });
        RunFormDll(&m_owner, QStringLiteral("options.dll"));
    }
    EXPECT_FALSE(settings::GetAutoBackup());
}

TEST_F(OutsidePluginsTest, SimpleWindowsOpenAndAnswerNothing)
{
    for (const char* library : {"notes.dll", "hg.dll", "stats.dll", "welcome.dll"}) {
        SCOPED_TRACE(library);
        bool filled = true;
        ModalDriver driver([&filled, library](QWidget* w) {
            // Only stats is inspected: on this cellar its table must have five rows, with "0" in
            // the second column of the first row.
            if (QByteArray(library) == "stats.dll") {
                auto* table = w->findChild<QTableWidget*>(QStringLiteral("table"));
                filled = table && table->rowCount() == 5 && table->item(0, 1)->text() == QLatin1String("0");
            }
            click(w, "closeButton");
        });
        // Each of these plug-ins answers an empty string.
        EXPECT_EQ(RunFormDll(&m_owner, QLatin1String(library)), QString());
        EXPECT_TRUE(filled);
        EXPECT_TRUE(DM_Objet->connected());
    }
    EXPECT_EQ(messages().toStdString(), std::string());
}
