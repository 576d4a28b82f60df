// The dishes that go with one appellation, in a small translucent window
// that stays on top; "Cave_message_Show_Appellation" switches the
// appellation while it is open.
#pragma once

#include <QDialog>

class QSlider;

namespace cave {
class TDM_Objet;
}
namespace cave::memdata {
class MemData;
}

namespace cave::accord {

class TF_Accords : public QDialog {
    Q_OBJECT
  public:
    TF_Accords(TDM_Objet& dm, memdata::MemData& pairings, QWidget* parent = nullptr);

    void setFilterCode(const QString& code) { m_filterCode = code; }
    QString filterCode() const { return m_filterCode; }

  protected:
    void showEvent(QShowEvent* event) override;
    void customEvent(QEvent* event) override;

  private:
    void reload();

    TDM_Objet& m_dm;
    memdata::MemData& m_pairings;
    QString m_filterCode = QStringLiteral("-1");
    QSlider* m_transparency;
};

} // namespace cave::accord
