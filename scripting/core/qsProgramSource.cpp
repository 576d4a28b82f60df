// Programs: the source text, its body and the program shells.
#include "qsProgram.h"

#include "qsParser.h"

#include <algorithm>

namespace cave::qs {

QByteArray TqsProgram::GetSource() const
{
    return m_lines.join("\r\n");
}

void TqsProgram::SetSource(const QByteArray& text)
{
    const QList<QByteArray> lines = qsNormalizeLineEnds(text).split('\r');
    QList<QByteArray> cleaned;
    cleaned.reserve(lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i)
        cleaned.append(i == 0 ? lines[i] : lines[i].mid(1)); // drop the LF after each CR
    if (cleaned == m_lines)
        return;
    m_lines = cleaned;
    if (m_compiling)
        return;
    bool notify = false;
    if (onSetSource)
        onSetSource(this, notify);
    if (notify)
        SendNotify(this, opSourceChanged);
    SourceModified = true;
    m_bodyLocated = false;
    m_compiled = false;
    if (m_active == 0)
        clearCompiledState(true);
}

QByteArray TqsProgram::GetDeclaration() const
{
    return m_lines.isEmpty() ? QByteArray() : m_lines.first();
}

QByteArray TqsProgram::GetBlock() const
{
    QByteArray block;
    for (qsizetype i = 1; i < m_lines.size(); ++i)
        block += m_lines[i] + "\r\n";
    return block;
}

void TqsProgram::setBodyRange(int start, int end)
{
    const int lastLine = int(m_lines.size()) - 1;
    start = std::clamp(start, 0, std::max(0, lastLine));
    m_bodyStart = start;
    m_bodyEnd = std::max(end, start - 1); // an empty body ends just before it starts
    m_bodyLocated = true;
}

void TqsProgram::LocateBodyText()
{
    TqsParser parser;
    parser.Read(GetSource());
    int beginLine = 0;
    int endLine = 0;
    for (int i = 0; i < parser.GetTokenCount(); ++i) {
        const TqsToken* token = parser.GetTokenForIndex(i);
        if (token->tokenType() == ttBegin && beginLine == 0)
            beginLine = token->line();
        if (token->tokenType() == ttEnd)
            endLine = token->line();
    }
    const int start = beginLine; // the line after "begin", as a 0-based index
    const int end = endLine > 0 ? endLine - 2 : int(m_lines.size()) - 1;
    setBodyRange(start, end);
}

int TqsProgram::GetBodyTextStart()
{
    if (!m_bodyLocated)
        LocateBodyText();
    return m_bodyStart;
}

int TqsProgram::GetBodyTextEnd()
{
    if (!m_bodyLocated)
        LocateBodyText();
    return m_bodyEnd;
}

QByteArray TqsProgram::GetBodyText()
{
    const int start = GetBodyTextStart();
    const int end = std::min(GetBodyTextEnd(), int(m_lines.size()) - 1);
    return start > end ? QByteArray() : m_lines.mid(start, end - start + 1).join("\r\n");
}

void TqsProgram::SetBodyText(const QByteArray& text)
{
    const int start = GetBodyTextStart();
    const int end = std::min(GetBodyTextEnd(), int(m_lines.size()) - 1);
    QList<QByteArray> lines = m_lines.mid(0, start);
    lines.append(qsNormalizeLineEnds(text));
    if (end + 1 < m_lines.size())
        lines.append(m_lines.mid(end + 1));
    SetSource(lines.join("\r\n"));
}

void TqsProgram::GenerateProgramShell()
{
    if (ProgramType == ttFunction || IsFunctionType)
        SetSource("function " + ProgramName + ": Variant;\r\nbegin\r\n\r\n  Result := \r\n\r\nend;");
    else
        SetSource("procedure " + ProgramName + ";\r\nbegin\r\n\r\nend;");
}
} // namespace cave::qs
