// The search that imports a wine and the upload of a wine, on a real cellar
// and against local web and FTP servers.
#include "DM_Winesheet.h"
#include "Globals.h"
#include "KnowledgeBaseAddress.h"
#include "Language.h"
#include "LocalServer.h"
#include "SendWineToKnowledgeBase.h"
#include "Settings.h"
#include "TF_FtpAsyncForm.h"
#include "TF_web_GetWineList.h"
#include "TestSupport.h"
#include "WebWineImport.h"
#include "WinesheetFixture.h"

#include <QApplication>
#include <QFile>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

namespace cave::winesheet::test {
namespace {

using cave::test::LocalServer;

// Every setting these tests write goes under this section, so the code under test reads its web
// address, time-out, FTP account and user name from here.
const QString kSection = QStringLiteral("KnowledgeBase");

// Each test gets a fresh cellar from WinesheetFixture, a local HTTP server whose address is
// written into the settings, and a winesheet data module built on that cellar.
class KnowledgeBase : public WinesheetFixture {
  protected:
    void SetUp() override
    {
        WinesheetFixture::SetUp();
        m_web = std::make_unique<LocalServer>(QStringLiteral("http_server.py"));
        ASSERT_TRUE(m_web->started());
        // The address names the server's own port and ends in a slash, so request paths such as
        // /bdd/find.php land on the local server; the 2-second time-out keeps the slow-answer
        // cases short.
        settings::IniWriteString(kSection, QStringLiteral("WebAddress"),
                                 QStringLiteral("http://127.0.0.1:%1/").arg(m_web->port()));
        settings::IniWriteInteger(kSection, QStringLiteral("TimeoutSeconds"), 2);
        m_sheet = std::make_unique<TDM_Winesheet>(*m_dm);
    }
    void TearDown() override
    {
        // Released in the reverse order of SetUp, so the data module goes before the cellar it was
        // built on.
        m_sheet.reset();
        m_web.reset();
        WinesheetFixture::TearDown();
    }
    // Puts the sheet in the state run() requires: no wine loaded (key -1) and a new row appended
    // in insert, with the four codes set to 0 before the import fills them.
    void startNewWine()
    {
        m_sheet->LoadWine(-1);
        MemData& wine = m_sheet->MD_F_Vin;
        ASSERT_TRUE(wine.append());
        for (const char* code : {"VIN_CODE_PAYS", "VIN_CODE_REGION", "VIN_CODE_PRODUCTEUR", "VIN_CODE_TYPE_ALCOOL"})
            wine.setValue(QLatin1String(code), 0);
    }
    // Drains the message-box file first, so the return holds only the keys of boxes shown by this
    // one search; an empty string means no box was shown.
    QString search(TF_web_GetWineList& dialog, const QString& text)
    {
        cave::test::takeMessageKeys(m_boxFile);
        dialog.searchBox()->setText(text);
        dialog.search();
        return cave::test::takeMessageKeys(m_boxFile);
    }
    std::unique_ptr<LocalServer> m_web;
    std::unique_ptr<TDM_Winesheet> m_sheet;
};

TEST_F(KnowledgeBase, ASearchImportsTheChosenWineWithItsVarietiesAndProducer)
{
    startNewWine();
    TF_web_GetWineList dialog;
    // The padded text is accepted with no box, while "  abcd  " in the next test is refused as too
    // short, so the surrounding spaces are not counted.
    EXPECT_EQ(search(dialog, QStringLiteral("  Source  ")), QString());
    ASSERT_EQ(dialog.MD_Liste.recordCount(), 2);
    EXPECT_TRUE(dialog.okButton()->isEnabled());
    // Choosing row 0 accepts the dialog, which has then filled MD_Cepages and MD_Producteur for
    // that wine, as the getcepage and getprod requests checked at the end show.
    dialog.listView()->selectRow(0);
    dialog.choose();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // With a French locale the decimal separator is a comma; the value 12.5 and the percentage
    // 60.5 must still land as numbers.
    ASSERT_TRUE(WebWineImport(*m_sheet, QLocale(QLocale::French))
                    .run(dialog.MD_Liste, &dialog.MD_Cepages, &dialog.MD_Producteur));

    // A positive key shows the new wine was written and given a local key.
    const int key = m_sheet->wineKey();
    ASSERT_GT(key, 0);
    const QString k = QString::number(key);
    // Codes missing from the local lists (appellation 999999, medal "x7") become 0.
    EXPECT_EQ(rows(QStringLiteral("SELECT VIN_DOMAINE_CHATEAU, VIN_CUVEE, VIN_MILLESIME, VIN_CODE_PAYS, "
                                  "VIN_CODE_REGION, VIN_CODE_APPELLATION, VIN_CODE_TYPE_ALCOOL, VIN_CODE_CLASSEMENT, "
                                  "VIN_CODE_MEDAILLE, VIN_VALEUR_ACTUELLE, VIN_WWW_IDX FROM VINS WHERE VIN_IDX = ") +
                   k),
              "Domaine de la Source|Vieilles Vignes|2015|1|2|0|1|2|0|12.5|9001");
    // The producer is created under a local key, and the wine names that key.
    const QVariant producer = scalar(QStringLiteral("SELECT VIN_CODE_PRODUCTEUR FROM VINS WHERE VIN_IDX = ") + k);
    // 777 is the producer's id on the web (the getprod?id=777 request); a different local key
    // shows a local row was inserted, not the remote id copied.
    EXPECT_NE(producer.toInt(), 777);
    EXPECT_EQ(rows(QStringLiteral("SELECT PRO_NOM, PRO_VILLE, PRO_CODE_PAYS, PRO_CODE_REGION, PRO_CODE_SOUS_REGION "
                                  "FROM PRODUCTEURS WHERE PRO_IDX = ") +
                   producer.toString()),
              "Web Producer|Villefranche|1|0|NULL");
    // A variety without a code or with an unknown one is skipped; an empty percentage is NULL.
    EXPECT_EQ(rows(QStringLiteral("SELECT VCE_CODE_CEPAGE, VCE_POURCENTAGE FROM VINS_CEPAGES WHERE VCE_CODE_VIN = ") +
                   k + QStringLiteral(" ORDER BY VCE_CODE_CEPAGE")),
              "2|60.5\n3|NULL");
    EXPECT_TRUE(m_sheet->wineEditing()) << "back in editing after the write";
    // The log holds request paths; the separator sent as decsep may be a plain dot or a comma
    // encoded as %2C, so either is accepted.
    const QStringList log = m_web->log();
    EXPECT_TRUE(log.contains(QStringLiteral("/bdd/getcepage.php?id=9001&decsep=.")) ||
                log.contains(QStringLiteral("/bdd/getcepage.php?id=9001&decsep=%2C")))
        << log.join(u' ').toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("/bdd/getprod.php?id=777")));
}

// Each case gives the search text, the message-box key expected (empty for none) and whether a
// request should reach the server; "missing", "broken", "sleepy" and "gigantic" make the server
// answer 404, 500, past the time-out or past the size cap, and all show the same box.
TEST_F(KnowledgeBase, SearchRefusalsAndFailures)
{
    const struct {
        const char* text;
        const char* box;
        bool requested;
    } cases[] = {
        {"  abcd  ", "StringMustContainAtLeastFiveCharacters", false},
        {"abc%de", "", false},
        {"missing", "ErrorConnectingTryLater", true},
        {"broken", "ErrorConnectingTryLater", true},
        {"sleepy", "ErrorConnectingTryLater", true},
        {"gigantic", "ErrorConnectingTryLater", true},
        {"nothing", "", true},
    };
    TF_web_GetWineList dialog;
    for (const auto& c : cases) {
        // Comparing the log size before and after tells whether this search sent a request.
        const qsizetype before = m_web->log().size();
        EXPECT_EQ(search(dialog, QString::fromUtf8(c.text)).trimmed(), QLatin1String(c.box)) << c.text;
        EXPECT_EQ(m_web->log().size() > before, c.requested) << c.text;
        // The OK button stays disabled after every case, including "nothing", which reaches the
        // server but shows no box.
        EXPECT_FALSE(dialog.okButton()->isEnabled()) << c.text << ": no error page is read as wines";
    }
    EXPECT_FALSE(QFile::exists(globals().dataFolder + QStringLiteral("vin.html"))) << "an empty page is deleted";
}

// The text mixes a non-ASCII letter, an apostrophe, spaces, & and =; each is percent-encoded from
// its UTF-8 bytes (â becomes %C3%A2, & becomes %26), so none can end the s= parameter or start
// another.
TEST_F(KnowledgeBase, TheSearchTextIsPercentEncoded)
{
    TF_web_GetWineList dialog;
    search(dialog, QStringLiteral("Château d'Or & co=1"));
    ASSERT_FALSE(m_web->log().isEmpty());
    EXPECT_TRUE(m_web->log().last().startsWith(QStringLiteral("/bdd/find.php?s=Ch%C3%A2teau%20d%27Or%20%26%20co%3D1&")))
        << m_web->log().last().toStdString();
}

// Accented letters fold to plain lower-case letters, spaces, dots and slashes are dropped, and
// .txt is added; when nothing usable is left the name is empty, not ".txt", so "日本" and "" both
// give "".
TEST(UploadFileName, KeepsFoldedLettersDigitsDashAndUnderscore)
{
    const struct {
        const char* user;
        const char* file;
    } cases[] = {
        {"Ma Cave Été", "macaveete.txt"},
        {"../../etc/passwd", "etcpasswd.txt"},
        {"ÀÉÎÕÜ Ñ ç-_9", "aeiounc-_9.txt"},
        {"日本", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(uploadFileName(QString::fromUtf8(c.user)), QString::fromUtf8(c.file)) << c.user;
}

// Adds an FTP root folder and the account settings; the UserName "Ma Cave Été" gives the file name
// macaveete.txt the tests look for.
class Upload : public KnowledgeBase {
  protected:
    void SetUp() override
    {
        KnowledgeBase::SetUp();
        m_root = cave::test::makeTempFolder(QStringLiteral("ftproot"));
        settings::IniWriteString(kSection, QStringLiteral("FtpHost"), QStringLiteral("127.0.0.1"));
        settings::IniWriteString(kSection, QStringLiteral("FtpUser"), QStringLiteral("uploader"));
        settings::IniWriteString(kSection, QStringLiteral("FtpPassword"), QStringLiteral("secret"));
        settings::IniWriteString(kSection, QStringLiteral("UserName"), QStringLiteral("Ma Cave Été"));
    }
    // Starts an FTP server on m_root with extra options and writes its port into the settings, so
    // the server started last is the one the upload uses unless a test rewrites FtpPort.
    std::unique_ptr<LocalServer> ftp(QStringList args = {})
    {
        auto server = std::make_unique<LocalServer>(QStringLiteral("ftp_server.py"),
                                                    QStringList{QStringLiteral("--root"), m_root} + args);
        settings::IniWriteInteger(kSection, QStringLiteral("FtpPort"), server->port());
        return server;
    }
    // Lowest key of a wine that has a producer and at least one variety, so its upload has all
    // three files; 0 when no such wine exists.
    int wineWithChildren()
    {
        return scalar(QStringLiteral("SELECT FIRST 1 VIN_IDX FROM VINS v WHERE VIN_CODE_PRODUCTEUR > 0 AND EXISTS "
                                     "(SELECT 1 FROM VINS_CEPAGES c WHERE c.VCE_CODE_VIN = v.VIN_IDX) ORDER BY 1"))
            .toInt();
    }
    // Clicks Cancel of the upload window once `ready` holds.
    void cancelWhen(std::function<bool(TF_FtpAsyncForm&)> ready)
    {
        // SendWineToKnowledgeBase blocks while its modal upload window runs, so Cancel is clicked
        // from a timer parented to the application that polls every 50 ms; it deletes itself after
        // one click, so each call cancels once.
        auto* timer = new QTimer(qApp);
        QObject::connect(timer, &QTimer::timeout, timer, [timer, ready] {
            if (auto* form = qobject_cast<TF_FtpAsyncForm*>(QApplication::activeModalWidget()); form && ready(*form)) {
                form->cancelButton()->click();
                timer->deleteLater();
            }
        });
        timer->start(50);
    }
    // Import requests sent to the web server after an upload; empty means nothing was imported.
    QStringList addCalls() const { return m_web->log().filter(QStringLiteral("/bdd/add")); }
    QString m_root;
};

// Three files are stored (the wine, cep_ for varieties, pro_ for the producer); the wine file
// starts with its VIN_IDX; header and carries the user name, and imports are called wine,
// varieties, producer in that order.
TEST_F(Upload, AWineWithVarietiesAndProducerIsSentThenImported)
{
    auto server = ftp();
    ASSERT_TRUE(server->started());
    const int key = wineWithChildren();
    ASSERT_GT(key, 0);
    ASSERT_TRUE(SendWineToKnowledgeBase(*m_dm, key));
    const QString wine = QString::fromUtf8(cave::test::readFile(m_root + QStringLiteral("macaveete.txt")));
    EXPECT_TRUE(wine.startsWith(QStringLiteral("VIN_IDX;"))) << wine.left(80).toStdString();
    EXPECT_TRUE(wine.contains(QStringLiteral("Ma Cave Été")));
    EXPECT_TRUE(QFile::exists(m_root + QStringLiteral("cep_macaveete.txt")));
    EXPECT_TRUE(QFile::exists(m_root + QStringLiteral("pro_macaveete.txt")));
    EXPECT_EQ(addCalls().join(u' '), QStringLiteral("/bdd/add?f=macaveete.txt /bdd/addcep?f=cep_macaveete.txt "
                                                    "/bdd/addprod?f=pro_macaveete.txt"));
}

// With wine 1 stripped of varieties and producer, the three old files are still deleted, but only
// the wine file is stored and imported.
TEST_F(Upload, AWineAloneStillDeletesAllThreeAndIsImportedAlone)
{
    auto server = ftp();
    ASSERT_TRUE(server->started());
    exec(QStringLiteral("DELETE FROM VINS_CEPAGES WHERE VCE_CODE_VIN = 1"));
    exec(QStringLiteral("UPDATE VINS SET VIN_CODE_PRODUCTEUR = 0 WHERE VIN_IDX = 1"));
    ASSERT_TRUE(SendWineToKnowledgeBase(*m_dm, 1));
    EXPECT_EQ(server->log().filter(QStringLiteral("DELE")).size(), 3);
    EXPECT_EQ(server->log().filter(QStringLiteral("STOR")), QStringList{QStringLiteral("STOR macaveete.txt")});
    EXPECT_EQ(addCalls(), QStringList{QStringLiteral("/bdd/add?f=macaveete.txt")});
}

// When the server refuses the wine file the window waits with a failure shown until Cancel; the
// send returns false and no import is called.
TEST_F(Upload, ARefusedFileWaitsForCancelAndNothingIsImported)
{
    auto server = ftp({QStringLiteral("--refuse-stor"), QStringLiteral("macaveete.txt")});
    ASSERT_TRUE(server->started());
    cancelWhen([](TF_FtpAsyncForm& form) { return !form.failure().isEmpty(); });
    EXPECT_FALSE(SendWineToKnowledgeBase(*m_dm, wineWithChildren()));
    EXPECT_TRUE(addCalls().isEmpty());
}

// Each failure says why, in the window, and the wait ends: no bar, a Close
// button. The password-in-clear notice shows while encryption is optional.
TEST_F(Upload, AFailedUploadSaysWhyAndEndsTheWait)
{
    const QString certificate = m_root + QStringLiteral("server.pem");
    auto plain = ftp();
    // Three servers run at once, and each case points FtpPort at one of them.
    auto tls = ftp({QStringLiteral("--tls-cert"), certificate});
    auto refusing = ftp({QStringLiteral("--refuse-stor"), QStringLiteral("macaveete.txt")});
    ASSERT_TRUE(plain->started() && tls->started() && refusing->started());
    const struct {
        const char* why;
        LocalServer* server;
        const char* password;
        bool requireTls;
        const char* key;
    } cases[] = {
        {"refused login", plain.get(), "wrong", false, "UploadLoginRefused"},
        {"refused certificate", tls.get(), "secret", false, "UploadCertificateRefused"},
        {"refused certificate, encryption required", tls.get(), "secret", true, "UploadCertificateRefused"},
        {"encryption required, none offered", plain.get(), "secret", true, "UploadTlsUnavailable"},
        {"refused file", refusing.get(), "secret", false, "UploadFailed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        settings::IniWriteInteger(kSection, QStringLiteral("FtpPort"), c.server->port());
        settings::IniWriteString(kSection, QStringLiteral("FtpPassword"), QLatin1String(c.password));
        settings::IniWriteBool(kSection, QStringLiteral("RequireTls"), c.requireTls);
        // The values are read from the window when the failure shows, before Cancel closes it;
        // barShown starts true so that a callback that never ran fails the check.
        QString status, button;
        bool barShown = true, noticeShown = false;
        cancelWhen([&](TF_FtpAsyncForm& form) {
            if (form.failure().isEmpty())
                return false;
            status = form.findChild<QLabel*>(QStringLiteral("LabelStatus"))->text();
            noticeShown = form.findChild<QLabel*>(QStringLiteral("LabelPasswordInClear"))->isVisible();
            barShown = form.findChild<QProgressBar*>()->isVisible();
            button = form.cancelButton()->text();
            return true;
        });
        EXPECT_FALSE(SendWineToKnowledgeBase(*m_dm, wineWithChildren()));
        // The status starts with the localized message for the case's key, followed by a line
        // break and the reason.
        EXPECT_TRUE(status.startsWith(GetLangMessage(QLatin1String(c.key), {}, QStringLiteral("F_FtpAsyncForm"))))
            << status.toStdString();
        EXPECT_GT(status.count(u'\n'), 0) << "the reason follows";
        EXPECT_FALSE(status.contains(QStringLiteral("secret")));
        EXPECT_FALSE(barShown);
        EXPECT_EQ(button, GetLangText(QStringLiteral("Close")));
        // The password-in-clear notice shows exactly when encryption is not required.
        EXPECT_EQ(noticeShown, !c.requireTls);
        EXPECT_TRUE(addCalls().isEmpty());
    }
}

// Naming the TLS server's own certificate as the CA file makes it trusted: with encryption
// required the files go under PROT P and all three imports run.
TEST_F(Upload, AServerWithItsOwnAuthorityReceivesTheWineOnceCaFileNamesIt)
{
    const QString certificate = m_root + QStringLiteral("server.pem");
    auto server = ftp({QStringLiteral("--tls-cert"), certificate});
    ASSERT_TRUE(server->started());
    settings::IniWriteBool(kSection, QStringLiteral("RequireTls"), true);
    settings::IniWriteString(kSection, QStringLiteral("CaFile"), certificate);
    ASSERT_TRUE(SendWineToKnowledgeBase(*m_dm, wineWithChildren()));
    EXPECT_TRUE(QFile::exists(m_root + QStringLiteral("macaveete.txt")));
    EXPECT_TRUE(server->log().contains(QStringLiteral("PROT P")));
    EXPECT_EQ(addCalls().size(), 3);
}

// Cancel is clicked as soon as the slow server logs its first STOR, so only the first file is
// begun and nothing is imported.
TEST_F(Upload, CancelStopsATransferHalfWay)
{
    auto server = ftp({QStringLiteral("--slow")});
    ASSERT_TRUE(server->started());
    LocalServer* log = server.get();
    cancelWhen([log](TF_FtpAsyncForm&) { return !log->log().filter(QStringLiteral("STOR")).isEmpty(); });
    EXPECT_FALSE(SendWineToKnowledgeBase(*m_dm, wineWithChildren()));
    EXPECT_EQ(server->log().filter(QStringLiteral("STOR")).size(), 1) << "stopped in the first file";
    EXPECT_TRUE(addCalls().isEmpty());
}

TEST_F(Upload, ANameWithoutUsableLettersStopsBeforeConnecting)
{
    auto server = ftp();
    ASSERT_TRUE(server->started());
    settings::IniWriteString(kSection, QStringLiteral("UserName"), QStringLiteral("  ?? / ??"));
    cave::test::takeMessageKeys(m_boxFile);
    EXPECT_FALSE(SendWineToKnowledgeBase(*m_dm, 1));
    EXPECT_EQ(cave::test::takeMessageKeys(m_boxFile).trimmed(), QStringLiteral("UploadNameEmpty"));
    EXPECT_TRUE(server->log().isEmpty());
}

} // namespace
} // namespace cave::winesheet::test
