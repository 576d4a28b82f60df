// HTTP GET and the FTP upload chain against real local servers.
#include "FtpUpload.h"
#include "HttpGet.h"
#include "LocalServer.h"
#include "TestSupport.h"
#include "VersionInfo.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QThread>

#include <thread>

namespace cave::winesheet::test {
namespace {

using cave::test::LocalServer;

using net::NetLimits;

// Turns UTF-8 C strings into a QStringList, so expected command chains can be written as literals.
QStringList lines(std::initializer_list<const char*> texts)
{
    QStringList out;
    for (const char* text : texts)
        out << QString::fromUtf8(text);
    return out;
}

// Builds a search URL on the server's port with the text inserted unencoded; the text picks how
// the test server answers, and decsep is a comma.
QString findUrl(const LocalServer& server, const char* text)
{
    return QStringLiteral("http://127.0.0.1:%1/bdd/find.php?s=%2&decsep=,").arg(server.port()).arg(QLatin1String(text));
}

// Only "chateau" yields a page; 404 and 500 answers fail even though their bodies read as data,
// and so do an answer slower than the 1500 ms time-out, one larger than the cap and a port where
// nothing listens.
TEST(HttpGet, OnlyATwoHundredAnswerWithinTheLimitsIsAPage)
{
    LocalServer server(QStringLiteral("http_server.py"));
    ASSERT_TRUE(server.started());
    NetLimits limits;
    limits.timeoutMs = 1500;
    const struct {
        const char* text;
        bool ok;
        const char* why;
    } cases[] = {
        {"chateau", true, "a page"},
        {"missing", false, "404 with a body that reads as data"},
        {"broken", false, "500 with a body that reads as data"},
        {"sleepy", false, "slower than the time-out"},
        {"gigantic", false, "larger than the cap"},
    };
    for (const auto& c : cases) {
        const Result<QByteArray> page = net::httpGet(findUrl(server, c.text), limits);
        EXPECT_EQ(page.ok(), c.ok) << c.why << ": " << page.error().toStdString();
        if (c.ok) {
            EXPECT_TRUE(page.value().contains("VIN_IDX;")) << c.why;
        }
    }
    const Result<QByteArray> refused = net::httpGet(QStringLiteral("http://127.0.0.1:1/bdd/find.php"), limits);
    EXPECT_FALSE(refused.ok()) << "nothing listens";
}

TEST(HttpGet, AsksForTheServersOwnAnswerUnderTheProgramsName)
{
    LocalServer server(QStringLiteral("http_server.py"), {QStringLiteral("--headers")});
    ASSERT_TRUE(server.started());
    ASSERT_TRUE(net::httpGet(findUrl(server, "chateau"), NetLimits{}).ok());
    const QStringList log = server.log();
    EXPECT_TRUE(log.contains(QStringLiteral("Cache-Control: no-cache"))) << log.join(u'|').toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Pragma: no-cache"))) << log.join(u'|').toStdString();
    EXPECT_EQ(log.filter(QStringLiteral("User-Agent: ")),
              QStringList{QStringLiteral("User-Agent: Corkhaven/" CAVE_PRODUCT_VERSION)});
}

// A second thread sets the cancel flag after 300 ms while httpGet waits on the slow answer;
// httpGet must return the error "Cancelled" well before that answer would come.
TEST(HttpGet, CancelStopsAWaitingRequest)
{
    LocalServer server(QStringLiteral("http_server.py"));
    ASSERT_TRUE(server.started());
    std::atomic_bool cancel{false};
    std::thread canceller([&] {
        QThread::msleep(300);
        cancel = true;
    });
    QElapsedTimer timer;
    timer.start();
    const Result<QByteArray> page = net::httpGet(findUrl(server, "sleepy"), NetLimits{}, &cancel);
    canceller.join();
    EXPECT_FALSE(page.ok());
    EXPECT_EQ(page.error(), QStringLiteral("Cancelled"));
    EXPECT_LT(timer.elapsed(), 4500) << "returned before the slow answer came";
}

// The local folder holds two 2000-byte files; the job names three remote files to delete but only
// two local files to send, so pro_n.txt is deleted and never stored.
class FtpChain : public ::testing::Test {
  protected:
    void SetUp() override
    {
        m_root = cave::test::makeTempFolder(QStringLiteral("ftproot"));
        m_local = cave::test::makeTempFolder(QStringLiteral("upload"));
        for (const char* name : {"n.txt", "cep_n.txt"})
            ASSERT_TRUE(cave::test::writeFile(m_local + QLatin1String(name), QByteArray(2000, 'v')));
    }
    net::FtpAccount account(const LocalServer& server) const
    {
        return {QStringLiteral("127.0.0.1"), server.port(), QStringLiteral("uploader"), QStringLiteral("secret")};
    }
    net::FtpUploadJob job() const
    {
        return {{QStringLiteral("n.txt"), QStringLiteral("cep_n.txt"), QStringLiteral("pro_n.txt")},
                {m_local + QStringLiteral("n.txt"), m_local + QStringLiteral("cep_n.txt")}};
    }
    // The commands that matter, in order (TLS set-up, PWD, EPSV left out).
    static QStringList chain(const LocalServer& server)
    {
        QStringList out;
        for (const QString& line : server.log())
            if (!line.startsWith(QLatin1String("AUTH")) && !line.startsWith(QLatin1String("PBSZ")) &&
                !line.startsWith(QLatin1String("PROT")) && line != QLatin1String("PWD") &&
                !line.startsWith(QLatin1String("EPSV")) && !line.startsWith(QLatin1String("PASV")))
                out << line;
        return out;
    }
    QString m_root, m_local;
};

TEST_F(FtpChain, SetsBinaryThenDeletesThenSendsThenQuitsAndA550DeleteGoesOn)
{
    // n.txt exists on the server so its delete succeeds, while cep_n.txt and pro_n.txt do not
    // exist and are answered 550, which must not stop the chain.
    ASSERT_TRUE(cave::test::writeFile(m_root + QStringLiteral("n.txt"), "old"));
    LocalServer server(QStringLiteral("ftp_server.py"), {QStringLiteral("--root"), m_root});
    ASSERT_TRUE(server.started());
    std::vector<int> steps;
    const Status status =
        net::FtpUpload(account(server), NetLimits{}, nullptr).run(job(), [&](int done) { steps.push_back(done); });
    ASSERT_TRUE(status.ok()) << status.error().toStdString();
    // curl repeats the binary type before its first upload.
    EXPECT_EQ(chain(server).join(u','),
              lines({"USER uploader", "PASS secret", "CWD /", "TYPE I", "DELE n.txt", "DELE cep_n.txt",
                     "DELE pro_n.txt", "TYPE I", "STOR n.txt", "STOR cep_n.txt", "QUIT"})
                  .join(u','))
        << "cep_ and pro_ are answered 550 (no such file)";
    EXPECT_EQ(server.log().filter(QStringLiteral("USER")).size(), 1) << "one connection for the whole chain";
    // The progress callback receives each step count once, in increasing order, up to 8 for this
    // job.
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    // The stored file arrives whole, byte for byte.
    EXPECT_EQ(cave::test::readFile(m_root + QStringLiteral("cep_n.txt")), QByteArray(2000, 'v'));
}

// A 550 on deleting an existing file still lets both files go; a 450 on a delete stops before any
// file is sent; a refused STOR of n.txt stops before cep_n.txt.
TEST_F(FtpChain, OnlyA550DeleteLetsTheChainGoOn)
{
    const struct {
        const char* option;
        const char* value;
        bool ok;
        int sent;
        const char* why;
    } cases[] = {
        {"--refuse-dele", "n.txt", true, 2, "an existing file refused with 550"},
        {"--refuse-dele", "cep_n.txt:450", false, 0, "a delete refused with 450"},
        {"--refuse-stor", "n.txt", false, 1, "a file refused with 553: nothing after it"},
    };
    for (const auto& c : cases) {
        // n.txt is rewritten each round because an earlier case's upload may have deleted or
        // replaced it.
        ASSERT_TRUE(cave::test::writeFile(m_root + QStringLiteral("n.txt"), "old"));
        LocalServer server(QStringLiteral("ftp_server.py"),
                           {QStringLiteral("--root"), m_root, QLatin1String(c.option), QLatin1String(c.value)});
        ASSERT_TRUE(server.started());
        const Status status = net::FtpUpload(account(server), NetLimits{}, nullptr).run(job());
        EXPECT_EQ(status.ok(), c.ok) << c.why << ": " << status.error().toStdString();
        EXPECT_EQ(server.log().filter(QStringLiteral("STOR")).size(), c.sent) << c.why;
        // Whatever fails, the error text never carries the password.
        EXPECT_FALSE(status.error().contains(QStringLiteral("secret"))) << c.why;
    }
}

// A 530 answer to the login marks the failure as LoginRefused with an error starting "FTP 530",
// and no delete is ever sent.
TEST_F(FtpChain, ARefusedLoginSendsNothing)
{
    LocalServer server(QStringLiteral("ftp_server.py"), {QStringLiteral("--root"), m_root});
    ASSERT_TRUE(server.started());
    net::FtpAccount wrong = account(server);
    wrong.password = QStringLiteral("wrong");
    net::FtpUpload upload(wrong, NetLimits{}, nullptr);
    const Status status = upload.run(job());
    EXPECT_FALSE(status.ok());
    EXPECT_EQ(upload.failure(), net::NetFailure::LoginRefused);
    EXPECT_TRUE(status.error().startsWith(QStringLiteral("FTP 530"))) << status.error().toStdString();
    EXPECT_TRUE(server.log().filter(QStringLiteral("DELE")).isEmpty());
}

// A server with a certificate of its own is trusted only through the CA file
// named; nothing of the account leaves before the certificate is accepted,
// and with encryption required nothing leaves in clear.
TEST_F(FtpChain, AServersOwnCertificateIsTrustedOnlyThroughTheNamedCaFile)
{
    const QString certs = cave::test::makeTempFolder(QStringLiteral("certs"));
    const QString own = certs + QStringLiteral("own.pem");
    const QString other = certs + QStringLiteral("other.pem");
    {
        // Started only so that it writes other.pem, a certificate different from the one the TLS
        // server uses; it stops when this block ends.
        LocalServer makesAnother(QStringLiteral("ftp_server.py"),
                                 {QStringLiteral("--root"), m_root, QStringLiteral("--tls-cert"), other});
        ASSERT_TRUE(makesAnother.started());
    }
    LocalServer tls(QStringLiteral("ftp_server.py"),
                    {QStringLiteral("--root"), m_root, QStringLiteral("--tls-cert"), own});
    LocalServer plain(QStringLiteral("ftp_server.py"), {QStringLiteral("--root"), m_root});
    ASSERT_TRUE(tls.started() && plain.started());
    using net::NetFailure;
    const struct {
        const char* why;
        bool tlsServer;
        bool requireTls;
        QString caFile;
        NetFailure failure;
    } cases[] = {
        {"its own certificate, no CA file", true, false, QString(), NetFailure::CertificateRefused},
        {"a CA file naming another certificate", true, false, other, NetFailure::CertificateRefused},
        {"a CA file that does not exist", true, false, certs + QStringLiteral("none.pem"),
         NetFailure::CertificateRefused},
        {"the CA file naming its certificate", true, false, own, NetFailure::None},
        {"the same with encryption required", true, true, own, NetFailure::None},
        {"encryption required, none offered", false, true, QString(), NetFailure::TlsUnavailable},
        {"encryption not required, none offered", false, false, QString(), NetFailure::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Only lines logged after this point belong to the current case.
        const LocalServer& server = c.tlsServer ? tls : plain;
        const qsizetype before = server.log().size();
        net::FtpAccount encrypted = account(server);
        encrypted.requireTls = c.requireTls;
        NetLimits limits;
        limits.caFile = c.caFile;
        net::FtpUpload upload(encrypted, limits, nullptr);
        const Status status = upload.run(job());
        EXPECT_EQ(upload.failure(), c.failure) << status.error().toStdString();
        EXPECT_EQ(status.ok(), c.failure == NetFailure::None);
        const QStringList received = server.log().mid(before);
        // USER appears only in the cases that succeed: no account is sent before a certificate is
        // accepted, nor when encryption is required but not offered.
        const bool accountSent = !received.filter(QStringLiteral("USER ")).isEmpty();
        EXPECT_EQ(accountSent, c.failure == NetFailure::None) << received.join(u'|').toStdString();
        if (c.tlsServer && status.ok()) {
            // On the TLS server AUTH is the first command, and PROT P protects the two stored
            // files as well.
            EXPECT_TRUE(received.first().startsWith(QStringLiteral("AUTH "))) << "encrypted before the account";
            EXPECT_TRUE(received.contains(QStringLiteral("PROT P"))) << "files encrypted too";
            EXPECT_EQ(received.filter(QStringLiteral("STOR")).size(), 2);
        }
    }
}

TEST_F(FtpChain, CancelStopsATransferHalfWay)
{
    LocalServer server(QStringLiteral("ftp_server.py"), {QStringLiteral("--root"), m_root, QStringLiteral("--slow")});
    ASSERT_TRUE(server.started());
    std::atomic_bool cancel{false};
    std::thread canceller([&] {
        // Waits up to 5 s (100 rounds of 50 ms) for the first STOR, then 300 ms more, so the
        // cancel lands while n.txt is still being sent.
        for (int i = 0; i < 100 && server.log().filter(QStringLiteral("STOR")).isEmpty(); ++i)
            QThread::msleep(50);
        QThread::msleep(300);
        cancel = true;
    });
    QElapsedTimer timer;
    timer.start();
    const Status status = net::FtpUpload(account(server), NetLimits{}, &cancel).run(job());
    canceller.join();
    EXPECT_EQ(status.error(), QStringLiteral("Cancelled"));
    EXPECT_LT(timer.elapsed(), 15000) << "a 2000-byte file at 64 bytes a second needs 30 s";
    // cep_n.txt is never begun once the first transfer is cancelled.
    EXPECT_TRUE(server.log().filter(QStringLiteral("STOR cep_n.txt")).isEmpty());
}

} // namespace
} // namespace cave::winesheet::test
