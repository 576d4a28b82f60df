// Taking the bottle out of its cellar place after a new exit, through the
// exit plug-in (setting Stock/AutoRemoveStock) and the exits by number (its
// check box): one place, several places, none.
#include "Settings.h"
#include "StockFixture.h"

#include <QCheckBox>

using namespace cave;
using namespace cave::stocktest;

namespace {

// SettingAbsent writes nothing, so the default applies. On and Off write AutoRemoveStock, and in
// the barcode test they check or clear the box instead. OffAnsweredYes also answers yes to the
// confirmation box.
enum class Rule { SettingAbsent, On, Off, OffAnsweredYes };

// placesAfter is the number of STOCK_VIN rows expected to remain. cellarPlacesOpened says whether
// the recorder standing in for the cellar-places plug-in must have received a block.
struct PlaceCase {
    const char* name;
    Rule rule;
    int places;
    QStringList messages;
    int placesAfter;
    bool cellarPlacesOpened;
};

class PlaceRemovalTest : public StockFixture {
  protected:
    void applyRule(Rule rule)
    {
        // SetUp deletes the settings file, so SettingAbsent really has no stored value. The first
        // case shows that the default removes a single place.
        if (rule != Rule::SettingAbsent)
            settings::IniWriteBool(QStringLiteral("Stock"), QStringLiteral("AutoRemoveStock"), rule == Rule::On);
        // The answer variable is unset otherwise, so a yes from an earlier case cannot carry over.
        // With it unset, the confirmation is taken as answered no.
        if (rule == Rule::OffAnsweredYes)
            setenv("CORKHAVEN_MSGBOX_ANSWER", "yes", 1);
        else
            unsetenv("CORKHAVEN_MSGBOX_ANSWER");
    }
    // Block lines end in CRLF. The check looks for the wine key, the name shown and the
    // exit-in-progress flag as whole lines.
    void expectOutsideCall(const PlaceCase& c, int wine, const char* name, const char* exitInProgress)
    {
        // Taking the call also deletes the record, so a case that must open nothing sees an empty
        // block even after one that did.
        const QByteArray call = takeOutsideCall();
        if (!c.cellarPlacesOpened) {
            EXPECT_EQ(call, QByteArray());
            return;
        }
        EXPECT_TRUE(call.contains(QStringLiteral("_CLE=%1\r\n").arg(wine).toUtf8())) << call.constData();
        EXPECT_TRUE(call.contains(QByteArray("_NOMVIN=") + name + "\r\n")) << call.constData();
        EXPECT_TRUE(call.contains(QByteArray("_SORTIEENCOURS=") + exitInProgress + "\r\n")) << call.constData();
    }
};

const QString kRemoved = QStringLiteral("BottleRemoved");
const QString kYourself = QStringLiteral("RemoveBottleYourself");
const QString kConfirm = QStringLiteral("ConfirmRemoveBottleYourself");

} // namespace

// With the setting on, one place is removed at once. Three places cannot be chosen between, so the
// user is told to remove the bottle and the places plug-in opens. With it off, the user is always
// asked first, and the places open only on yes, even with no place.
TEST_F(PlaceRemovalTest, ANewExitFollowsTheSettingAndThePlaceCount)
{
    const PlaceCase cases[] = {
        {"absent setting, one place", Rule::SettingAbsent, 1, {kRemoved}, 0, false},
        {"on, one place", Rule::On, 1, {kRemoved}, 0, false},
        {"on, three places", Rule::On, 3, {kYourself}, 3, true},
        {"on, no place", Rule::On, 0, {}, 0, false},
        {"off, one place, answered no", Rule::Off, 1, {kConfirm}, 1, false},
        {"off, three places, answered yes", Rule::OffAnsweredYes, 3, {kConfirm}, 3, true},
        {"off, no place, answered yes", Rule::OffAnsweredYes, 0, {kConfirm}, 0, true},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        applyRule(c.rule);
        const int wine = addWine(QStringLiteral("Domaine Sorel"), 4);
        addPlaces(wine, c.places);
        // The exit plug-in is given only the wine key. It passes the bare winery name and
        // _SORTIEENCOURS=1 to the places plug-in.
        EXPECT_EQ(run("stockout.dll", {QStringLiteral("_CLE=%1").arg(wine)}, [](QWidget* f) { click(f, "BtnOK"); }),
                  QStringLiteral("1"));
        EXPECT_EQ(takeMessages(), c.messages);
        EXPECT_EQ(placesOf(wine), c.placesAfter);
        expectOutsideCall(c, wine, "Domaine Sorel", "1");
    }
}

// Here the check box alone decides. A cleared box asks nothing and leaves every place. The name
// passed joins winery, cuvee and vintage with " - ", and the flag is 0.
TEST_F(PlaceRemovalTest, ExitsByNumberFollowTheCheckBoxAndThePlaceCount)
{
    const PlaceCase cases[] = {
        {"checked, one place", Rule::On, 1, {kRemoved}, 0, false},
        {"checked, three places", Rule::On, 3, {kYourself}, 3, true},
        {"checked, no place", Rule::On, 0, {}, 0, false},
        {"cleared, one place", Rule::Off, 1, {}, 1, false},
        {"cleared, three places", Rule::Off, 3, {}, 3, false},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int wine = addWine(QStringLiteral("Domaine Sorel"), 4, QStringLiteral("Vieilles vignes"), 2015);
        addPlaces(wine, c.places);
        EXPECT_EQ(
            run("barcodes.dll", {},
                [&](QWidget* form) {
                    form->findChild<QCheckBox*>(QStringLiteral("CB_RemoveStockPlace"))->setChecked(c.rule == Rule::On);
                    setText(form, "EdNum", QString::number(wine));
                    click(form, "BtnOk");
                    click(form, "BtnClose");
                }),
            QStringLiteral("1"));
        EXPECT_EQ(takeMessages(), c.messages);
        EXPECT_EQ(placesOf(wine), c.placesAfter);
        // Every case takes one bottle from 4, whatever happens to the places.
        EXPECT_EQ(stockOf(wine), 3);
        expectOutsideCall(c, wine, "Domaine Sorel - Vieilles vignes - 2015", "0");
    }
}
