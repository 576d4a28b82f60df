// The knowledge-base search dialog: a text of at least five characters is
// looked up, the answer listed, one wine chosen; OK fetches its varieties
// and producer. Requests run on a worker thread; Cancel stops them.
#pragma once

#include "KnowledgeBaseSettings.h"
#include "MemData.h"

#include <QDialog>

#include <atomic>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace cave::winesheet {

class TF_web_GetWineList : public QDialog {
    Q_OBJECT
  public:
    explicit TF_web_GetWineList(QWidget* parent = nullptr);
    ~TF_web_GetWineList() override;

    memdata::MemData MD_Liste;      // the wines found, on the chosen row after OK
    memdata::MemData MD_Cepages;    // its varieties, when fetched
    memdata::MemData MD_Producteur; // its producer, when fetched

    QLineEdit* searchBox() const { return m_search; }
    QTableView* listView() const { return m_list; }
    QPushButton* okButton() const { return m_ok; }
    // Runs the search of the text in the box.
    void search();
    // OK: fetches the chosen wine's children, then closes with OK.
    void choose();

  protected:
    void done(int result) override;

  private:
    void buildLayout();
    void translate();
    void showColumns();
    void updateOk();
    // GET on a worker thread; the page, or none after a failure or Cancel.
    std::optional<QByteArray> fetch(const QString& url);
    // The page into `table` through "<file>.html"; false after a message.
    bool loadPage(const QByteArray& page, const QString& file, memdata::MemData& table, bool quiet);

    settings::KnowledgeBaseSettings m_settings;
    std::atomic_bool m_cancel{false};
    bool m_busy = false;
    int m_pendingResult = -1;
    QLabel* m_title = nullptr;
    QLabel* m_hint = nullptr;
    QLineEdit* m_search = nullptr;
    QPushButton* m_find = nullptr;
    QTableView* m_list = nullptr;
    QCheckBox* m_noLongerDisplay = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancelButton = nullptr;
};

} // namespace cave::winesheet
