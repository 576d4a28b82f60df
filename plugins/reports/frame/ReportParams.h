// The parameter block of a report call, read into one module-wide record.
#pragma once

#include <QString>
#include <QStringList>

namespace cave::reports {

// Every field is the trimmed value of its key; AppPath ends with '/'.
struct TReportParams {
    QString User;         // "_USER"
    QString Password;     // "_PASSWORD"
    QString Database;     // "_DATABASE"
    QString Dll;          // "_DLL"
    QString LanguageFile; // "_LANGUAGE_FILE"
    QString AppPath;      // "_CHEMIN_APP"
    QString Where;        // "_WHERE"
    QString Title;        // "_TITRE"
    QString SubTitle;     // "_SOUS_TITRE"
    QString Free;         // "_LIBRE"
    QString Language;     // "_LANGUE"
};

// This module's record.
TReportParams& reportParams();

// Fills the record from "NAME=value" lines (names without regard to case,
// the first line of a name counts), points the language texts at AppPath +
// LanguageFile and answers whether that file exists.
bool ParseReportParams(const QStringList& lines);

// The line to add to a statement for a condition: "" when the condition is
// blank, the condition itself when its upper-case form starts with "WHERE ",
// else "WHERE " + condition.
QString whereLine(const QString& condition);

// The engine's language ordinal of "_LANGUE": "FR" 4, "ES" 9, "BL" 2, "DE" 5, any other 3.
int reportLanguageOrdinal(const QString& language);

} // namespace cave::reports
