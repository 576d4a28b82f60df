// A number typed in a line edit: read with the user's locale or with '.',
// blank for null, shown with at least a fixed number of decimals. A text
// that is not a number or does not fit the field's column (its kind, range
// and decimals) is refused: the row keeps its value, the editor keeps the
// text for the user to mend, and `refused` tells the form, which tells the
// user and does not save while a field holds a refused text.
#pragma once

#include "FieldBinding.h"
#include "NumberFit.h"

class QLineEdit;

namespace cave::ui::dataaware {

class NumberBinding : public FieldBinding {
    Q_OBJECT
  public:
    // `decimals` are the places always shown; a decimal column may show more.
    NumberBinding(RecordSource* source, const QString& field, QLineEdit* editor, const NumberColumn& column,
                  int decimals = 0);

    const NumberColumn& column() const { return m_column; }
    // The editor shows a text that was refused (until it is mended or the
    // row shown again).
    bool holdsRefusedText() const { return m_refused; }

  signals:
    void refused(const QString& text, cave::NumberRefusal reason);

  protected:
    void showValue(const QVariant& value) override;
    void setEditable(bool editable) override;

  private:
    void finishEditing();

    QLineEdit* m_edit;
    int m_decimals;
    NumberColumn m_column;
    QString m_shown; // the text last shown for the stored value
    bool m_refused = false;
    QString m_refusedText;
};

} // namespace cave::ui::dataaware
