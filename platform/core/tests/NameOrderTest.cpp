// Names in the program language's order: letters with their accented
// forms, whatever their code points, in English and in French.
#include "NameOrder.h"
#include "NameOrderCases.h"
#include "ProgramLanguage.h"

#include <gtest/gtest.h>

#include <QScopeGuard>

namespace cave {
namespace {

const char* g_code = "EN";

TEST(NameOrder, NamesSortWithTheirAccentedLettersInBothLanguages)
{
    setLanguageCodeSource(+[] { return QString::fromLatin1(g_code); });
    const auto reset = qScopeGuard([] { setLanguageCodeSource(nullptr); });
    for (const char* code : {"EN", "FR"}) {
        SCOPED_TRACE(code);
        g_code = code;
        const QCollator collator = nameCollator();
        EXPECT_EQ(collator.locale().language(), languageOfCode(QLatin1String(code)));

        // Ranked: each stored name at its place in the language's order.
        const QStringList stored = test::namesAsStored();
        std::vector<QString> texts(stored.cbegin(), stored.cend());
        texts.push_back(stored.first()); // a repeated name shares its rank
        const std::vector<int> ranks = nameRanks(texts, collator);
        QStringList ranked(stored.size());
        for (int i = 0; i < stored.size(); ++i)
            ranked[ranks[size_t(i)]] = stored[i];
        EXPECT_EQ(ranked, test::namesInOrder());
        EXPECT_EQ(ranks.back(), ranks.front());

        // Pairs: accents and then case only break ties; texts the collation
        // holds equal still differ, so that only identical texts tie.
        const struct {
            const char* first;
            const char* second;
        } pairs[] = {
            {"Saint-Émilion", "Saint-Estèphe"},
            {"États-Unis", "Uruguay"},
            {"Écueil", "Zellenberg"},
            {"cote", "côte"},
            {"côte", "Côte"},
            {"Côte", "coteau"},
            {"Œuilly", "Oger"},
            {"Cote", "Côte"},
        };
        for (const auto& p : pairs) {
            const QString a = QString::fromUtf8(p.first), b = QString::fromUtf8(p.second);
            EXPECT_LT(compareNames(collator, a, b), 0) << p.first << " < " << p.second;
            EXPECT_GT(compareNames(collator, b, a), 0) << p.second << " > " << p.first;
        }
        const QString composed = QStringLiteral("Sancerre Éclat");
        const QString decomposed = QStringLiteral("Sancerre E\u0301clat");
        EXPECT_EQ(collator.compare(composed, decomposed), 0);
        EXPECT_NE(compareNames(collator, composed, decomposed), 0);
        EXPECT_EQ(compareNames(collator, composed, composed), 0);
    }
}

} // namespace
} // namespace cave
