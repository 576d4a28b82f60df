// The wine record's data module on a real cellar: a wine saved with every
// kind of child and read back, the rules of a save, the stored procedures.
#include "WinesheetFixture.h"

#include "DM_Winesheet.h"
#include "ParseNumber.h"
#include "WineRules.h"

#include <QDate>
#include <QFile>

namespace cave::winesheet::test {
namespace {

// Each test builds its own TDM_Winesheet on the fixture's data module. m_writes counts onWritten
// callbacks, so a test can check that a save reached the database.
class WineData : public WinesheetFixture {
  protected:
    void SetUp() override
    {
        WinesheetFixture::SetUp();
        m_sheet = std::make_unique<TDM_Winesheet>(*m_dm);
        m_sheet->onWritten = [this] { ++m_writes; };
    }
    void TearDown() override
    {
        // The module is built on *m_dm, so it is released before the base class tears the sandbox
        // down.
        m_sheet.reset();
        WinesheetFixture::TearDown();
    }

    // Loads a wine with its children, as the sheet does.
    void load(int key)
    {
        m_sheet->LoadWine(key);
        m_sheet->LoadPurchases(key);
        m_sheet->LoadExits(key);
        m_sheet->LoadVarieties(key);
        m_sheet->LoadMedals(key);
        m_sheet->BuildScores(key);
    }
    void editWine(const char* field, const QVariant& value)
    {
        // Putting the wine record in edit and marking md_action_record "U" readies it for a later
        // MD_F_Vin.post(). After a successful save the mark reads "N" again.
        MemData& w = m_sheet->MD_F_Vin;
        ASSERT_TRUE(w.edit());
        w.setValue(QStringLiteral("md_action_record"), QStringLiteral("U"));
        w.setValue(QLatin1String(field), value);
    }
    void addVariety(int grape, const QVariant& percent)
    {
        MemData& v = m_sheet->MD_F_Cepages;
        v.append();
        v.setValue(QStringLiteral("VCE_CODE_CEPAGE"), grape);
        v.setValue(QStringLiteral("VCE_POURCENTAGE"), percent);
        // The post() result is not checked. A row with an empty percentage is not saved: the save
        // test adds two varieties to wine 1's three and finds 4 rows.
        v.post();
    }
    void score(int scale, const QString& note)
    {
        MemData& s = m_sheet->MD_EditNotes;
        // Score rows are found by scale index NOT_IDX. An ASSERT here leaves only this helper, not
        // the calling test.
        ASSERT_TRUE(s.locate({QStringLiteral("NOT_IDX")}, {scale}));
        s.edit();
        s.setValue(QStringLiteral("VNOT_NOTE"), note);
        ASSERT_TRUE(s.post());
    }

    std::unique_ptr<TDM_Winesheet> m_sheet;
    int m_writes = 0;
};

// Wine 1 of the starter cellar has 2 purchases, 2 exits, 2 MD_Vins_Amis rows, 3 varieties and a
// score of 93 on scale 2. The record also carries the extra md_action_record field.
TEST_F(WineData, LoadsTheWineWithEveryKindOfChild)
{
    load(1);
    EXPECT_EQ(m_sheet->MD_F_Vin.asString(QStringLiteral("VIN_DOMAINE_CHATEAU")),
              QStringLiteral("Château Laroque-Brunet"));
    EXPECT_EQ(m_sheet->MD_F_Entrees.recordCount(), 2);
    EXPECT_EQ(m_sheet->MD_F_Sorties.recordCount(), 2);
    EXPECT_EQ(m_sheet->MD_Vins_Amis.recordCount(), 2);
    EXPECT_EQ(m_sheet->MD_F_Cepages.recordCount(), 3);
    ASSERT_TRUE(m_sheet->MD_EditNotes.locate({QStringLiteral("NOT_IDX")}, {2}));
    EXPECT_EQ(m_sheet->MD_EditNotes.asString(QStringLiteral("VNOT_NOTE")), QStringLiteral("93"));
    EXPECT_TRUE(m_sheet->MD_F_Vin.hasField(QStringLiteral("md_action_record")));
}

TEST_F(WineData, WineAndChildrenAreSavedTogetherAndReadBack)
{
    load(1);
    // Double quotes and an apostrophe in the name must come back unchanged from the database.
    editWine("VIN_DOMAINE_CHATEAU", QStringLiteral("Château Laroque-Brunet \"Réserve\" l'été"));
    // A decimal comma and a percentage left empty (that row is not posted).
    addVariety(5, *parseNumber(QStringLiteral("12,5"), QLocale(QLocale::French)));
    addVariety(6, QVariant());
    MemData& m = m_sheet->MD_F_Vins_Medailles;
    m.append();
    // Only the medal code is set, so its year and place are stored as NULL.
    m.setValue(QStringLiteral("VME_CODE_MEDAILLE"), 1);
    ASSERT_TRUE(m.post());
    // Scales 1 and 3 are filled in while scale 2 keeps its loaded 93. That gives the three rows
    // 1|18, 2|93 and 3|4.
    score(1, QStringLiteral("18"));
    score(3, QStringLiteral("4"));
    // One post of the wine saves the varieties, medal and scores with it. On failure the recorded
    // boxes are printed.
    ASSERT_TRUE(m_sheet->MD_F_Vin.post()) << boxes().join(QLatin1Char('\n')).toStdString();

    EXPECT_EQ(rows(QStringLiteral("SELECT VIN_DOMAINE_CHATEAU FROM VINS WHERE VIN_IDX = 1")),
              "Château Laroque-Brunet \"Réserve\" l'été");
    EXPECT_EQ(rows(QStringLiteral("SELECT VCE_POURCENTAGE FROM VINS_CEPAGES WHERE VCE_CODE_VIN = 1 "
                                  "AND VCE_CODE_CEPAGE = 5")),
              "12.5");
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM VINS_CEPAGES WHERE VCE_CODE_VIN = 1")).toInt(), 4);
    EXPECT_EQ(rows(QStringLiteral("SELECT VME_CODE_MEDAILLE, VME_ANNEE_MEDAILLE, VME_CODE_LIEU_MEDAILLE FROM "
                                  "VINS_MEDAILLES WHERE VME_CODE_VIN = 1")),
              "1|NULL|NULL");
    EXPECT_EQ(rows(QStringLiteral("SELECT VNOT_CODE_NOTE, VNOT_NOTE FROM VINS_NOTES WHERE VNOT_CODE_VIN = 1 "
                                  "ORDER BY VNOT_CODE_NOTE")),
              "1|18\n2|93\n3|4");
    EXPECT_EQ(m_sheet->MD_F_Vin.asString(QStringLiteral("md_action_record")), QStringLiteral("N"));
    EXPECT_GT(m_writes, 0);

    // A second module reads the same wine back.
    TDM_Winesheet again(*m_dm);
    again.LoadVarieties(1);
    again.LoadMedals(1);
    again.BuildScores(1);
    EXPECT_EQ(again.MD_F_Cepages.recordCount(), 4);
    EXPECT_EQ(again.MD_F_Vins_Medailles.recordCount(), 1);
    ASSERT_TRUE(again.MD_EditNotes.locate({QStringLiteral("NOT_IDX")}, {3}));
    EXPECT_EQ(again.MD_EditNotes.asString(QStringLiteral("VNOT_NOTE")), QStringLiteral("4"));
}

// Each save edits VIN_CUVEE first, so MD_F_Vin is in edit state before the post. A cleared score
// leaves no row, typing 91 stores it, and typing 92 replaces it.
TEST_F(WineData, ScoreClearedThenTypedAgainIsStored)
{
    load(1);
    const auto save = [&](const QString& note) {
        editWine("VIN_CUVEE", QStringLiteral("x"));
        score(2, note);
        ASSERT_TRUE(m_sheet->MD_F_Vin.post());
    };
    save(QString());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM VINS_NOTES WHERE VNOT_CODE_VIN = 1 AND VNOT_CODE_NOTE = 2")),
              QVariant(0));
    save(QStringLiteral("91"));
    EXPECT_EQ(rows(QStringLiteral("SELECT VNOT_NOTE FROM VINS_NOTES WHERE VNOT_CODE_VIN = 1 AND VNOT_CODE_NOTE = 2")),
              "91");
    save(QStringLiteral("92"));
    EXPECT_EQ(rows(QStringLiteral("SELECT VNOT_NOTE FROM VINS_NOTES WHERE VNOT_CODE_VIN = 1 AND VNOT_CODE_NOTE = 2")),
              "92");
}

TEST_F(WineData, AFailedChildStatementLeavesTheOldWineWhole)
{
    load(1);
    const std::string before = rows(QStringLiteral("SELECT VCE_CODE_CEPAGE, VCE_POURCENTAGE FROM VINS_CEPAGES "
                                                   "WHERE VCE_CODE_VIN = 1 ORDER BY VCE_IDX"));
    // A percentage the database refuses: the variety insert fails.
    ASSERT_TRUE(exec(
        QStringLiteral("ALTER TABLE VINS_CEPAGES ADD CONSTRAINT CHK_TEST_PERCENT CHECK (VCE_POURCENTAGE <= 100)")));
    editWine("VIN_DOMAINE_CHATEAU", QStringLiteral("Renamed"));
    addVariety(5, 150);
    EXPECT_FALSE(m_sheet->MD_F_Vin.post());
    // The wine stays in Edit after the refused post, so the user's changes are not lost.
    EXPECT_EQ(m_sheet->MD_F_Vin.state(), memdata::DataSetState::Edit) << "the sheet goes on editing";
    EXPECT_EQ(rows(QStringLiteral("SELECT VIN_DOMAINE_CHATEAU FROM VINS WHERE VIN_IDX = 1")), "Château Laroque-Brunet");
    EXPECT_EQ(rows(QStringLiteral("SELECT VCE_CODE_CEPAGE, VCE_POURCENTAGE FROM VINS_CEPAGES WHERE VCE_CODE_VIN = 1 "
                                  "ORDER BY VCE_IDX")),
              before);
    EXPECT_EQ(boxes().size(), 1) << "the engine's message is shown once";
}

TEST_F(WineData, ChecksRefuseThePostAndTellWhy)
{
    const struct {
        const char* name;
        const char* field;
        QVariant value;
        const char* key;
    } cases[] = {
        {"blank winery name", "VIN_DOMAINE_CHATEAU", QStringLiteral("  "), "FNWineryNameRequired"},
        {"separator in the cuvée", "VIN_CUVEE", QStringLiteral("a;b"), "SeparatorPVNotAllowed"},
    };
    // Each case reloads wine 1 and deletes the box file, so only this case's box is counted. The
    // box must begin with the case's message key.
    for (const auto& c : cases) {
        load(1);
        QFile::remove(m_boxFile);
        editWine(c.field, c.value);
        EXPECT_FALSE(m_sheet->MD_F_Vin.post()) << c.name;
        ASSERT_EQ(boxes().size(), 1) << c.name;
        EXPECT_TRUE(boxes().first().startsWith(QLatin1String(c.key))) << c.name;
        // Cancelling leaves edit state before the next case loads the wine again.
        m_sheet->MD_F_Vin.cancel();
    }
}

TEST_F(WineData, NewWineWithItsFirstPurchase)
{
    // Key -1 loads empty sets, so the wine can be appended and marked "I". AppendFirstPurchase
    // then adds the purchase row that gets ENT_QTE 4.
    m_sheet->LoadWine(-1);
    m_sheet->LoadPurchases(-1);
    MemData& w = m_sheet->MD_F_Vin;
    w.append();
    w.setValue(QStringLiteral("md_action_record"), QStringLiteral("I"));
    w.setValue(QStringLiteral("VIN_DOMAINE_CHATEAU"), QStringLiteral("Nouveau"));
    w.setValue(QStringLiteral("VIN_VALEUR_ACTUELLE"), 30);
    m_sheet->AppendFirstPurchase();
    m_sheet->MD_F_Entrees.setValue(QStringLiteral("ENT_QTE"), 4);
    // The counter is read before the post, which takes the next value. For example, a counter of
    // 25 gives the new wine key 26.
    const int expectedKey =
        scalar(QStringLiteral("SELECT CPT_VALEUR FROM P_COMPTEUR WHERE CPT_NOM = 'CAVE'")).toInt() + 1;
    ASSERT_TRUE(w.post()) << boxes().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(m_sheet->wineKey(), expectedKey);
    const QString key = QString::number(expectedKey);
    // VIN_VALEUR_MOYENNE was never set yet is stored as 0, beside the given current value of 30.
    EXPECT_EQ(rows(QStringLiteral("SELECT VIN_DOMAINE_CHATEAU, VIN_VALEUR_MOYENNE, VIN_VALEUR_ACTUELLE FROM VINS "
                                  "WHERE VIN_IDX = ") +
                   key),
              "Nouveau|0|30");
    EXPECT_EQ(rows(QStringLiteral("SELECT ENT_QTE FROM ENTREES WHERE ENT_CODE_VIN = ") + key), "4");
    EXPECT_EQ(m_sheet->MD_F_Entrees.state(), memdata::DataSetState::Browse);
    // The new wine's stock comes only from its one purchase of 4.
    const auto stock = m_sheet->CalculateStock(expectedKey);
    ASSERT_TRUE(stock.has_value());
    EXPECT_EQ(stock->quantity, 4);
}

TEST_F(WineData, StoredProceduresDeleteAndCount)
{
    load(1);
    // Deleting the current exit leaves 1 of wine 1's 2 exits. After the current purchase is also
    // deleted, 6 entered and 1 taken out remain.
    ASSERT_TRUE(m_sheet->DeleteExit(m_sheet->MD_F_Sorties.value(QStringLiteral("SOR_IDX")).toInt()).ok());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM SORTIES WHERE SOR_CODE_VIN = 1")).toInt(), 1);
    ASSERT_TRUE(m_sheet->DeletePurchase(m_sheet->MD_F_Entrees.value(QStringLiteral("ENT_IDX")).toInt()).ok());
    const auto stock = m_sheet->CalculateStock(1);
    ASSERT_TRUE(stock.has_value());
    EXPECT_EQ(stock->entered, 6);
    EXPECT_EQ(stock->takenOut, 1);
    // For a key that does not exist the procedure's result is not a success.
    EXPECT_FALSE(m_sheet->DeleteExit(999999).ok()) << "RETOUR other than 1";
    ASSERT_TRUE(m_sheet->DeleteWine());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM VINS WHERE VIN_IDX = 1")).toInt(), 0);
}

// The width is 20 per step of the largest NOT_MAXI among picture scales, so 5 gives 100 and 7
// gives 140. Once the type 3 scales become type 1, none is left and the width falls back to 100.
TEST_F(WineData, PictureScoresAreAsWideAsTheLongestPictureScaleElseAHundred)
{
    EXPECT_EQ(m_sheet->ScorePictureWidth(), 100) << "five stars";
    ASSERT_TRUE(exec(QStringLiteral("UPDATE L_NOTES SET NOT_MAXI = 7 WHERE NOT_IDX = 6"))); // offered or not
    EXPECT_EQ(m_sheet->ScorePictureWidth(), 140);
    ASSERT_TRUE(exec(QStringLiteral("UPDATE L_NOTES SET NOT_TYPE_NOTE = 1 WHERE NOT_TYPE_NOTE = 3")));
    EXPECT_EQ(m_sheet->ScorePictureWidth(), 100);
}

TEST_F(WineData, ChartStarsOnlyWhenTheyWereNeverSet)
{
    const struct {
        const char* name;
        StarsInput in;
        bool expected;
    } cases[] = {
        {"all known", {QVariant(), 3, 1, 2005, true}, true},
        {"set by hand", {QStringLiteral("O"), 3, 1, 2005, true}, false},
        {"computable mark", {QStringLiteral("N"), 3, 1, 2005, true}, true},
        {"type 0", {QVariant(), 3, 0, 2005, true}, false},
        {"no region", {QVariant(), QVariant(), 1, 2005, true}, false},
        {"no vintage", {QVariant(), 3, 1, QVariant(), true}, false},
        {"setting off", {QVariant(), 3, 1, 2005, false}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qualifiesForChartStars(c.in), c.expected) << c.name;

    // 1983: no chart score, yet the stars count as computed.
    ASSERT_TRUE(exec(QStringLiteral("UPDATE VINS SET VIN_MAJ_ETOILES = NULL WHERE VIN_IDX = 2"))); // never set
    m_sheet->automaticStars = true;
    load(2);
    editWine("VIN_MILLESIME", 1983);
    ASSERT_TRUE(m_sheet->MD_F_Vin.post());
    EXPECT_EQ(rows(QStringLiteral("SELECT VIN_NOTE_ETOILES, VIN_MAJ_ETOILES FROM VINS WHERE VIN_IDX = 2")), "0|O");
}

TEST_F(WineData, DuplicateStartsANewVintageWithAFirstPurchase)
{
    load(1);
    // The copy starts in Insert with no key and no vintage, marked "I". Posting it with 2020 makes
    // a new wine with the same name, no varieties and one purchase, while wine 1 keeps its 3
    // varieties.
    ASSERT_TRUE(m_sheet->DuplicateWine());
    MemData& w = m_sheet->MD_F_Vin;
    EXPECT_EQ(w.state(), memdata::DataSetState::Insert);
    EXPECT_TRUE(w.isNull(QStringLiteral("VIN_IDX")));
    EXPECT_TRUE(w.isNull(QStringLiteral("VIN_MILLESIME")));
    EXPECT_EQ(w.asString(QStringLiteral("md_action_record")), QStringLiteral("I"));
    w.setValue(QStringLiteral("VIN_MILLESIME"), 2020);
    ASSERT_TRUE(w.post()) << boxes().join(QLatin1Char('\n')).toStdString();
    const QString key = QString::number(m_sheet->wineKey());
    EXPECT_EQ(rows(QStringLiteral("SELECT VIN_DOMAINE_CHATEAU, VIN_MILLESIME FROM VINS WHERE VIN_IDX = ") + key),
              "Château Laroque-Brunet|2020");
    EXPECT_EQ(m_sheet->MD_F_Cepages.recordCount(), 0) << "a new vintage starts without varieties";
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM VINS_CEPAGES WHERE VCE_CODE_VIN = 1")).toInt(), 3)
        << "the original keeps its varieties";
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ENTREES WHERE ENT_CODE_VIN = ") + key).toInt(), 1);
}

} // namespace
} // namespace cave::winesheet::test
