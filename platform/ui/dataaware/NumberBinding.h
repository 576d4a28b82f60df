// A number typed in a line edit: read with the user's locale or with '.',
// blank for null, shown with a fixed number of decimals; a text that is not
// a number, or below the minimum, is refused and the stored value shown again.
#pragma once

#include "FieldBinding.h"

#include <optional>

class QLineEdit;

namespace cave::ui::dataaware {

class NumberBinding : public FieldBinding {
    Q_OBJECT
  public:
    NumberBinding(RecordSource* source, const QString& field, QLineEdit* editor, int decimals = 0);

    void setMinimum(double minimum) { m_minimum = minimum; }

  protected:
    void showValue(const QVariant& value) override;
    void setEditable(bool editable) override;

  private:
    void finishEditing();

    QLineEdit* m_edit;
    int m_decimals;
    std::optional<double> m_minimum;
};

} // namespace cave::ui::dataaware
