/*
 * Adds named tick boxes to a report options dialog and finds them again by object name. The name
 * is therefore the only link between creating a box and reading it.
 */
#include "OptionControls.h"

#include "F_Choix_Rapport.h"
#include "Language.h"

#include <QCheckBox>
#include <QVBoxLayout>

namespace cave::reports {

QCheckBox* addOptionCheck(TF_Choix_Rapport& dialog, const QString& name, const QString& key, bool checked)
{
    auto* box = new QCheckBox(cave::GetLangText(key, QStringLiteral("CommonMessages")), &dialog);
    box->setObjectName(name);
    box->setChecked(checked);
    dialog.body()->addWidget(box);
    return box;
}

bool optionChecked(const TF_Choix_Rapport& dialog, const QString& name)
{
    const auto* box = dialog.findChild<QCheckBox*>(name);
    return box && box->isChecked();
}

} // namespace cave::reports
