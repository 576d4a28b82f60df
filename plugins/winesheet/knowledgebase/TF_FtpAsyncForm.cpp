/*
 * Runs the upload in a modal window. The first show schedules start(), which writes the wine's
 * files, lists them and hands an FTP job to a worker thread while the progress bar follows each
 * step. The worker reports steps through queued calls on the progress bar, so showStep runs on the
 * window's thread. Cancel sets an atomic flag the worker is given; while the transfer runs,
 * reject() only raises it, and start() closes the window once the worker returns. On failure the
 * window stays open with the reason until Close.
 */
#include "TF_FtpAsyncForm.h"

#include "FtpUpload.h"
#include "Globals.h"
#include "KnowledgeBaseNet.h"
#include "KnowledgeBaseText.h"
#include "Language.h"
#include "OffThread.h"
#include "PictureLoader.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace cave::winesheet {

namespace {

// What the user can do about a failure, then the reason as it came.
QString failureText(net::NetFailure kind, const QString& detail)
{
    QString text;
    switch (kind) {
    case net::NetFailure::LoginRefused:
        text = GetLangMessage(QStringLiteral("UploadLoginRefused"), {}, kUploadSection);
        break;
    case net::NetFailure::CertificateRefused:
        text = GetLangMessage(QStringLiteral("UploadCertificateRefused"), {}, kUploadSection);
        break;
    case net::NetFailure::TlsUnavailable:
        text = GetLangMessage(QStringLiteral("UploadTlsUnavailable"), {}, kUploadSection);
        break;
    default:
        text = GetLangMessage(QStringLiteral("UploadFailed"), {}, kUploadSection);
        break;
    }
    return detail.isEmpty() ? text : text + u'\n' + detail;
}

QLabel* wrappedLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

} // namespace

TF_FtpAsyncForm::TF_FtpAsyncForm(TDM_Objet& dm, int wineKey, const UploadNames& names, QWidget* parent)
    : QDialog(parent), m_dm(dm), m_wineKey(wineKey), m_names(names), m_settings(settings::GetKnowledgeBaseSettings())
{
    setObjectName(QStringLiteral("F_FtpAsyncForm"));
    setWindowTitle(globals().applicationTitle);
    m_label = wrappedLabel(GetLangText(QStringLiteral("LabelSendDataPleaseWait"), kUploadSection), this);
    m_label->setObjectName(QStringLiteral("LabelStatus"));
    m_clearNotice = wrappedLabel(GetLangText(QStringLiteral("PasswordInClearNotice"), kUploadSection), this);
    m_clearNotice->setObjectName(QStringLiteral("LabelPasswordInClear"));
    // The notice about a clear-text password shows only when the settings do not require TLS.
    m_clearNotice->setVisible(!m_settings.requireTls);
    m_progress = new QProgressBar(this);
    m_files = new QListWidget(this);
    m_cancelButton = new QPushButton(GetLangText(QStringLiteral("Cancel")), this);
    m_cancelButton->setIcon(ui::loadGlyph(globals().imagesFolder + QStringLiteral("cancel32x32.bmp")));
    connect(m_cancelButton, &QPushButton::clicked, this, &TF_FtpAsyncForm::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_cancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    layout->addWidget(m_progress);
    layout->addWidget(m_clearNotice);
    layout->addWidget(m_files, 1);
    layout->addLayout(buttons);
    resize(460, 300);
}

TF_FtpAsyncForm::~TF_FtpAsyncForm() = default;

void TF_FtpAsyncForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The transfer starts only on the first show; the zero-delay timer lets the window appear
    // before start() runs.
    if (m_started)
        return;
    m_started = true;
    QTimer::singleShot(0, this, &TF_FtpAsyncForm::start);
}

void TF_FtpAsyncForm::showStep(int done)
{
    m_progress->setValue(done);
    // After the login, the binary type and the deletes, each step is one file sent.
    const int sending = done - 2 - int(m_names.all().size());
    if (sending >= 0 && sending < m_files->count())
        m_files->setCurrentRow(sending);
    if (sending >= m_files->count() - 1)
        m_files->clearSelection();
}

void TF_FtpAsyncForm::showFailure(net::NetFailure kind, const QString& detail)
{
    // The text is kept for failure() and replaces the status line in bold; the Cancel button
    // becomes Close, and its click rejects the now idle window.
    m_failure = failureText(kind, detail);
    QFont bold = m_label->font();
    bold.setBold(true);
    m_label->setFont(bold);
    m_label->setText(m_failure);
    m_progress->hide();
    m_files->clearSelection();
    m_cancelButton->setText(GetLangText(QStringLiteral("Close")));
}

void TF_FtpAsyncForm::start()
{
    const QString folder = globals().dataFolder;
    const Result<QStringList> files = writeUploadFiles(m_dm, m_wineKey, folder, m_names, m_settings.userName);
    // When the files cannot be written nothing is sent, and the reason is shown as a generic
    // failure.
    if (!files)
        return showFailure(net::NetFailure::Other, files.error());
    for (const QString& path : files.value())
        m_files->addItem(QFileInfo(path).fileName());
    const net::FtpAccount account = ftpAccountOf(m_settings);
    const net::NetLimits limits = netLimitsOf(m_settings);
    const net::FtpUploadJob job{m_names.all(), files.value()};
    // The bar runs from 0 to the step count FtpUpload gives for this job.
    m_progress->setRange(0, net::FtpUpload::stepCount(job));
    m_running = true;
    QProgressBar* progress = m_progress;
    net::NetFailure kind = net::NetFailure::None;
    Status status;
    try {
        // The lambda captures locals by reference and fills kind with the uploader's failure kind
        // before returning the status.
        status = runOffThread([&] {
            net::FtpUpload upload(account, limits, &m_cancel);
            const Status done = upload.run(job, [this, progress](int step) {
                QMetaObject::invokeMethod(
                    progress, [this, step] { showStep(step); }, Qt::QueuedConnection);
            });
            kind = upload.failure();
            return done;
        });
    } catch (const std::exception& e) {
        // An exception from the worker becomes a failed status with its message; kind stays None
        // then.
        status = Status::failure(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        status = Status::failure(QStringLiteral("Unknown exception"));
    }
    m_running = false;
    // After Cancel the outcome is ignored and the window closes without showing a failure.
    if (m_cancel)
        return QDialog::reject();
    if (!status)
        return showFailure(kind, status.error()); // waits for Close
    // Success is recorded before accept(), so succeeded() is true for the caller once exec()
    // returns.
    m_success = true;
    accept();
}

void TF_FtpAsyncForm::reject()
{
    // m_running is true only while start() waits for the worker.
    if (m_running) {
        m_cancel = true; // start() closes the window once the worker has stopped
        return;
    }
    QDialog::reject();
}

} // namespace cave::winesheet
