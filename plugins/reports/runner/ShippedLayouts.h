// Every layout the report libraries ship, as the calls that print it: each
// library once, the wine list in its five arrangements and the labels on each
// label sheet of the reports folder. Shared by the sample printer and the
// tests that look at every page.
#pragma once

#include <QList>
#include <QString>

class QDialog;

namespace cave::reports {

struct LayoutSample {
    QString library;
    QString where;  // "_WHERE"
    QString free;   // "_LIBRE"
    QString choice; // the options dialog's button to pick, or a label sheet's file
};

// With `labelSheets` empty, rep_labels is listed once with no sheet chosen.
QList<LayoutSample> shippedLayouts(const QStringList& labelSheets = {});

// The label sheets ("etiq_*.rtm") of a reports folder, by name.
QStringList labelSheetFiles(const QString& reportsFolder);

// Picks `choice` in an options dialog: the button of that name, or the label
// sheet of that file (its paper first); a list with nothing picked gets its
// first entry.
bool pickChoice(QDialog& dialog, const QString& choice);

} // namespace cave::reports
