// Qt's own texts follow the language in use: installed for the program's
// life, held for a plug-in call, an English call inside a French program
// included, and given back when the call ends.
#include "QtTranslations.h"

#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

using cave::ui::QtTranslations;

namespace {

QString yes()
{
    QMessageBox box;
    return box.addButton(QMessageBox::Yes)->text().remove(QLatin1Char('&'));
}

} // namespace

TEST(QtTranslations, LanguageCodesOfTheLanguageFiles)
{
    EXPECT_EQ(cave::ui::qtLanguageOf(QStringLiteral("FR")), QStringLiteral("fr"));
    EXPECT_EQ(cave::ui::qtLanguageOf(QStringLiteral(" de ")), QStringLiteral("de"));
    EXPECT_EQ(cave::ui::qtLanguageOf(QStringLiteral("EN")), QString());
    EXPECT_EQ(cave::ui::qtLanguageOf(QString()), QString());
}

TEST(QtTranslations, CallsSpeakTheirLanguageAndGiveTheProgramsBack)
{
    ASSERT_EQ(yes(), QStringLiteral("Yes"));
    {
        const QtTranslations french(QStringLiteral("FR"));
        EXPECT_EQ(yes(), QStringLiteral("Oui")) << "Debian package qt6-translations-l10n missing?";
    }
    EXPECT_EQ(yes(), QStringLiteral("Yes")) << "the call's translations go with it";

    cave::ui::useQtTranslations(QStringLiteral("FR")); // the program speaks French from now on
    EXPECT_EQ(yes(), QStringLiteral("Oui"));
    {
        const QtTranslations same(QStringLiteral("FR"));
        EXPECT_EQ(yes(), QStringLiteral("Oui"));
        {
            const QtTranslations english(QStringLiteral("EN"));
            EXPECT_EQ(yes(), QStringLiteral("Yes"));
        }
        EXPECT_EQ(yes(), QStringLiteral("Oui"));
    }
    EXPECT_EQ(yes(), QStringLiteral("Oui"));
    {
        const QtTranslations unknown(QStringLiteral("XX")); // Qt has no such language: left as it is
        EXPECT_EQ(yes(), QStringLiteral("Oui"));
    }
}
