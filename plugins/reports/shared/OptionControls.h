// Controls the options dialogs of several report libraries share.
#pragma once

#include <QString>

class QCheckBox;

namespace cave::reports {

class TF_Choix_Rapport;

// A tick box named `name` with the text of `key` in "CommonMessages".
QCheckBox* addOptionCheck(TF_Choix_Rapport& dialog, const QString& name, const QString& key, bool checked);
// The tick box of that name in a dialog (false when there is none).
bool optionChecked(const TF_Choix_Rapport& dialog, const QString& name);

} // namespace cave::reports
