// A spin box for decimals whose typed text is read as every typed number is
// (readTypedNumber, in the program language), never by the process locale:
// "12,5" and "12.5" are both twelve and a half. A text that reads two ways
// or lies outside the range is not taken: the box keeps its value.
#pragma once

#include <QDoubleSpinBox>

namespace cave::ui {

class NumberSpinBox : public QDoubleSpinBox {
    Q_OBJECT
  public:
    explicit NumberSpinBox(QWidget* parent = nullptr);

    QValidator::State validate(QString& input, int& pos) const override;
    double valueFromText(const QString& text) const override;
    QString textFromValue(double value) const override;

  private:
    QString typedPart(const QString& input) const;
};

} // namespace cave::ui
