/*
 * A modal page-setup form that edits a copy of GridPrintSettings. The constructor fills a paper
 * combo, orientation radios and six margin spin boxes from the given settings, with labels taken
 * from PrintTexts. settings() reads the widgets back into a copy of the stored settings. Fields
 * the dialog does not show therefore come back unchanged. Nothing is applied until the caller asks
 * for settings(), normally after exec() accepts.
 */
#include "PageSetupDialog.h"

#include "NumberSpinBox.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace cave::ui {

namespace {

// The only papers offered. A paper not in this list leaves the combo on its first item (A4), and
// settings() then returns A4.
constexpr QPageSize::PageSizeId kPapers[] = {QPageSize::A4, QPageSize::A3, QPageSize::A5, QPageSize::Letter,
                                             QPageSize::Legal};

} // namespace

PageSetupDialog::PageSetupDialog(const GridPrintSettings& settings, const PrintTexts& texts, QWidget* parent)
    : QDialog(parent), m_settings(settings)
{
    setWindowTitle(texts.text("sdxPageSetupCaption"));
    auto* layout = new QVBoxLayout(this);

    auto* paperBox = new QGroupBox(texts.text("sdxPaper"), this);
    auto* paperForm = new QFormLayout(paperBox);
    m_paper = new QComboBox(paperBox);
    for (QPageSize::PageSizeId id : kPapers) {
        // The size id is kept as item data, because settings() rebuilds the page size from it, not
        // from the shown name.
        m_paper->addItem(QPageSize::name(id), int(id));
        if (settings.paper.id() == id)
            m_paper->setCurrentIndex(m_paper->count() - 1);
    }
    paperForm->addRow(texts.text("sdxPaperSize"), m_paper);
    layout->addWidget(paperBox);

    auto* orientationBox = new QGroupBox(texts.text("sdxOrientation"), this);
    auto* orientation = new QVBoxLayout(orientationBox);
    m_portrait = new QRadioButton(texts.text("sdxPortrait"), orientationBox);
    m_landscape = new QRadioButton(texts.text("sdxLandscape"), orientationBox);
    (settings.orientation == QPageLayout::Landscape ? m_landscape : m_portrait)->setChecked(true);
    orientation->addWidget(m_portrait);
    orientation->addWidget(m_landscape);
    layout->addWidget(orientationBox);

    auto* marginBox = new QGroupBox(texts.text("sdxMargins"), this);
    auto* margins = new QFormLayout(marginBox);
    // Rows appear as top, bottom, left, right, header, footer. settings() reorders the four
    // margins into the left, top, right, bottom order that QMarginsF expects.
    m_top = addMargin(margins, texts.text("sdxMarginTop"), settings.margins.top());
    m_bottom = addMargin(margins, texts.text("sdxMarginBottom"), settings.margins.bottom());
    m_left = addMargin(margins, texts.text("sdxMarginLeft"), settings.margins.left());
    m_right = addMargin(margins, texts.text("sdxMarginRight"), settings.margins.right());
    m_header = addMargin(margins, texts.text("sdxMarginHeader"), settings.headerMm);
    m_footer = addMargin(margins, texts.text("sdxMarginFooter"), settings.footerMm);
    layout->addWidget(marginBox);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // Standard buttons get the program's own texts instead of Qt's translations.
    buttons->button(QDialogButtonBox::Ok)->setText(texts.text("sdxBtnOK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(texts.text("sdxBtnCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

QDoubleSpinBox* PageSetupDialog::addMargin(QFormLayout* form, const QString& label, double value)
{
    // NumberSpinBox reads "12,5" and "12.5" alike. setValue clamps to 0–100 and rounds to two
    // decimals, so a stored 150 comes back as 100 when the dialog is accepted.
    auto* spin = new NumberSpinBox(this);
    spin->setRange(0, 100);
    spin->setDecimals(2);
    spin->setValue(value);
    form->addRow(label, spin);
    return spin;
}

GridPrintSettings PageSetupDialog::settings() const
{
    // Starting from the stored copy preserves every field the dialog has no widget for.
    GridPrintSettings s = m_settings;
    // The combo's item data is turned back into a page size id, so the name shown plays no part.
    s.paper = QPageSize(QPageSize::PageSizeId(m_paper->currentData().toInt()));
    s.orientation = m_landscape->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait;
    s.margins = QMarginsF(m_left->value(), m_top->value(), m_right->value(), m_bottom->value());
    s.headerMm = m_header->value();
    s.footerMm = m_footer->value();
    return s;
}

} // namespace cave::ui
