// Calls a report library through its entry point with a parameter block, as
// the host does, answering its options dialog when one opens. Used by the
// report tests and by the tool that prints every report from a cellar.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QDialog;

namespace cave::reports {

struct ReportCall {
    QString library;                         // "rep_inventory"
    QString database;                        // the cellar file
    QString language = QStringLiteral("EN"); // "EN" or "FR"
    QString where;                           // "_WHERE" when not empty
    QString free;                            // "_LIBRE" when not empty
    QString reportsFolder;                   // where <library>.so lies; the program folder's Reports/ when empty
    QString user;
    QString password;
    // Acts on each options dialog (ticks, choices) before OK is pressed;
    // answering false presses Cancel instead.
    std::function<bool(QDialog&)> dialog;
};

struct ReportCallResult {
    bool loaded = false; // the library and its entry were found
    bool answer = false; // what ImprimeEtat answered
    QString error;       // why the library could not be called
    int dialogs = 0;     // options dialogs that opened
};

// The language file of a language code ("FR" Francais.ISL, else English.ISL).
QString languageFileOf(const QString& language);

// The parameter block the host passes for `call`.
QByteArray reportBlock(const ReportCall& call);

ReportCallResult callReport(const ReportCall& call);

} // namespace cave::reports
