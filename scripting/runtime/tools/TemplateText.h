// Where a report's code stream stands in a template's text, so that rtm-code rewrites that
// one value and leaves every other byte of the file as it was.
#pragma once

#include <QByteArray>
#include <QString>

struct StreamPlace {
    // The stream's text between its quotes, when the code object has one.
    qsizetype start = -1;
    qsizetype length = 0;
    // Otherwise the "code" member to insert at `insertAt` (before the closing brace).
    qsizetype insertAt = -1;
    QByteArray member;
};

// The place of the main report's stream (an empty sub-report name) or of the named
// sub-report's, with `stream` as the text of a new member; false with the reason.
[[nodiscard]] bool findStreamPlace(const QByteArray& text, const QString& subReport, const QByteArray& stream,
                                   StreamPlace& place, QString* error);
