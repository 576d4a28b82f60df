// Declaration programs.
#include "qsDeclarationProgram.h"

namespace cave::qs {

// The body starts at line index 1, just after the header line. With no "begin" line it runs to the
// last line: for three lines and no "begin", the range is 1 to 2.
void TqsDeclarationProgram::LocateBodyText()
{
    const QList<QByteArray> lines = sourceLines();
    int end = int(lines.size()) - 1;
    for (int i = 0; i < lines.size(); ++i) {
        if (lines[i].contains("begin")) {
            end = i - 1;
            break;
        }
    }
    setBodyRange(1, end);
}

void TqsDeclarationProgram::GenerateProgramShell()
{
    ProgramType = ttProcedure;
    IsFunctionType = false;
    TqsProgram::GenerateProgramShell();
    // Ends up as, for example, "var" CR LF followed by three spaces of indent.
    SetBodyText(sectionWord() + "\r\n   ");
}

} // namespace cave::qs
