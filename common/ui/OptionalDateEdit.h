// A date edit without time that may also be empty: the Delete key, or
// Backspace over the whole selected date, empties it.
#pragma once

#include <QDateEdit>

#include <optional>

namespace cave::ui {

// The locale's short date with every section typed as digits: month names
// become numbers, day names go, the year has four digits.
QString typedDateFormat(const QLocale& locale);

class OptionalDateEdit : public QDateEdit {
    Q_OBJECT
  public:
    explicit OptionalDateEdit(QWidget* parent = nullptr);

    std::optional<QDate> value() const;
    void setValue(const std::optional<QDate>& date);
    bool isEmpty() const { return !value().has_value(); }
    void clear() override;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace cave::ui
