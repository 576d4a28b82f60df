#include "TF_FtpAsyncForm.h"

#include "FtpUpload.h"
#include "Globals.h"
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

TF_FtpAsyncForm::TF_FtpAsyncForm(TDM_Objet& dm, int wineKey, const UploadNames& names, QWidget* parent)
    : QDialog(parent), m_dm(dm), m_wineKey(wineKey), m_names(names), m_settings(settings::GetKnowledgeBaseSettings())
{
    setObjectName(QStringLiteral("F_FtpAsyncForm"));
    const QString label = GetLangText(QStringLiteral("LabelSendDataPleaseWait"), kUploadSection);
    setWindowTitle(globals().applicationTitle);
    m_label = new QLabel(label, this);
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
    layout->addWidget(m_files, 1);
    layout->addLayout(buttons);
    resize(420, 260);
}

TF_FtpAsyncForm::~TF_FtpAsyncForm() = default;

void TF_FtpAsyncForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_started)
        return;
    m_started = true;
    QTimer::singleShot(0, this, &TF_FtpAsyncForm::start);
}

void TF_FtpAsyncForm::showStep(int done)
{
    m_progress->setValue(done);
    // After the login and the deletes, each step is one file sent.
    const int sending = done - 1 - int(m_names.all().size());
    if (sending >= 0 && sending < m_files->count())
        m_files->setCurrentRow(sending);
    if (sending >= m_files->count() - 1)
        m_files->clearSelection();
}

void TF_FtpAsyncForm::start()
{
    const QString folder = globals().dataFolder;
    const Result<QStringList> files = writeUploadFiles(m_dm, m_wineKey, folder, m_names, m_settings.userName);
    if (!files) {
        m_failure = files.error();
        return;
    }
    for (const QString& path : files.value())
        m_files->addItem(QFileInfo(path).fileName());
    const net::FtpAccount account{m_settings.ftpHost, m_settings.ftpPort, m_settings.ftpUser, m_settings.ftpPassword};
    net::NetLimits limits;
    limits.timeoutMs = m_settings.timeoutSeconds * 1000L;
    const net::FtpUploadJob job{m_names.all(), files.value()};
    m_progress->setRange(0, net::FtpUpload::stepCount(job));
    m_running = true;
    QProgressBar* progress = m_progress;
    const Status status = runOffThread([&] {
        return net::FtpUpload(account, limits, &m_cancel).run(job, [this, progress](int done) {
            QMetaObject::invokeMethod(
                progress, [this, done] { showStep(done); }, Qt::QueuedConnection);
        });
    });
    m_running = false;
    if (m_cancel)
        return QDialog::reject();
    if (!status) {
        m_failure = status.error();
        return; // waits for Cancel
    }
    m_success = true;
    accept();
}

void TF_FtpAsyncForm::reject()
{
    if (m_running) {
        m_cancel = true; // start() closes the window once the worker has stopped
        return;
    }
    QDialog::reject();
}

} // namespace cave::winesheet
