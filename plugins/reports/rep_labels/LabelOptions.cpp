/*
 * Builds the label-sheet dialog: a list of the sheets in the reports folder for the ticked paper
 * size, above two paper radio buttons. The constructor reads the last sheet from settings, ticks
 * Letter when that name contains "Letter" and A4 otherwise, then fills the list. Toggling the
 * paper refills the list. OK is refused with a warning while no sheet is selected; otherwise
 * rememberSheet writes the chosen file back to settings. The list shows each sheet's display name
 * and keeps its file name in the item's data.
 */
#include "LabelOptions.h"

#include "LabelSheets.h"
#include "LangMessageBox.h"
#include "Language.h"
#include "MessageBox.h"
#include "Settings.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QVBoxLayout>

namespace cave::reports {

namespace {

// The settings section and key that both the constructor's read and rememberSheet's write use.
const QString kSection = QStringLiteral("rep_labels");
const QString kLastSheet = QStringLiteral("LastLabelSheet");

} // namespace

LabelOptions::LabelOptions(const QString& reportsFolder, QWidget* parent)
    : TF_Choix_Rapport(parent), m_folder(reportsFolder),
      m_lastSheet(settings::IniReadString(kSection, kLastSheet, QString()))
{
    auto* caption = new QLabel(GetLangText(QStringLiteral("SelectLabelType"), QStringLiteral("rep_labels")), this);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("LB_Type"));
    m_list->setMinimumSize(360, 160);
    auto* paper = new QGroupBox(GetLangText(QStringLiteral("PaperSize"), QStringLiteral("CommonMessages")), this);
    paper->setObjectName(QStringLiteral("RG_PaperSize"));
    m_a4 = new QRadioButton(QStringLiteral("A4 (FR)"), paper);
    m_letter = new QRadioButton(QStringLiteral("Letter (US)"), paper);
    m_a4->setObjectName(QStringLiteral("A4"));
    m_letter->setObjectName(QStringLiteral("Letter"));
    // For example, a stored "etiq_Letter_…" name ticks Letter, while an empty or vanished A4 name
    // ticks A4.
    const bool letter = m_lastSheet.contains(QLatin1String("Letter"));
    (letter ? m_letter : m_a4)->setChecked(true);
    auto* paperLayout = new QVBoxLayout(paper);
    paperLayout->addWidget(m_a4);
    paperLayout->addWidget(m_letter);
    body()->addWidget(caption);
    body()->addWidget(m_list);
    body()->addWidget(paper);
    // Only A4 is connected: both buttons share the group box, so switching either way toggles A4
    // once and the list refills once.
    connect(m_a4, &QRadioButton::toggled, this, &LabelOptions::listSheets);
    listSheets();
}

void LabelOptions::listSheets()
{
    // Cleared first, so the other paper's sheets do not stay listed.
    m_list->clear();
    const QString paperWord = m_a4->isChecked() ? QStringLiteral("A4") : QStringLiteral("Letter");
    for (const LabelSheet& sheet : labelSheets(m_folder, paperWord)) {
        auto* item = new QListWidgetItem(sheet.displayName, m_list);
        item->setData(Qt::UserRole, sheet.fileName);
        if (sheet.fileName == m_lastSheet)
            m_list->setCurrentItem(item);
    }
    // When the last sheet is not among this paper's sheets, the first row is chosen; an empty list
    // leaves nothing chosen.
    if (!m_list->currentItem() && m_list->count() > 0)
        m_list->setCurrentRow(0);
}

QString LabelOptions::templateFile() const
{
    const QListWidgetItem* item = m_list->currentItem();
    // A current item that is not selected, as after clearSelection, counts as no sheet.
    return item && item->isSelected() ? item->data(Qt::UserRole).toString() : QString();
}

bool LabelOptions::acceptOptions()
{
    if (templateFile().isEmpty()) {
        ShowLangMessage(ui::mb::IconWarning, QStringLiteral("NoLabelSheetChosen"), {}, kSection);
        return false;
    }
    rememberSheet();
    return true;
}

// A sheet that cannot be remembered still prints; the user hears why it
// will not be chosen next time.
void LabelOptions::rememberSheet()
{
    const QString chosen = templateFile();
    // An unchanged choice writes nothing.
    if (chosen == m_lastSheet)
        return;
    // On failure m_lastSheet keeps its old value, and acceptOptions still returns true.
    if (!settings::IniWriteString(kSection, kLastSheet, chosen))
        ShowLangMessage(ui::mb::IconWarning, QStringLiteral("LastLabelSheetNotSaved"), {settings::settingsFilePath()},
                        kSection);
    else
        m_lastSheet = chosen;
}

} // namespace cave::reports
