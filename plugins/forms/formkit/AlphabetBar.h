// The letter buttons "A" to "Z", the button for every row and the quick
// search box of a list window. One letter button is down at a time (none
// before the first click); clicking one reports its letter, empty for all.
#pragma once

#include <QWidget>

class QAbstractButton;
class QLabel;
class QLineEdit;

namespace cave::forms {

class AlphabetBar : public QWidget {
    Q_OBJECT
  public:
    explicit AlphabetBar(QWidget* parent = nullptr);

    void setTexts(const QString& allCaption, const QString& searchCaption);
    QLineEdit* searchBox() const { return m_search; }
    QAbstractButton* button(const QString& letter) const; // empty: the "all" button
    bool hasDownButton() const { return m_down != nullptr; }
    // Clicks the button that is down again; false when none is.
    bool replayDownButton();

  signals:
    void letterClicked(const QString& letter);
    void searchEdited(const QString& text);

  private:
    void click(QAbstractButton* button);

    QList<QAbstractButton*> m_letters;
    QAbstractButton* m_all;
    QAbstractButton* m_down = nullptr;
    QLabel* m_searchLabel;
    QLineEdit* m_search;
};

} // namespace cave::forms
