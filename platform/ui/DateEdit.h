// The program's date editor. Every section is typed as digits: a click
// selects the section under the pointer so that digits replace it, a full
// section hands over to the next, a separator typed moves on, and a whole
// date typed from the first section ("08032026", "08/03/2026") fills them
// all. Where a date may be missing, the editor may stand empty: the Delete
// key, or Backspace over the whole date, empties it; a digit typed into an
// empty editor starts from today.
#pragma once

#include <QDateEdit>

#include <optional>

namespace cave::ui {

// The locale's date pattern (DisplayTexts.h) with every section typed as
// digits: month names become numbers, day names go, day and month take two
// digits, the year four.
QString typedDateFormat(const QLocale& locale);

class DateEdit : public QDateEdit {
    Q_OBJECT
  public:
    enum class Empty { Allowed, Refused };

    explicit DateEdit(QWidget* parent = nullptr, Empty empty = Empty::Allowed);

    std::optional<QDate> value() const;
    void setValue(const std::optional<QDate>& date);
    bool isEmpty() const { return !value().has_value(); }
    void clear() override;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool sectionUntouched() const;
    void typeSeparator();
    void prepareForDigit();

    bool m_emptyAllowed;
};

} // namespace cave::ui
