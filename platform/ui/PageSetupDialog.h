// Paper, orientation and margins of a grid printout, with the print
// system's texts.
#pragma once

#include "GridPrintSettings.h"
#include "PrintTexts.h"

#include <QDialog>

class QComboBox;
class QDoubleSpinBox;
class QFormLayout;
class QRadioButton;

namespace cave::ui {

class PageSetupDialog : public QDialog {
    Q_OBJECT
  public:
    // settings gives the values the controls start from, and texts supplies the print system's
    // captions.
    PageSetupDialog(const GridPrintSettings& settings, const PrintTexts& texts, QWidget* parent = nullptr);

    GridPrintSettings settings() const;

  private:
    // Adds a row to form with label and a spin box starting at value, and returns the box for one
    // of the margin fields below.
    QDoubleSpinBox* addMargin(QFormLayout* form, const QString& label, double value);

    GridPrintSettings m_settings;
    QComboBox* m_paper;
    QRadioButton* m_portrait;
    QRadioButton* m_landscape;
    QDoubleSpinBox* m_top;
    QDoubleSpinBox* m_bottom;
    QDoubleSpinBox* m_left;
    QDoubleSpinBox* m_right;
    QDoubleSpinBox* m_header;
    QDoubleSpinBox* m_footer;
};

} // namespace cave::ui
