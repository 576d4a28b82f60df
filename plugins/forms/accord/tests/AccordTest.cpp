// The pairings window through the host's launcher: its grid shows the
// dishes of the appellation given, and of the one a message names.
#include "CaveMessages.h"
#include "PluginFixture.h"
#include "PluginLaunch.h"
#include "WindowScript.h"

using namespace cave;
using namespace cave::forms::test;

namespace {

// Seeds two appellations and two dishes: 950 pairs with both dishes, 951 with Bouillabaisse only.
class AccordTest : public PluginFixture {
  protected:
    void SetUp() override
    {
        PluginFixture::SetUp();
        exec({QStringLiteral("INSERT INTO L_APPELLATIONS VALUES (950, 'X', 1, 0)"),
              QStringLiteral("INSERT INTO L_APPELLATIONS VALUES (951, 'Y', 1, 0)"),
              QStringLiteral("INSERT INTO L_PLATS VALUES (960, 'Tarte d''Été', 0)"),
              QStringLiteral("INSERT INTO L_PLATS VALUES (961, 'Bouillabaisse', 0)"),
              QStringLiteral("INSERT INTO L_ACCORDS VALUES (950, 960)"),
              QStringLiteral("INSERT INTO L_ACCORDS VALUES (950, 961)"),
              QStringLiteral("INSERT INTO L_ACCORDS VALUES (951, 961)")});
    }
    // The owner window handed to the launcher.
    QWidget m_owner;
};

// For each block, the first load must list the expected dishes in name order and the window must
// stay on top. A message for 951 then switches to its single dish, and a message with 0 empties
// the grid.
TEST_F(AccordTest, GridShowsTheDishesOfTheAppellationAndFollowsTheMessage)
{
    const struct {
        const char* name;
        QStringList block;
        QStringList first;
    } cases[] = {
        {"given",
         {QStringLiteral("_CODE_APP= 950 ")},
         {QStringLiteral("Bouillabaisse"), QStringLiteral("Tarte d'Été")}},
        {"not given: code -1, nothing", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The script step is given the plugin's window while it is open.
        WindowScript script({[&](QWidget* w) {
            EXPECT_EQ(grid(w, "DBGrid").values(QStringLiteral("PLAT_NOM")), c.first);
            EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
            win::sendCaveMessage(w, win::CaveMessage::ShowAppellation, 951);
            EXPECT_EQ(grid(w, "DBGrid").values(QStringLiteral("PLAT_NOM")),
                      QStringList{QStringLiteral("Bouillabaisse")});
            win::sendCaveMessage(w, win::CaveMessage::ShowAppellation, 0);
            EXPECT_EQ(grid(w, "DBGrid").rows(), 0);
        }});
        // The plugin answers "0" whether or not a code was given; it trims the spaces around 950
        // itself.
        EXPECT_EQ(plugin::RunFormDll(&m_owner, QStringLiteral("accord.dll"), false, c.block), QStringLiteral("0"));
    }
}

} // namespace
