// A compile error recorded on its program.
#pragma once

#include "qsRelative.h"

#include <QString>

namespace cave::qs {

class TqsSyntaxError : public TqsRelative {
  public:
    TqsSyntaxError() { setChildTypeValue(child::SyntaxError); }
    QByteArray ClassName() const override { return QByteArrayLiteral("TqsSyntaxError"); }

    int ErrorCode = -1;
    int CharPos = 0; // the token's column (0-based)
    int LineNo = 0;  // the token's line (1-based; 0 without token)
    QString Msg;
    QByteArray tokenText;

    // "Error: <program>, Line <no>: " + Msg.
    QString ErrorMessage(const QByteArray& programName) const;
};

} // namespace cave::qs
