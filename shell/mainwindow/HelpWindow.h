// The program's help in a window of its own, for desktops that cannot open
// the HTML help themselves.
#pragma once

#include <QDialog>

class QTextBrowser;

namespace cave::shell {

class HelpWindow : public QDialog {
    Q_OBJECT
  public:
    HelpWindow(const QString& helpFile, QWidget* parent);

    QTextBrowser* browser() const { return m_browser; }

  private:
    QTextBrowser* m_browser;
};

} // namespace cave::shell
