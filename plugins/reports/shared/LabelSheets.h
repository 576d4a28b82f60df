// The label-sheet templates of the program folder ("Reports/etiq_*.rtm"):
// the names the options dialog lists, each kept with its own file.
#pragma once

#include <QList>
#include <QString>

namespace cave::reports {

struct LabelSheet {
    QString displayName; // "A4 21 labels 63.5x38.1mm"
    QString fileName;    // "etiq_A4_21_labels_63.5x38.1mm.rtm"
};

// The sheets of `folder` whose file name holds the paper word ("A4",
// "Letter", exact case), sorted by name; ordinary files only. A sheet is
// shown with the caption of its file's name (without ".rtm") in section
// "LabelSheets" of the language file, else by labelSheetDisplayName().
QList<LabelSheet> labelSheets(const QString& folder, const QString& paperWord);

// "etiq_A4_x.rtm" shown as "A4 x": underscores become blanks, the ".rtm"
// and the leading "etiq " go.
QString labelSheetDisplayName(const QString& fileName);

} // namespace cave::reports
