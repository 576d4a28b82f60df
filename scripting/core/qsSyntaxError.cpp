// Compile errors.
#include "qsSyntaxError.h"

#include "qsMessages.h"

namespace cave::qs {

QString TqsSyntaxError::ErrorMessage(const QByteArray& programName) const
{
    // The head is message 933 with the program name and LineNo filled in as its parameters.
    const QString head =
        qsFormat(qlSetMessageParameters(qlLoadStr(933)), {QString::fromUtf8(programName), QString::number(LineNo)});
    return head + QLatin1String(": ") + Msg;
}

} // namespace cave::qs
