// The language menu: one entry per language file, and switching the
// window's texts to the chosen language.
#include "MainWindowFixture.h"

#include "DataGrid.h"
#include "Globals.h"
#include "LanguageMenu.h"
#include "Settings.h"
#include "TestSupport.h"
#include "UserSteps.h"
#include "WineGridColumns.h"

#include <QAction>
#include <QMenu>

namespace cave::shell::test {
namespace {

// languageCodeOfCaption takes the text after the first '(' and drops the last character of the
// caption, so a nested parenthesis stays inside the code, and a caption with no '(' gives an empty
// code.
TEST(LanguageCaption, CodeIsTheTextAfterTheFirstParenthesis)
{
    EXPECT_EQ(languageCodeOfCaption(QStringLiteral("Français (FR)")), QStringLiteral("FR"));
    // Worked case: the first '(' is the one before "Schweiz", so the code runs from "Schweiz" up
    // to, but not including, the closing ')', which keeps the inner ") (" and gives "Schweiz)
    // (DE".
    EXPECT_EQ(languageCodeOfCaption(QStringLiteral("Deutsch (Schweiz) (DE)")), QStringLiteral("Schweiz) (DE"));
    EXPECT_TRUE(languageCodeOfCaption(QStringLiteral("English")).isEmpty());
}

using LanguageMenu = MainWindowFixture;

TEST_F(LanguageMenu, ListsTheShippedLanguagesAndSwitchesEveryText)
{
    // Both flag images are copied into the sandbox images folder before the window is built,
    // because the icon check below needs a non-null icon on each entry.
    for (const char* flag : {"flag_en.png", "flag_fr.png"})
        ASSERT_TRUE(cave::test::copyFile(cave::test::appFolder() + QStringLiteral("Images/") + QLatin1String(flag),
                                         imagesFolder() + QLatin1String(flag)));
    TF_Main& w = activatedWindow();
    QStringList captions;
    QString checked;
    // One pass over the menu collects every caption in menu order, remembers the single checked
    // entry and checks that each entry carries an icon.
    for (QAction* entry : w.languageMenu()->actions()) {
        captions << entry->text();
        if (entry->isChecked())
            checked = entry->text();
        EXPECT_FALSE(entry->icon().isNull()) << "flag of " << entry->text().toStdString();
    }
    // Exactly two entries, English first, then French.
    EXPECT_EQ(captions, (QStringList{QStringLiteral("English (EN)"), QStringLiteral("Français (FR)")}));
    EXPECT_EQ(checked, QStringLiteral("English (EN)"));
    EXPECT_EQ(w.actions().A_Nouveau->text(), QStringLiteral("New wine"));

    // The caption has no '(' and so gives an empty code, which changes no text.
    w.SelectLanguage(QStringLiteral("Français"));
    EXPECT_EQ(w.actions().A_Nouveau->text(), QStringLiteral("New wine")) << "a caption without '(' selects nothing";

    // A caption with a code stores that code as the language setting and retranslates the actions
    // and the grid's column captions.
    w.SelectLanguage(QStringLiteral("Français (FR)"));
    EXPECT_EQ(settings::GetLanguage(), QStringLiteral("FR"));
    EXPECT_EQ(w.actions().A_Nouveau->text(), QStringLiteral("Nouveau vin"));
    EXPECT_EQ(w.grid()->column(QStringLiteral("PAY_NOM")).caption, QStringLiteral("Pays"));
    // Every action has a text once the language is set.
    for (QAction* action : w.actions().all())
        EXPECT_FALSE(action->text().isEmpty()) << action->objectName().toStdString();
}

// The captions of the buttons of the box or dialog the user faces, without
// their shortcut marks, then it is closed by its last button (No, Cancel).
std::function<bool()> readButtons(QStringList& captions)
{
    // The lambda holds the caller's list by reference, so the list must outlive the step. It
    // returns false while no modal window with a button box is up, and true once it has read the
    // buttons and pressed one.
    return [&captions] {
        QWidget* window = QApplication::activeModalWidget();
        auto* box = window ? window->findChild<QDialogButtonBox*>() : nullptr;
        if (!box)
            return false;
        captions.clear();
        for (QAbstractButton* button : box->buttons())
            captions << button->text().remove(QLatin1Char('&'));
        // Sorting makes the comparison independent of the platform's button order. The press below
        // still takes the last button in the box's own order.
        captions.sort();
        cave::test::press(box->buttons().last());
        return true;
    };
}

// After the language is switched, the buttons of the program's own boxes and
// dialogs speak it, as the plug-ins' do.
TEST_F(LanguageMenu, TheButtonsOfEveryBoxSpeakTheLanguageChosen)
{
    // A sample wine, plus the parameter row that marks the demo range up to wine 1, together
    // enable the Delete sample wines command that the assert below requires.
    wine(1, QStringLiteral("Sample"), 6);
    exec({QStringLiteral("UPDATE p_param SET vin_demo_maxidx = 1")});
    TF_Main& w = activatedWindow();
    ASSERT_TRUE(w.actions().A_DeleteSamples->isEnabled());
    // The message-box hook variable is saved and cleared so that real boxes open and readButtons
    // can find them. It is put back after the loop.
    const QByteArray hook = qgetenv("CORKHAVEN_MSGBOX");
    qunsetenv("CORKHAVEN_MSGBOX"); // the boxes open
    const struct {
        const char* language;
        QStringList question;   // Delete the sample wines
        QStringList saveDialog; // Save layout
    } cases[] = {
        {"Français (FR)",
         {QStringLiteral("Non"), QStringLiteral("Oui")},
         {QStringLiteral("Annuler"), QStringLiteral("Enregistrer")}},
        {"English (EN)",
         {QStringLiteral("No"), QStringLiteral("Yes")},
         {QStringLiteral("Cancel"), QStringLiteral("Save")}},
    };
    // French comes before English, so the test switches away from the start-up language and then
    // back to it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        w.SelectLanguage(QString::fromUtf8(c.language));
        QStringList captions;
        // withUser runs the trigger while the step reads and closes the box that opens, so trigger
        // returns and captions holds that box's buttons.
        cave::test::withUser([&] { w.actions().A_DeleteSamples->trigger(); }, {readButtons(captions)});
        EXPECT_EQ(captions, c.question);
        // The same list is reused. readButtons clears it before filling it, so a stale caption
        // cannot carry over.
        cave::test::withUser([&] { w.actions().A_SaveGrid->trigger(); }, {readButtons(captions)});
        EXPECT_EQ(captions, c.saveDialog);
    }
    qputenv("CORKHAVEN_MSGBOX", hook);
}

} // namespace
} // namespace cave::shell::test

namespace cave::shell::test {
namespace {

using SkinMenu = MainWindowFixture;

// The theme menu is found by object name. Its first entry must be the no-skin action, and there
// must be at least one skin after it.
TEST_F(SkinMenu, ChoosingASkinOrNoneIsKept)
{
    TF_Main& w = window();
    QMenu* themes = w.findChild<QMenu*>(QStringLiteral("dxBtnTheme"));
    ASSERT_NE(themes, nullptr);
    QList<QAction*> entries = themes->actions();
    ASSERT_GE(entries.size(), 2) << "no skins in " << globals().applicationFolder.toStdString();
    EXPECT_EQ(entries.first(), w.actions().A_StyleNone);

    // Selecting a skin by its menu text stores it with the "MySkin_" prefix, so a skin named
    // "Blue" would be stored as "MySkin_Blue".
    w.SelectSkin(entries[1]->text());
    EXPECT_EQ(settings::GetSkinName(), QStringLiteral("MySkin_") + entries[1]->text());

    // Triggering the no-skin action stores the literal "NONE" instead of a skin name.
    w.actions().A_StyleNone->trigger();
    EXPECT_EQ(settings::GetSkinName(), QStringLiteral("NONE"));
}

} // namespace
} // namespace cave::shell::test
