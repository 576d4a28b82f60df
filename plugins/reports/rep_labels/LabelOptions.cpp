#include "LabelOptions.h"

#include "LabelSheets.h"
#include "Language.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QVBoxLayout>

namespace cave::reports {

LabelOptions::LabelOptions(const QString& reportsFolder, QWidget* parent)
    : TF_Choix_Rapport(parent), m_folder(reportsFolder)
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
    m_a4->setChecked(true);
    auto* paperLayout = new QVBoxLayout(paper);
    paperLayout->addWidget(m_a4);
    paperLayout->addWidget(m_letter);
    body()->addWidget(caption);
    body()->addWidget(m_list);
    body()->addWidget(paper);
    connect(m_a4, &QRadioButton::toggled, this, &LabelOptions::listSheets);
    listSheets();
}

void LabelOptions::listSheets()
{
    m_list->clear();
    const QString paperWord = m_a4->isChecked() ? QStringLiteral("A4") : QStringLiteral("Letter");
    for (const LabelSheet& sheet : labelSheets(m_folder, paperWord)) {
        auto* item = new QListWidgetItem(sheet.displayName, m_list);
        item->setData(Qt::UserRole, sheet.fileName);
    }
}

QString LabelOptions::templateFile() const
{
    const QListWidgetItem* item = m_list->currentItem();
    return item && item->isSelected() ? item->data(Qt::UserRole).toString() : QString();
}

bool LabelOptions::acceptOptions()
{
    return !templateFile().isEmpty();
}

} // namespace cave::reports
