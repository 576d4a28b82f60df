// The wines to drink and the address list from the sample cellar.
#include "ReportLibraryTest.h"

#include <QDate>
#include <QJsonArray>
#include <QRegularExpression>

namespace {

class ListReports : public cave::test::ReportLibraryTest {};

TEST_F(ListReports, DrinkNowTitleAndPictogramFollowTheConditionAndTheYear)
{
    const QString y = QString::number(QDate::currentDate().year());
    // Wine 1's window ends this year, wine 2's ends in five years, and wine 3 reached its peak
    // last year.
    exec({"UPDATE VINS SET VIN_BOIRE_DEBUT = " + y + ", VIN_BOIRE_FIN = " + y + ", VIN_QTE = 2 WHERE VIN_IDX = 1",
          "UPDATE VINS SET VIN_BOIRE_DEBUT = " + y + ", VIN_BOIRE_FIN = " + y + " + 5, VIN_QTE = 2 WHERE VIN_IDX = 2",
          "UPDATE VINS SET VIN_APOGEE_DEBUT = " + y + " - 1 WHERE VIN_IDX = 3"});
    struct Case {
        QString where;
        const char* language;
        QString title;
    };
    // Each case pairs a condition with the title it should select: the drink window with the year,
    // the APOGEE title without a year, and the default window with the year.
    const Case cases[] = {
        {"WHERE " + y + " >= VIN_BOIRE_DEBUT", "EN", "Wines to drink in " + y},
        {"WHERE " + y + " >= VIN_APOGEE_DEBUT", "FR", "Vins à leur apogée"},
        {"", "FR", "Vins à boire en " + y},
    };
    int n = 0;
    for (const Case& c : cases) {
        auto call = callOf("rep_drinknow", c.language);
        call.where = c.where;
        ASSERT_TRUE(run(call)) << boxes().join("\n").toStdString();
        ++n;
        EXPECT_EQ(itemTexts("rep_drinknow", "qlLabelTitle", n).value(0), c.title);
        EXPECT_TRUE(pdfText("rep_drinknow", n).contains(c.title));
    }
    // Wine 1 ends its window this year: the pictogram prints on its row only.
    const QStringList wineries = itemTexts("rep_drinknow", "TxtEnd", 1);
    // All row checks read the first output, the English run.
    EXPECT_TRUE(itemTexts("rep_drinknow", "TxtRecordCount", 1).value(0).startsWith("Wines listed: "));
    EXPECT_GE(itemTexts("rep_drinknow", "qlImage2", 1).size(), 1);
    // Wine 2 is listed without the pictogram, so fewer pictograms than rows print.
    EXPECT_LT(itemTexts("rep_drinknow", "qlImage2", 1).size(), wineries.size());
}

TEST_F(ListReports, AddressListShowsEveryAddressWithItsCaptions)
{
    // The first name in alphabetical order is expected in the English output.
    const QString name = scalar("SELECT FIRST 1 ADR_NOM FROM ADRESSES ORDER BY ADR_NOM").toString();
    for (const char* language : {"EN", "FR"}) {
        ASSERT_TRUE(run(callOf("rep_contacts", language))) << boxes().join("\n").toStdString();
    }
    // Every address prints exactly one TxtName item.
    EXPECT_EQ(itemTexts("rep_contacts", "TxtName").size(), scalar("SELECT COUNT(*) FROM V_ADRESSES").toInt());
    const QString en = pdfText("rep_contacts", 1);
    const QString fr = pdfText("rep_contacts", 2);
    // The name's bytes must outlive the loop over the list that points into them.
    const QByteArray nameText = name.toUtf8();
    for (const char* caption : {"Address list", "Phone", "Web site", nameText.constData()})
        EXPECT_TRUE(en.contains(QString::fromUtf8(caption))) << caption;
    for (const char* caption : {"Carnet d'adresses", "Téléphone", "Portable"})
        EXPECT_TRUE(fr.contains(QString::fromUtf8(caption))) << caption;
}

// E-mails of 45 to 60 characters, long web addresses, names and companies
// print whole at their designed size, wrapped inside their column, and each
// value sits under its own heading.
TEST_F(ListReports, AddressListPrintsLongAddressesWholeUnderTheirHeadings)
{
    // MOD(ADR_IDX, 6) spreads the six mails over the addresses, e.g. ADR_IDX 7 gives 1 and so the
    // second mail. Web address, name and company are the same for every row.
    const QStringList mails = {
        "service.client.commandes@etablissements-vinicoles.fr",     // 52
        "jean-baptiste.de-la-fontaine-martel@vignobles-du-sud.com", // 56
        "maximilien.wagemann@domaine-des-grandes-murailles.fr",     // 52
        "contact.export.international@chateau-hautmont.fr",         // 48
        "reservations.caveau.degustation@maison-vallee-loire.org",  // 56
        "info.clients-particuliers@grande-cave-bordelaise.fr",      // 51
    };
    const QString web = "https://www.domaine-des-grandes-murailles-mommessin.fr/boutique";
    const QString name = "Delacroix-Montmorency de Saint-Exupéry";
    const QString company = "Wagemann Mommessin & Fils Négociants Éleveurs SA";
    QStringList cases;
    for (int i = 0; i < mails.size(); ++i)
        cases << QString("WHEN %1 THEN '%2'").arg(i).arg(mails[i]);
    exec({"UPDATE ADRESSES SET ADR_MAIL = CASE MOD(ADR_IDX, 6) " + cases.join(' ') + " END, ADR_WWW = '" + web +
          "', ADR_NOM = '" + name + "', ADR_SOCIETE = '" + company + "'"});
    const int count = scalar("SELECT COUNT(*) FROM V_ADRESSES").toInt();
    // At least three addresses are needed so that the checks cover more than one row.
    ASSERT_GE(count, 3);
    for (const char* language : {"EN", "FR"})
        ASSERT_TRUE(run(callOf("rep_contacts", language))) << boxes().join("\n").toStdString();

    // The same checks run on the English output (1) and the French output (2).
    for (int n : {1, 2}) {
        SCOPED_TRACE(n);
        // The left and right edges of each heading's column: from its heading to the next one.
        QMap<QString, std::pair<double, double>> columns;
        QMap<QString, QList<QJsonObject>> printed;
        for (const QJsonValue& page : pageModel("rep_contacts", n).value("pages").toArray()) {
            for (const QJsonValue& v : page.toObject().value("elements").toArray()) {
                const QJsonObject e = v.toObject();
                printed[e.value("name").toString()] << e;
            }
        }
        // A column runs from its heading's x to the next heading's x. The last heading,
        // HeaderInternet, ends at its own width.
        const QStringList headings = {"Contact", "Address", "Phone", "Mail", "HeaderInternet"};
        for (int h = 0; h < headings.size(); ++h) {
            ASSERT_FALSE(printed.value(headings[h]).isEmpty()) << headings[h].toStdString();
            const double left = printed.value(headings[h]).first().value("x").toDouble();
            const double right = h + 1 < headings.size()
                                     ? printed.value(headings[h + 1]).first().value("x").toDouble()
                                     : left + printed.value(headings[h]).first().value("w").toDouble();
            columns[headings[h]] = {left, right};
        }
        const struct {
            const char* item;
            const char* heading;
        } under[] = {{"TxtMail", "Mail"},       {"TxtWeb", "HeaderInternet"}, {"TxtName", "Contact"},
                     {"TxtCompany", "Contact"}, {"TxtPhone", "Phone"},        {"TxtAddress1", "Address"}};
        // Each item must print once per address, lie within its heading's column allowing a 0.01
        // tolerance, and keep a font size of at least 7.5.
        for (const auto& u : under) {
            const QList<QJsonObject> elements = printed.value(u.item);
            ASSERT_EQ(elements.size(), count) << u.item;
            const auto [left, right] = columns.value(u.heading);
            for (const QJsonObject& e : elements) {
                const double x = e.value("x").toDouble();
                EXPECT_GE(x, left - 0.01) << u.item;
                EXPECT_LE(x + e.value("w").toDouble(), right + 0.01) << u.item;
                EXPECT_GE(e.value("font").toObject().value("size").toDouble(), 7.5) << u.item << " keeps its size";
            }
        }
        // Whole: the lines of each value put back together give the value.
        const auto bare = [](QString text) { return text.remove(QRegularExpression("\\s")); };
        const auto whole = [&](const char* item) {
            QStringList texts;
            for (const QJsonObject& e : printed.value(item))
                texts << bare(e.value("text").toString());
            return texts;
        };
        // Whitespace is removed before comparing, so a value wrapped over several lines still
        // equals its source text.
        for (const QString& mail : whole("TxtMail"))
            EXPECT_TRUE(mails.contains(mail)) << mail.toStdString();
        // Every row holds the same web address, name and company, so count copies of each are
        // expected.
        EXPECT_EQ(whole("TxtWeb"), QStringList(count, web));
        EXPECT_EQ(whole("TxtName"), QStringList(count, bare(name)));
        EXPECT_EQ(whole("TxtCompany"), QStringList(count, bare(company)));
    }
    // Only the French output is checked for words printed outside their items.
    EXPECT_TRUE(wordsOutsideTheirItems("rep_contacts", 2).isEmpty())
        << wordsOutsideTheirItems("rep_contacts", 2).join("\n").toStdString();
}

TEST_F(ListReports, AddressListFailureAnswersFalseInsteadOfEscaping)
{
    // Dropping the view makes the address query fail.
    exec({"DROP VIEW V_ADRESSES"});
    // The failure must come back as false, produce no PDF and show a message.
    EXPECT_FALSE(run(callOf("rep_contacts")));
    EXPECT_EQ(pdfCount(), 0);
    EXPECT_FALSE(boxes().isEmpty());
}

} // namespace
