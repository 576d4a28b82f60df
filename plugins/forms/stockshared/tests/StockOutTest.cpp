// The exit plug-in through its real library: checks, answers, friends, edits
// and the failures of its writes.
#include "DbTestKit.h"
#include "DllCommon.h"
#include "ModalDriver.h"
#include "PluginLaunchSupport.h"
#include "PluginLibrary.h"
#include "StockFixture.h"

#include <QComboBox>
#include <QTableView>

using namespace cave;
using namespace cave::stocktest;

namespace {

// Drives stockout.dll through `run`, with helpers to fill the friends grid and to read back what
// was written.
class StockOutTest : public StockFixture {
  protected:
    // Every block names the wine. A positive `exitKey` adds "_CLESORTIE", which opens that stored
    // exit for editing. The default 0 opens a new exit.
    QString exitForm(int wine, const std::function<void(QWidget*)>& act, int exitKey = 0)
    {
        QStringList lines{QStringLiteral("_CLE=%1").arg(wine)};
        if (exitKey > 0)
            lines << QStringLiteral("_CLESORTIE=%1").arg(exitKey);
        return run("stockout.dll", lines, act);
    }
    // The cell editor of the friend's name that is open (closed ones go later).
    static QComboBox* openNameEditor(QWidget* form)
    {
        // Editors already closed can still exist, hidden, under the same object name. So the first
        // visible one is the editor in use. It returns null when none is open.
        for (QComboBox* editor : form->findChildren<QComboBox*>(QStringLiteral("FriendNameEditor")))
            if (!editor->isHidden())
                return editor;
        return nullptr;
    }
    // Adds a friend row through the grid's commands, typing the name.
    static void addFriendRow(QWidget* form, const QString& name)
    {
        // BtnNouveau appends a grid row and opens its name editor. The `ASSERT_NE` below leaves
        // only this helper when no editor opened.
        click(form, "BtnNouveau");
        QComboBox* editor = openNameEditor(form);
        ASSERT_NE(editor, nullptr);
        // `setCurrentText` accepts a name that is not in the list, which is how a new friend is
        // typed. BtnFriendPost then posts the row.
        editor->setCurrentText(name);
        click(form, "BtnFriendPost");
    }
    std::string friendRows(int exitKey)
    {
        // Reads through its own connection to the data file. The LEFT JOIN keeps a row whose
        // friend is unset, which shows as NULL. Ordering by `VAM_IDX` gives the order the rows
        // were inserted.
        return dbtest::Connection(m_data + QStringLiteral("cave.dat"))
            .table(QStringLiteral("SELECT A.AMIS_PRENOMNOM, V.VAM_CODE_VIN, V.VAM_COMMENTAIRE FROM VINS_AMIS V "
                                  "LEFT JOIN AMIS A ON A.AMIS_IDX = V.VAM_CODE_AMI WHERE V.VAM_SORTIE_IDX = %1 "
                                  "ORDER BY V.VAM_IDX")
                       .arg(exitKey));
    }
    // The highest exit key, which is the exit written last.
    int lastExit() { return scalar(QStringLiteral("SELECT MAX(SOR_IDX) FROM SORTIES")); }
};

} // namespace

TEST_F(StockOutTest, ANewExitIsWrittenAndTheStockRecalculated)
{
    const int wine = addWine(QStringLiteral("Domaine Ferrand"), 5);
    const QString answer = exitForm(wine, [](QWidget* form) {
        // A new exit starts with a quantity of 1.
        EXPECT_EQ(form->findChild<QLineEdit*>(QStringLiteral("Ed_SortieQte"))->text(), QStringLiteral("1"));
        setText(form, "Ed_SortieQte", QStringLiteral("2"));
        setText(form, "Ed_Sort_commentaire", QStringLiteral("Anniversaire d'Anne"));
        click(form, "BtnOK");
    });
    EXPECT_EQ(answer, QStringLiteral("1"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT SOR_QTE FROM SORTIES WHERE SOR_CODE_VIN = ? AND SOR_DATE = CURRENT_DATE"),
                     {wine}),
              2);
    // 5 bottles minus the 2 drunk leaves 3.
    EXPECT_EQ(stockOf(wine), 3);
    expectStockMatchesRows(wine);
    EXPECT_EQ(takeMessages(), QStringList());
}

TEST_F(StockOutTest, CancelAnswersZeroAndNoWineKeyShowsNothing)
{
    const int wine = addWine(QStringLiteral("Domaine Ferrand"), 5);
    EXPECT_EQ(exitForm(wine, [](QWidget* form) { click(form, "BtnCancel"); }), QStringLiteral("0"));
    EXPECT_EQ(exitsOf(wine), 0);

    bool shown = false;
    // With no "_CLE" line the form never shows, and no answer comes back, so the result is an
    // empty string.
    EXPECT_EQ(run("stockout.dll", {},
                  [&shown](QWidget* form) {
                      shown = true;
                      form->close();
                  }),
              QString());
    EXPECT_FALSE(shown);
}

TEST_F(StockOutTest, WithoutAWineKeyNeitherStockFormOpensTheDatabase)
{
    // A database that cannot be opened: reaching it would show the engine's error.
    for (const char* library : {"stockout.so", "stockin.so"}) {
        // Two libraries times three key lines (absent, empty, zero) gives six cases. The library
        // is loaded and called directly so the block can carry a database path that does not
        // exist.
        for (const char* key : {"", "_CLE=\r\n", "_CLE=0\r\n"}) {
            SCOPED_TRACE(std::string(library) + " [" + key + "]");
            const auto lib = plugin::loadFormLibrary(m_app + QLatin1String(library));
            const auto entry = lib->resolve<plugin::OpenFormDllFn>("OpenFormDLL");
            ASSERT_TRUE(entry);
            // Lines are separated by CR LF. The key line comes last, and the empty case adds
            // nothing.
            const QByteArray block = QByteArrayLiteral("_DATABASE=/no/such/folder/cave.dat\r\n_LANGUAGE_FILE="
                                                       "English.ISL\r\n_CHEMIN_APP=") +
                                     m_app.toUtf8() + "\r\n" + key;
            DllBlockBuffer buffer(block);
            bool shown = false;
            // Records whether any form appeared, and closes it if one did.
            cave::test::ModalDriver driver([&shown](QWidget* form) {
                shown = true;
                form->close();
            });
            EXPECT_EQ(entry(nullptr, &m_owner, buffer.data()), 0);
            // The buffer still holds exactly what was passed, so the entry wrote no answer into
            // it.
            EXPECT_EQ(buffer.text(), block) << "no answer";
            EXPECT_FALSE(shown);
            EXPECT_EQ(takeMessages(), QStringList());
        }
    }
}

TEST_F(StockOutTest, ChecksRefuseBadInputAndKeepTheFormOpen)
{
    // Every wine starts with 3 bottles. So "4" is one over the stock, "3" drinks it all, and a
    // date one day ahead is in the future.
    const struct {
        const char* name;
        int dayOffset; // from today; 99 = empty date
        const char* quantity;
        const char* message; // "" = accepted
    } cases[] = {
        {"date tomorrow", 1, "1", "DrinkDateInvalid"}, {"empty date", 99, "1", "DrinkDateInvalid"},
        {"empty quantity", 0, "", "QtyRequired"},      {"quantity 0", 0, "0", "QtyRequired"},
        {"negative quantity", 0, "-2", "QtyRequired"}, {"one more than the stock", 0, "4", "QtyLessThanStock"},
        {"the whole stock today", 0, "3", ""},         {"one bottle last year", -365, "1", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own wine, so `exitsOf` starts at 0 per case.
        const int wine = addWine(QString::fromUtf8(c.name), 3);
        bool stayedOpen = false;
        const QString answer = exitForm(wine, [&](QWidget* form) {
            if (c.dayOffset == 99)
                clearDate(form, "EdDateSortie");
            else
                setDate(form, "EdDateSortie", QDate::currentDate().addDays(c.dayOffset));
            setText(form, "Ed_SortieQte", QLatin1String(c.quantity));
            click(form, "BtnOK");
            // Read right after OK: a refused exit leaves the form visible.
            stayedOpen = form->isVisible();
            closeIfOpen(form);
        });
        const bool accepted = QLatin1String(c.message).isEmpty();
        EXPECT_EQ(answer, QLatin1String(accepted ? "1" : "0"));
        EXPECT_EQ(stayedOpen, !accepted);
        // A refusal shows exactly one message, and its key is the case's `message`.
        EXPECT_EQ(takeMessages(), accepted ? QStringList() : QStringList{QLatin1String(c.message)});
        EXPECT_EQ(exitsOf(wine), accepted ? 1 : 0);
        expectStockMatchesRows(wine);
    }
}

TEST_F(StockOutTest, AnEditedExitMayTakeBackItsOwnBottlesAndLeavesThePlaceAlone)
{
    const int wine = addWine(QStringLiteral("Clos des Aubes"), 5);
    // 5 bought minus 3 drunk leaves a stock of 2, with one place recorded.
    const int exit = addExit(wine, 3);
    addPlaces(wine, 1);
    ASSERT_EQ(stockOf(wine), 2);
    // Bound: stock 2 + the 3 bottles of this exit.
    const QString answer = exitForm(
        wine,
        [](QWidget* form) {
            // The edited exit opens with its own quantity.
            EXPECT_EQ(form->findChild<QLineEdit*>(QStringLiteral("Ed_SortieQte"))->text(), QStringLiteral("3"));
            // 6 exceeds the bound 2 + 3 = 5, so it is refused and the form stays open. 5 is then
            // accepted, leaving 5 - 5 = 0.
            setText(form, "Ed_SortieQte", QStringLiteral("6"));
            click(form, "BtnOK");
            EXPECT_TRUE(form->isVisible());
            setText(form, "Ed_SortieQte", QStringLiteral("5"));
            click(form, "BtnOK");
        },
        exit);
    EXPECT_EQ(answer, QStringLiteral("1"));
    EXPECT_EQ(takeMessages(), QStringList{QStringLiteral("QtyLessThanStock")});
    EXPECT_EQ(exitsOf(wine), 1);
    EXPECT_EQ(stockOf(wine), 0);
    // Editing an exit leaves the place count at 1.
    EXPECT_EQ(placesOf(wine), 1);
    EXPECT_EQ(takeOutsideCall(), QByteArray());
}

TEST_F(StockOutTest, AFailedExitWriteStopsTheSequenceAndKeepsTheFormOpen)
{
    const int wine = addWine(QStringLiteral("Mas Pellier"), 4);
    addPlaces(wine, 1);
    // Only an exit insert whose comment is 'fail' is made to fail. Any other insert goes through.
    injectFault("SORTIES", "INSERT", "NEW.SOR_COMMENTAIRE = 'fail'");
    QStringList afterFailure;
    const QString answer = exitForm(wine, [&](QWidget* form) {
        // A friend row with a name not yet known is added first. The checks below then show that
        // neither the friend nor its link survives the failed write.
        addFriendRow(form, QStringLiteral("Nouvel ami"));
        setText(form, "Ed_Sort_commentaire", QStringLiteral("fail"));
        click(form, "BtnOK");
        EXPECT_TRUE(form->isVisible());
        // Taken while the form is still open, so only the failure's message is in the list.
        afterFailure = takeMessages();
        click(form, "BtnCancel");
    });
    EXPECT_EQ(answer, QStringLiteral("0"));
    ASSERT_EQ(afterFailure.size(), 1);
    EXPECT_TRUE(afterFailure.first().contains(QLatin1String("injected fault"))) << afterFailure.first().toStdString();
    EXPECT_EQ(exitsOf(wine), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM VINS_AMIS")), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM AMIS WHERE AMIS_PRENOMNOM = 'Nouvel ami'")), 0);
    EXPECT_EQ(placesOf(wine), 1);
    // Stock, places and friends are exactly as before the failed OK.
    EXPECT_EQ(stockOf(wine), 4);

    // The same form writes once the fault is gone.
    EXPECT_EQ(exitForm(wine,
                       [](QWidget* form) {
                           setText(form, "Ed_Sort_commentaire", QStringLiteral("fail"));
                           click(form, "BtnOK");
                           EXPECT_TRUE(form->isVisible());
                           setText(form, "Ed_Sort_commentaire", QStringLiteral("ok"));
                           click(form, "BtnOK");
                       }),
              QStringLiteral("1"));
    EXPECT_EQ(exitsOf(wine), 1);
    // Unlike an edit, a new exit removes the wine's one place.
    EXPECT_EQ(placesOf(wine), 0);
}

TEST_F(StockOutTest, FriendsAreResolvedByNameAndANewNameIsCreatedOnce)
{
    const int wine = addWine(QStringLiteral("Château Lunel"), 6);
    addFriend(QStringLiteral("Anne Morel"));
    // Count of friends before the exit. Anne already exists, and only one new name may be added.
    const int before = scalar(QStringLiteral("SELECT COUNT(*) FROM AMIS"));
    const QString answer = exitForm(wine, [](QWidget* form) {
        click(form, "BtnNouveau");
        QComboBox* combo = openNameEditor(form);
        ASSERT_NE(combo, nullptr);
        // Item 0 is an empty choice, and the known friends follow it.
        EXPECT_EQ(combo->itemText(0), QString());
        EXPECT_EQ(combo->itemText(1), QStringLiteral("Anne Morel"));
        combo->setCurrentIndex(1);
        click(form, "BtnFriendPost");
        // The same name twice, once padded with spaces, creates a single friend: the count rises
        // by one and both rows name "Paul O'Neil".
        addFriendRow(form, QStringLiteral("  Paul O'Neil  "));
        addFriendRow(form, QStringLiteral("Paul O'Neil"));
        // A row with no name is still written, with no friend (NULL).
        addFriendRow(form, QString());
        auto* grid = form->findChild<QTableView*>(QStringLiteral("GridDrinkWith"));
        // Row 1, column 1 is the comment of the first Paul row.
        grid->model()->setData(grid->model()->index(1, 1), QStringLiteral("a apporté le fromage"));
        click(form, "BtnOK");
    });
    EXPECT_EQ(answer, QStringLiteral("1"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM AMIS")), before + 1);
    EXPECT_EQ(friendRows(lastExit()), QStringLiteral("Anne Morel|%1|NULL\n"
                                                     "Paul O'Neil|%1|a apporté le fromage\n"
                                                     "Paul O'Neil|%1|NULL\n"
                                                     "NULL|%1|NULL")
                                          .arg(wine)
                                          .toStdString());
}

TEST_F(StockOutTest, RemovingAFriendFromAStoredExitDeletesItsRow)
{
    const int wine = addWine(QStringLiteral("Château Lunel"), 6);
    const int exit = addExit(wine, 1);
    const int anne = addFriend(QStringLiteral("Anne"));
    const int paul = addFriend(QStringLiteral("Paul"));
    // The two friend links are inserted directly, with keys drawn from the "VINS_AMIS" counter.
    for (int friendKey : {anne, paul})
        ASSERT_TRUE(DM_Objet->ExecSql(
            QStringLiteral("INSERT INTO VINS_AMIS (VAM_IDX, VAM_CODE_VIN, VAM_SORTIE_IDX, "
                           "VAM_CODE_AMI) VALUES (?, ?, ?, ?)"),
            {DM_Objet->NextCounterValue(QStringLiteral("VINS_AMIS")).value(), wine, exit, friendKey}));
    // Answers "yes" to the deletion question, which is recorded as "DeleteFriend".
    setenv("CORKHAVEN_MSGBOX_ANSWER", "yes", 1);
    const QString answer = exitForm(
        wine,
        [](QWidget* form) {
            auto* grid = form->findChild<QTableView*>(QStringLiteral("GridDrinkWith"));
            ASSERT_EQ(grid->model()->rowCount(), 2);
            // Selects row 0, Anne's link, which was inserted first. Only Paul's link must remain
            // in the database.
            grid->setCurrentIndex(grid->model()->index(0, 0));
            click(form, "BtnDelete");
            EXPECT_EQ(grid->model()->rowCount(), 1);
            click(form, "BtnOK");
        },
        exit);
    EXPECT_EQ(answer, QStringLiteral("1"));
    EXPECT_EQ(takeMessages(), QStringList{QStringLiteral("DeleteFriend")});
    EXPECT_EQ(friendRows(exit), QStringLiteral("Paul|%1|NULL").arg(wine).toStdString());
}

TEST_F(StockOutTest, WhenTheCallerHandlesThePlaceTheQuantityIsFixedAndNoPlaceIsTouched)
{
    const int wine = addWine(QStringLiteral("Clos des Aubes"), 5);
    addPlaces(wine, 1);
    const QString answer = run(
        "stockout.dll", {QStringLiteral("_CLE=%1").arg(wine), QStringLiteral("_EMPLACEMENT= 1 ")}, [](QWidget* form) {
            EXPECT_FALSE(form->findChild<QLineEdit*>(QStringLiteral("Ed_SortieQte"))->isEnabled());
            click(form, "BtnOK");
        });
    EXPECT_EQ(answer, QStringLiteral("1"));
    EXPECT_EQ(stockOf(wine), 4);
    EXPECT_EQ(placesOf(wine), 1);
    EXPECT_EQ(takeMessages(), QStringList());
    EXPECT_EQ(takeOutsideCall(), QByteArray());
}
