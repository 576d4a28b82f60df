// Programs: the source text, its body and the program shells.
#include "qsProgram.h"

#include "qsParser.h"

#include <algorithm>

namespace cave::qs {

namespace {

// The lines of a text whose line ends are all CR LF.
QList<QByteArray> splitLines(const QByteArray& text)
{
    // Lines are split on LF and a trailing CR is dropped, so "a\r\nb" gives "a" and "b".
    QList<QByteArray> lines = text.split('\n');
    for (QByteArray& line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    return lines;
}

} // namespace

QByteArray TqsProgram::GetSource() const
{
    return m_source;
}

void TqsProgram::SetSource(const QByteArray& text)
{
    // Text is compared after normalization, so setting the same text with other line ends does
    // nothing and notifies no one.
    const QByteArray normalized = qsNormalizeLineEnds(text);
    if (normalized == m_source)
        return;
    m_source = normalized;
    // While compiling, only the text is stored: nobody is notified and the compiled state stays.
    if (m_compiling)
        return;
    bool notify = false;
    // The onSetSource hook decides whether listeners hear of the change.
    if (onSetSource)
        onSetSource(this, notify);
    if (notify)
        SendNotify(this, opSourceChanged);
    SourceModified = true;
    m_bodyLocated = false;
    m_compiled = false;
    // Compiled state is cleared only when no run of this program is active.
    if (m_active == 0)
        clearCompiledState(true);
}

QList<QByteArray> TqsProgram::sourceLines() const
{
    return splitLines(m_source);
}

QByteArray TqsProgram::GetDeclaration() const
{
    // The declaration is the first line, up to the first CR.
    const qsizetype end = m_source.indexOf('\r');
    return end < 0 ? m_source : m_source.left(end);
}

QByteArray TqsProgram::GetBlock() const
{
    const qsizetype end = m_source.indexOf('\n');
    // The block is everything after the first LF, with a CR LF appended.
    return end < 0 ? QByteArray() : m_source.mid(end + 1) + "\r\n";
}

void TqsProgram::setBodyRange(int start, int end)
{
    const int lastLine = int(m_source.count('\n'));
    // start is kept within the source's existing line indexes.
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
    const int end = endLine > 0 ? endLine - 2 : int(m_source.count('\n'));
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
    const QList<QByteArray> lines = sourceLines();
    // The end is capped at the last line in case the source has become shorter.
    const int end = std::min(GetBodyTextEnd(), int(lines.size()) - 1);
    return start > end ? QByteArray() : lines.mid(start, end - start + 1).join("\r\n");
}

void TqsProgram::SetBodyText(const QByteArray& text)
{
    const int start = GetBodyTextStart();
    const QList<QByteArray> old = sourceLines();
    const int end = std::min(GetBodyTextEnd(), int(old.size()) - 1);
    // The lines before and after the body are kept, and the new text goes between them. An empty
    // body inserts before its start line.
    QList<QByteArray> lines = old.mid(0, start);
    lines.append(qsNormalizeLineEnds(text));
    if (end + 1 < old.size())
        lines.append(old.mid(end + 1));
    SetSource(lines.join("\r\n"));
}

void TqsProgram::GenerateProgramShell()
{
    // A function shell declares a Variant result and leaves a "Result :=" line to fill in.
    if (ProgramType == ttFunction || IsFunctionType)
        SetSource("function " + ProgramName + ": Variant;\r\nbegin\r\n\r\n  Result := \r\n\r\nend;");
    else
        SetSource("procedure " + ProgramName + ";\r\nbegin\r\n\r\nend;");
}
} // namespace cave::qs
