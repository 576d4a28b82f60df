// The wines to drink and the address list from the sample cellar.
#include "ReportLibraryTest.h"

#include <QDate>

namespace {

class ListReports : public cave::test::ReportLibraryTest {};

TEST_F(ListReports, DrinkNowTitleAndPictogramFollowTheConditionAndTheYear)
{
    const QString y = QString::number(QDate::currentDate().year());
    exec({"UPDATE VINS SET VIN_BOIRE_DEBUT = " + y + ", VIN_BOIRE_FIN = " + y + ", VIN_QTE = 2 WHERE VIN_IDX = 1",
          "UPDATE VINS SET VIN_BOIRE_DEBUT = " + y + ", VIN_BOIRE_FIN = " + y + " + 5, VIN_QTE = 2 WHERE VIN_IDX = 2",
          "UPDATE VINS SET VIN_APOGEE_DEBUT = " + y + " - 1 WHERE VIN_IDX = 3"});
    struct Case {
        QString where;
        const char* language;
        QString title;
    };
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
    EXPECT_TRUE(itemTexts("rep_drinknow", "TxtRecordCount", 1).value(0).startsWith("Wines listed: "));
    EXPECT_GE(itemTexts("rep_drinknow", "qlImage2", 1).size(), 1);
    EXPECT_LT(itemTexts("rep_drinknow", "qlImage2", 1).size(), wineries.size());
}

TEST_F(ListReports, AddressListShowsEveryAddressWithItsCaptions)
{
    const QString name = scalar("SELECT FIRST 1 ADR_NOM FROM ADRESSES ORDER BY ADR_NOM").toString();
    for (const char* language : {"EN", "FR"}) {
        ASSERT_TRUE(run(callOf("rep_contacts", language))) << boxes().join("\n").toStdString();
    }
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

TEST_F(ListReports, AddressListFailureAnswersFalseInsteadOfEscaping)
{
    exec({"DROP VIEW V_ADRESSES"});
    EXPECT_FALSE(run(callOf("rep_contacts")));
    EXPECT_EQ(pdfCount(), 0);
    EXPECT_FALSE(boxes().isEmpty());
}

} // namespace
