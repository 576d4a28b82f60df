/*
 * Builds a separate program folder, data folder and record folder for each test. The built stock
 * libraries and language files are copied in, and one recorder plug-in is copied under the
 * cellar-places and contacts library names. It creates the database, points the globals, settings
 * and environment variables at these folders, and connects a data module through the DM_Objet
 * global. The add and count helpers use that module directly. run opens a form library under a
 * modal driver, while message boxes and recorder calls land in files that takeMessages and
 * takeOutsideCall read and delete. TearDown clears the global before destroying the module.
 */
#include "StockFixture.h"

#include "DbTestKit.h"
#include "Globals.h"
#include "PluginLaunch.h"
#include "Settings.h"
#include "TestSupport.h"

#include <QFile>

#include <cstdlib>

namespace cave::stocktest {

namespace {

// The recorder's variables, unset together in TearDown. The message-box ones are unset one by one.
const char* const kRecorderVariables[] = {"CORKHAVEN_TEST_RECORD", "CORKHAVEN_TEST_ANSWER"};

// ASSERT_TRUE returns from copyInto only, so SetUp goes on after a failed copy with the failure
// recorded.
void copyInto(const QString& from, const QString& to)
{
    ASSERT_TRUE(cave::test::copyFile(from, to)) << from.toStdString();
}

} // namespace

void StockFixture::SetUp()
{
    // Starts from reset globals, so folders or users set by an earlier test cannot leak in.
    resetGlobals();
    m_app = cave::test::makeTempFolder(QStringLiteral("app")) + QLatin1Char('/');
    m_data = cave::test::makeTempFolder(QStringLiteral("data")) + QLatin1Char('/');
    m_record = cave::test::makeTempFolder(QStringLiteral("record")) + QLatin1Char('/');
    m_messages = cave::test::makeTempFolder(QStringLiteral("msg")) + QStringLiteral("/boxes.txt");
    const QString built = cave::test::appFolder();
    for (const char* file : {"stockout.so", "stockin.so", "barcodes.so", "English.ISL", "Francais.ISL"})
        copyInto(built + QLatin1String(file), m_app + QLatin1String(file));
    const QString recorder = QStringLiteral(CAVE_TEST_PLUGIN_DIR) + QStringLiteral("testplugin_recorder.so");
    // One recorder binary under two names. Whichever plug-in the forms call writes into the same
    // record folder, which takeOutsideCall reads.
    copyInto(recorder, m_app + QStringLiteral("stock.so"));
    copyInto(recorder, m_app + QStringLiteral("rosterbook.so"));
    // createDatabase returns an empty string on success and an error text otherwise, so the text
    // appears in the failure.
    ASSERT_EQ(dbtest::createDatabase(m_data + QStringLiteral("cave.dat"), dbtest::schemaFiles() + dbtest::dataFiles()),
              QString());

    Globals& g = globals();
    g.applicationFolder = m_app;
    g.imagesFolder = m_app + QStringLiteral("Images/");
    g.dataFolder = m_data;
    g.databaseUser = dbtest::databaseUser();
    g.databasePassword = dbtest::databasePassword();
    g.languageFile = QStringLiteral("English.ISL");
    g.languageCode = QStringLiteral("EN");
    // Each test starts without stored settings. PlaceRemovalTest relies on this for its
    // absent-setting case.
    QFile::remove(settings::settingsFilePath());
    // The forms load the plug-in's settings, language included, as they start.
    settings::SetLanguage(QStringLiteral("EN"));
    // Boxes go to m_messages, and the recorder records into m_record. Tests that need the recorder
    // to pick a key overwrite CORKHAVEN_TEST_ANSWER with it.
    setenv("CORKHAVEN_MSGBOX", m_messages.toLocal8Bit().constData(), 1);
    setenv("CORKHAVEN_TEST_RECORD", m_record.toLocal8Bit().constData(), 1);
    setenv("CORKHAVEN_TEST_ANSWER", "none", 1);
    m_module = std::make_unique<TDM_Objet>();
    // The global must point at the module before connecting, because every helper below goes
    // through DM_Objet.
    DM_Objet = m_module.get();
    ASSERT_TRUE(DM_Objet->ConnectDatabase());
}

void StockFixture::TearDown()
{
    // The global is cleared first so it never points at a destroyed module.
    DM_Objet = nullptr;
    m_module.reset();
    unsetenv("CORKHAVEN_MSGBOX");
    unsetenv("CORKHAVEN_MSGBOX_ANSWER");
    for (const char* name : kRecorderVariables)
        unsetenv(name);
    resetGlobals();
}

int StockFixture::scalar(const QString& sql, const QVariantList& values)
{
    // Returns the first value as an int. A failed query records a test failure with the database's
    // error text, and the test goes on.
    const Result<QVariant> value = DM_Objet->scalarValue(sql, values);
    EXPECT_TRUE(value.ok()) << value.error().toStdString();
    return value.value().toInt();
}

int StockFixture::addWine(const QString& winery, int bought, const QString& cuvee, int vintage)
{
    const int wine = DM_Objet->NextCounterValue(QStringLiteral("CAVE")).value();
    // An empty cuvee and a vintage of 0 are written as typed NULLs. For example, addWine("Domaine
    // Ferrand", 3) stores NULL for both.
    EXPECT_TRUE(DM_Objet->ExecSql(
        QStringLiteral("INSERT INTO VINS (VIN_IDX, VIN_DOMAINE_CHATEAU, VIN_CUVEE, VIN_MILLESIME) VALUES (?, ?, ?, ?)"),
        {wine, winery, cuvee.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(cuvee),
         vintage == 0 ? QVariant(QMetaType::fromType<int>()) : QVariant(vintage)}));
    // bought of 0 writes no purchase, so the wine starts with no ENTREES row and a stock of 0.
    if (bought > 0)
        addPurchase(wine, bought);
    return wine;
}

int StockFixture::addPurchase(int wine, int quantity)
{
    const int key = DM_Objet->NextCounterValue(QStringLiteral("ENTREES")).value();
    EXPECT_TRUE(DM_Objet->ExecSql(
        QStringLiteral("INSERT INTO ENTREES (ENT_IDX, ENT_CODE_VIN, ENT_DATE, ENT_QTE) VALUES (?, ?, CURRENT_DATE, ?)"),
        {key, wine, quantity}));
    // Calls the stock procedure after the direct insert so VIN_QTE and the counters include the
    // new row. The value it returns is not used.
    scalar(QStringLiteral("SELECT R_QTE FROM SPU_VINS_CALCUL_STOCK(?)"), {wine});
    return key;
}

int StockFixture::addExit(int wine, int quantity)
{
    const int key = DM_Objet->NextCounterValue(QStringLiteral("SORTIES")).value();
    EXPECT_TRUE(DM_Objet->ExecSql(
        QStringLiteral("INSERT INTO SORTIES (SOR_IDX, SOR_CODE_VIN, SOR_DATE, SOR_QTE) VALUES (?, ?, CURRENT_DATE, ?)"),
        {key, wine, quantity}));
    scalar(QStringLiteral("SELECT R_QTE FROM SPU_VINS_CALCUL_STOCK(?)"), {wine});
    return key;
}

void StockFixture::addPlaces(int wine, int count)
{
    // Column 1, x 1, y from 1 to count. For example, count 3 writes y = 1, 2, 3, and count 0
    // writes nothing.
    for (int y = 1; y <= count; ++y)
        EXPECT_TRUE(DM_Objet->ExecSql(
            QStringLiteral(
                "INSERT INTO STOCK_VIN (SV_CODE_VIN, SV_COLONNE, SV_REPAIRE_X, SV_REPAIRE_Y) VALUES (?, 1, 1, ?)"),
            {wine, y}));
}

int StockFixture::addFriend(const QString& name)
{
    const int key = DM_Objet->NextCounterValue(QStringLiteral("AMIS")).value();
    // Gives no column list, so it relies on AMIS having exactly key and name, in that order.
    EXPECT_TRUE(DM_Objet->ExecSql(QStringLiteral("INSERT INTO AMIS VALUES (?, ?)"), {key, name}));
    return key;
}

int StockFixture::addContact(const QString& fullName)
{
    const int key = DM_Objet->NextCounterValue(QStringLiteral("ADRESSES")).value();
    EXPECT_TRUE(DM_Objet->ExecSql(QStringLiteral("INSERT INTO ADRESSES (ADR_IDX, ADR_NOM_COMPLET) VALUES (?, ?)"),
                                  {key, fullName}));
    return key;
}

int StockFixture::boughtMinusDrunk(int wine)
{
    // COALESCE turns a wine with no rows into 0, so a wine never bought gives 0 - 0 = 0 instead of
    // NULL.
    return scalar(QStringLiteral("SELECT COALESCE(SUM(ENT_QTE), 0) FROM ENTREES WHERE ENT_CODE_VIN = ?"), {wine}) -
           scalar(QStringLiteral("SELECT COALESCE(SUM(SOR_QTE), 0) FROM SORTIES WHERE SOR_CODE_VIN = ?"), {wine});
}

void StockFixture::expectStockMatchesRows(int wine)
{
    EXPECT_EQ(stockOf(wine), boughtMinusDrunk(wine));
    // VIN_SORTIES must equal the sum of the exit rows.
    EXPECT_EQ(scalar(QStringLiteral("SELECT VIN_SORTIES FROM VINS WHERE VIN_IDX = ?"), {wine}),
              scalar(QStringLiteral("SELECT COALESCE(SUM(SOR_QTE), 0) FROM SORTIES WHERE SOR_CODE_VIN = ?"), {wine}));
}

void StockFixture::injectFault(const char* table, const char* event, const char* condition)
{
    const QString name = QStringLiteral("T_FAULT_%1_%2").arg(QLatin1String(table), QLatin1String(event));
    // The result is ignored because a second fault in the same test finds the exception already
    // created.
    DM_Objet->ExecSql(QStringLiteral("CREATE EXCEPTION E_INJECTED 'injected fault'"));
    // The condition is pasted into the trigger as it stands. "1 = 1" fails every statement of that
    // kind, and "NEW.ENT_COMMENTAIRE = 'fail'" fails only matching rows.
    ASSERT_TRUE(
        DM_Objet->ExecSql(QStringLiteral("CREATE TRIGGER %1 FOR %2 BEFORE %3 AS BEGIN IF (%4) THEN "
                                         "EXCEPTION E_INJECTED; END")
                              .arg(name, QLatin1String(table), QLatin1String(event), QLatin1String(condition))));
    // Clears the message file so later checks count only messages shown after the fault is in
    // place.
    takeMessages();
}

QString StockFixture::run(const char* library, const QStringList& lines, const std::function<void(QWidget*)>& act)
{
    // The driver is built before the form opens, so act runs on the form once it shows modally.
    // The return value is the library's answer string.
    cave::test::ModalDriver driver(act);
    return plugin::RunFormDll(&m_owner, QLatin1String(library), false, lines);
}

QStringList StockFixture::takeMessages()
{
    QStringList keys;
    // Each line is tab-separated, and only its first field, the key, is kept. For example,
    // "NotEnoughBottles\t…" gives "NotEnoughBottles".
    for (const QString& line : QString::fromUtf8(cave::test::readFile(m_messages)).split(QLatin1Char('\n')))
        if (!line.isEmpty())
            keys << line.section(QLatin1Char('\t'), 0, 0);
    // Deleting the file makes the next call see only boxes shown after this one.
    QFile::remove(m_messages);
    return keys;
}

QByteArray StockFixture::takeOutsideCall()
{
    const QString path = m_record + QStringLiteral("block.bin");
    const QByteArray block = cave::test::readFile(path);
    QFile::remove(path);
    return block;
}

void StockFixture::click(QWidget* form, const char* name)
{
    auto* button = form->findChild<QPushButton*>(QLatin1String(name));
    ASSERT_NE(button, nullptr) << name;
    button->click();
}

void StockFixture::setText(QWidget* form, const char* name, const QString& text)
{
    auto* edit = form->findChild<QLineEdit*>(QLatin1String(name));
    ASSERT_NE(edit, nullptr) << name;
    edit->setText(text);
}

void StockFixture::setDate(QWidget* form, const char* name, const QDate& date)
{
    auto* edit = form->findChild<QDateEdit*>(QLatin1String(name));
    ASSERT_NE(edit, nullptr) << name;
    edit->setDate(date);
}

void StockFixture::clearDate(QWidget* form, const char* name)
{
    auto* edit = form->findChild<QDateEdit*>(QLatin1String(name));
    ASSERT_NE(edit, nullptr) << name;
    // Sets the edit to its minimum date, which the forms treat as no date and refuse.
    edit->setDate(edit->minimumDate());
}

void StockFixture::closeIfOpen(QWidget* form, const char* cancelButton)
{
    // The form is still visible only when OK was refused, so Cancel is clicked only then.
    if (form->isVisible())
        click(form, cancelButton);
}

} // namespace cave::stocktest
