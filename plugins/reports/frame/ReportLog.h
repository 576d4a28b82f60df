// The monthly log of the report libraries: "LOG/yyyymm.LOG" in the program
// folder when it can be written, else in the data folder.
#pragma once

#include <QDateTime>
#include <QString>

namespace cave::reports {

// The folder the log goes to (created when missing); empty when neither can be written.
QString logFolder();

// Appends "level     dd hh:nn:ss source(16) message" CR LF; the account's
// password never reaches the file. Failures are swallowed.
void WriteLog(const QString& source, int level, const QString& message);
// The same at a given time (tests).
void writeLogAt(const QDateTime& when, const QString& source, int level, const QString& message);

} // namespace cave::reports
