// The origins library through the host's launcher: the pick answer with
// its presets, names with quotes, the add buttons that need a parent, and
// the delete that checks every row its cascade would take.
#include "NameOrderCases.h"
#include "PluginFixture.h"
#include "PluginLaunch.h"
#include "WindowScript.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace cave;
using namespace cave::forms::test;

namespace {

QStringList texts(const QList<const char*>& list)
{
    QStringList t;
    for (const char* s : list)
        t << QString::fromUtf8(s);
    return t;
}

class OriginsTest : public PluginFixture {
  protected:
    void SetUp() override
    {
        PluginFixture::SetUp();
        exec({QStringLiteral("INSERT INTO L_PAYS (PAY_IDX, PAY_NOM, PAY_DEFAUT) VALUES (900, 'Zland', 0)"),
              QStringLiteral("INSERT INTO L_REGIONS VALUES (901, 'Côte d''Or', 900, 0)"),
              QStringLiteral("INSERT INTO L_REGIONS VALUES (904, 'Aube', 900, 0)"),
              QStringLiteral("INSERT INTO L_APPELLATIONS VALUES (902, 'A1', 901, 0)"),
              QStringLiteral("INSERT INTO L_APPELLATIONS VALUES (903, 'B1', 901, 0)"),
              QStringLiteral("INSERT INTO L_APPELLATIONS VALUES (905, 'C1', 904, 0)")});
    }
    QString open(const QStringList& lines)
    {
        return plugin::RunFormDll(&m_owner, QStringLiteral("origins.dll"), false, lines);
    }
    static QListWidget* list(QWidget* w, const char* name) { return w->findChild<QListWidget*>(QLatin1String(name)); }
    static QPushButton* button(QWidget* w, const char* name) { return w->findChild<QPushButton*>(QLatin1String(name)); }
    static void choose(QWidget* w, const char* listName, const QString& text)
    {
        QListWidget* l = list(w, listName);
        const QList<QListWidgetItem*> items = l->findItems(text, Qt::MatchExactly);
        ASSERT_FALSE(items.isEmpty()) << text.toStdString();
        l->setCurrentItem(items.first());
    }
    static WindowStep typeName(const QString& name)
    {
        return [name](QWidget* dialog) {
            dialog->findChild<QLineEdit*>(QStringLiteral("Edit"))->setText(name);
            button(dialog, "BtnOK")->click();
        };
    }
    int zlandRows()
    {
        return scalarInt(QStringLiteral("SELECT (SELECT COUNT(*) FROM L_PAYS WHERE PAY_IDX = 900) + "
                                        "(SELECT COUNT(*) FROM L_REGIONS WHERE REG_IDX IN (901, 904)) + "
                                        "(SELECT COUNT(*) FROM L_APPELLATIONS WHERE APP_IDX IN (902, 903, 905)) "
                                        "FROM RDB$DATABASE"));
    }

    QWidget m_owner;
};

TEST_F(OriginsTest, ListsFollowTheLanguagesAlphabet)
{
    exec({QStringLiteral("INSERT INTO L_REGIONS VALUES (906, 'Étoile', 900, 0)"),
          QStringLiteral("INSERT INTO L_REGIONS VALUES (907, 'Eauze', 900, 0)"),
          QStringLiteral("INSERT INTO L_REGIONS VALUES (908, 'Fronton', 900, 0)")});
    WindowScript script({[&](QWidget* w) {
        QStringList countries;
        for (int i = 0; i < list(w, "LB_Pays")->count(); ++i)
            countries << list(w, "LB_Pays")->item(i)->text();
        const auto at = [&](const char* name) { return countries.indexOf(QString::fromUtf8(name)); };
        EXPECT_LT(at("Espagne"), at("États-Unis"));
        EXPECT_LT(at("États-Unis"), at("France"));
        EXPECT_LT(at("France"), at("Uruguay"));
        choose(w, "LB_Pays", QStringLiteral("Zland"));
        QStringList regions;
        for (int i = 0; i < list(w, "LB_Region")->count(); ++i)
            regions << list(w, "LB_Region")->item(i)->text();
        EXPECT_EQ(regions, texts({"Aube", "Côte d'Or", "Eauze", "Étoile", "Fronton"}));
    }});
    open({});
}

// The appellations of a region, as the user picks among them and edits
// them, with accented first letters, in English and in French.
TEST_F(OriginsTest, AppellationsWithAccentsFollowTheLanguagesAlphabetInBothLanguages)
{
    exec({QStringLiteral("DELETE FROM L_APPELLATIONS WHERE APP_CODE_REGION = 904")});
    const QStringList names = test::namesAsStored();
    for (int i = 0; i < names.size(); ++i)
        exec({QStringLiteral("INSERT INTO L_APPELLATIONS VALUES (%1, '%2', 904, 0)").arg(910 + i).arg(names[i])});
    for (const char* language : {"EN", "FR"}) {
        SCOPED_TRACE(language);
        useLanguage(QLatin1String(language));
        WindowScript script({[&](QWidget* w) {
            choose(w, "LB_Pays", QStringLiteral("Zland"));
            choose(w, "LB_Region", QStringLiteral("Aube"));
            QStringList appellations;
            for (int i = 0; i < list(w, "LB_Appellation")->count(); ++i)
                appellations << list(w, "LB_Appellation")->item(i)->text();
            EXPECT_EQ(appellations, test::namesInOrder());
        }});
        open({});
    }
}

TEST_F(OriginsTest, PickAnswersTheChosenLevelsWithPresets)
{
    const struct {
        const char* name;
        QList<const char*> block;
        QString answer;
    } cases[] = {
        {"all three presets", {"_DOSELECT=1", "p=900", "r=901", "a=903"}, QStringLiteral("p=900;r=901;a=903")},
        {"a region of another country selects the country only",
         {"_DOSELECT=1", "p=900", "r=1", "a=903"},
         QStringLiteral("p=900;r=904;a=905")},
        {"presets with blanks", {"_DOSELECT=1", "p= 900 ", "r= 904", "a="}, QStringLiteral("p=900;r=904;a=905")},
        {"not in pick mode: no answer", {"_DOSELECT=0", "p=900"}, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WindowScript script({[&](QWidget* w) {
            EXPECT_EQ(action(w, "A_Select")->isVisible(), c.answer.size() > 0);
            run(w, "A_Select");
        }});
        EXPECT_EQ(open(texts(c.block)), c.answer);
    }
}

TEST_F(OriginsTest, CountryWithoutRegionsAnswersItsKeyOnly)
{
    exec({QStringLiteral("INSERT INTO L_PAYS (PAY_IDX, PAY_NOM, PAY_DEFAUT) VALUES (910, 'Empty land', 0)")});
    WindowScript script({[&](QWidget* w) { run(w, "A_Select"); }});
    EXPECT_EQ(open({QStringLiteral("_DOSELECT=1"), QStringLiteral("p=910")}), QStringLiteral("p=910"));
}

TEST_F(OriginsTest, NamesAreStoredAsTypedAndAddNeedsAParent)
{
    WindowScript script({[&](QWidget* w) {
                             button(w, "LB_Pays_LittleBtnAdd")->click();
                             EXPECT_EQ(list(w, "LB_Pays")->currentItem()->text(), QStringLiteral("Pays d'Oc  "));
                             EXPECT_EQ(list(w, "LB_Region")->count(), 0);
                             EXPECT_TRUE(button(w, "LB_Region_LittleBtnAdd")->isEnabled());
                             EXPECT_FALSE(button(w, "LB_Appellation_LittleBtnAdd")->isEnabled())
                                 << "no region, no appellation to add";
                             EXPECT_FALSE(button(w, "LB_Region_LittleBtnDelete")->isEnabled());
                             button(w, "LB_Region_LittleBtnAdd")->click();
                             EXPECT_EQ(list(w, "LB_Region")->currentItem()->text(), QStringLiteral("Côte d'Or"));
                             EXPECT_TRUE(button(w, "LB_Appellation_LittleBtnAdd")->isEnabled());
                             button(w, "LB_Appellation_LittleBtnAdd")->click();
                             button(w, "LB_Appellation_LittleBtnEdit")->click();
                         },
                         typeName(QStringLiteral("Pays d'Oc  ")), typeName(QStringLiteral("Côte d'Or")),
                         typeName(QStringLiteral("Crémant; DROP TABLE VINS")), typeName(QStringLiteral("L'Étoile"))});
    EXPECT_EQ(open({}), QString());
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(scalarInt(QStringLiteral("SELECT COUNT(*) FROM L_PAYS P JOIN L_REGIONS R ON R.REG_CODE_PAYS = P.PAY_IDX "
                                       "JOIN L_APPELLATIONS A ON A.APP_CODE_REGION = R.REG_IDX "
                                       "WHERE P.PAY_NOM = 'Pays d''Oc  ' AND R.REG_NOM = 'Côte d''Or' "
                                       "AND A.APP_NOM_APPELLATION = 'L''Étoile' AND P.PAY_DEFAUT = 0")),
              1);
}

TEST_F(OriginsTest, DeleteChecksEveryRowOfTheCascade)
{
    const struct {
        const char* name;
        const char* listName;
        QString item;
        QList<const char*> blocker; // makes a row of the cascade needed
        QString message;
    } cases[] = {
        {"a wine of an appellation below",
         "LB_Pays",
         QStringLiteral("Zland"),
         {"INSERT INTO VINS (VIN_IDX, VIN_CODE_APPELLATION) VALUES (700, 905)"},
         QStringLiteral("CountryIsUsedInCellarForm")},
        {"a wine of the region",
         "LB_Region",
         QStringLiteral("Côte d'Or"),
         {"INSERT INTO VINS (VIN_IDX, VIN_CODE_REGION) VALUES (700, 901)"},
         QStringLiteral("RegionIsUsedInCellarForm")},
        {"a default appellation below",
         "LB_Pays",
         QStringLiteral("Zland"),
         {"UPDATE L_APPELLATIONS SET APP_DEFAUT = 1 WHERE APP_IDX = 903"},
         QStringLiteral("CanNotDeleteDefautParam")},
        {"a pairing of an appellation below",
         "LB_Region",
         QStringLiteral("Côte d'Or"),
         {"INSERT INTO L_ACCORDS (ACC_CODE_APP, ACC_CODE_PLAT) VALUES (902, 1)"},
         QStringLiteral("OriginIsUsedInPairings")},
        {"a producer in a region below",
         "LB_Pays",
         QStringLiteral("Zland"),
         {"INSERT INTO PRODUCTEURS (PRO_IDX, PRO_NOM, PRO_CODE_REGION) VALUES (70, 'p', 904)"},
         QStringLiteral("OriginIsUsedByProducers")},
        {"a sub-region of a region below",
         "LB_Pays",
         QStringLiteral("Zland"),
         {"INSERT INTO L_SOUS_REGIONS VALUES (70, 's', 901, 0)"},
         QStringLiteral("OriginHasSubRegions")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        exec(texts(c.blocker));
        WindowScript script({[&](QWidget* w) {
            choose(w, "LB_Pays", QStringLiteral("Zland"));
            if (QLatin1String(c.listName) == QLatin1String("LB_Region"))
                choose(w, "LB_Region", c.item);
            button(w, (std::string(c.listName) + "_LittleBtnDelete").c_str())->click();
        }});
        EXPECT_EQ(open({}), QString());
        EXPECT_EQ(takeBoxKeys(), QStringList{c.message});
        EXPECT_EQ(zlandRows(), 6);
        exec({QStringLiteral("DELETE FROM VINS WHERE VIN_IDX = 700"), QStringLiteral("DELETE FROM L_ACCORDS"),
              QStringLiteral("DELETE FROM PRODUCTEURS WHERE PRO_IDX = 70"),
              QStringLiteral("DELETE FROM L_SOUS_REGIONS WHERE SRE_IDX = 70"),
              QStringLiteral("UPDATE L_APPELLATIONS SET APP_DEFAUT = 0 WHERE APP_IDX = 903")});
    }
}

TEST_F(OriginsTest, CountryIsDeletedWithItsRegionsAndAppellationsAllOrNothing)
{
    exec({QStringLiteral("CREATE EXCEPTION E_KEEP 'kept by the test'"),
          QStringLiteral("CREATE TRIGGER T_KEEP FOR L_PAYS BEFORE DELETE AS BEGIN EXCEPTION E_KEEP; END")});
    const auto deleteZland = [&] {
        WindowScript script({[&](QWidget* w) {
            choose(w, "LB_Pays", QStringLiteral("Zland"));
            button(w, "LB_Pays_LittleBtnDelete")->click();
        }});
        EXPECT_EQ(open({}), QString());
    };
    deleteZland();
    const QStringList refused = takeBoxKeys();
    ASSERT_EQ(refused.size(), 2);
    EXPECT_EQ(refused[0], QStringLiteral("ConfirmDeleteCountry"));
    EXPECT_EQ(zlandRows(), 6) << "the country's delete failed: its regions and appellations stay";

    exec({QStringLiteral("DROP TRIGGER T_KEEP")});
    deleteZland();
    EXPECT_EQ(takeBoxKeys(), QStringList{QStringLiteral("ConfirmDeleteCountry")});
    EXPECT_EQ(zlandRows(), 0);
    EXPECT_GT(scalarInt(QStringLiteral("SELECT COUNT(*) FROM L_APPELLATIONS")), 0) << "others stay";
}

} // namespace
