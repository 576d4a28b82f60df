// The upload window: writes the files of one wine, sends them by FTP in the
// knowledge base's order on a worker thread with a progress bar, and closes
// with success after the last request. A failed request ends the wait: the
// window shows why and its button closes it. Cancel stops a running transfer
// at once. While encryption is not required, the window says that the
// password goes in clear to a server that offers none.
#pragma once

#include "KnowledgeBaseSettings.h"
#include "UploadFiles.h"

#include <QDialog>

#include <atomic>

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace cave {
class TDM_Objet;
}

namespace cave::net {
enum class NetFailure;
}

namespace cave::winesheet {

class TF_FtpAsyncForm : public QDialog {
    Q_OBJECT
  public:
    TF_FtpAsyncForm(TDM_Objet& dm, int wineKey, const UploadNames& names, QWidget* parent = nullptr);
    ~TF_FtpAsyncForm() override;

    bool succeeded() const { return m_success; }
    // Why the chain stopped, as shown; empty while running or after success.
    QString failure() const { return m_failure; }
    QPushButton* cancelButton() const { return m_cancelButton; }

  protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

  private:
    void start();
    void showStep(int done);
    void showFailure(net::NetFailure kind, const QString& detail);

    TDM_Objet& m_dm;
    int m_wineKey;
    UploadNames m_names;
    settings::KnowledgeBaseSettings m_settings;
    std::atomic_bool m_cancel{false};
    bool m_started = false;
    bool m_running = false;
    bool m_success = false;
    QString m_failure;
    QLabel* m_label = nullptr;
    QLabel* m_clearNotice = nullptr;
    QProgressBar* m_progress = nullptr;
    QListWidget* m_files = nullptr;
    QPushButton* m_cancelButton = nullptr;
};

} // namespace cave::winesheet
