// Source files of several programs.
#include "qsScriptFile.h"

#include "qsParser.h"
#include "qsProgram.h"
#include "qsQSPProgramCallValue.h"
#include "qsSyntaxError.h"

namespace cave::qs {

TqsScriptFile::TqsScriptFile() = default;

TqsScriptFile::~TqsScriptFile()
{
    // Calls between programs are links: free the programs last to first.
    while (!m_programs.empty())
        m_programs.pop_back();
}

TqsProgram* TqsScriptFile::find(const QByteArray& name) const
{
    for (const auto& program : m_programs) {
        if (program->ProgramName.compare(name, Qt::CaseInsensitive) == 0)
            return program.get();
    }
    return nullptr;
}

void TqsScriptFile::resolve(const QByteArray& name, TqsValue*& value) const
{
    value = nullptr;
    TqsProgram* called = find(name);
    if (!called || called->ProgramType == ttUnknown)
        return; // no header read: not callable
    auto* call = new TqsQSPProgramCallValue;
    call->SetProgramObject(called);
    value = call;
}

void TqsScriptFile::load(const QByteArray& text)
{
    m_programs.clear();
    const QByteArray source = qsNormalizeLineEnds(text);
    TqsParser parser;
    parser.Read(source);
    // Byte offset of each line start, to cut the text at the program headers.
    std::vector<qsizetype> lineStarts{0};
    for (qsizetype i = 0; i < source.size(); ++i) {
        if (source[i] == '\n')
            lineStarts.push_back(i + 1);
    }
    struct Cut {
        qsizetype offset;
        int line;
        int column;
    };
    std::vector<Cut> cuts;
    for (int i = 0; i < parser.GetTokenCount(); ++i) {
        const TqsToken* token = parser.GetTokenForIndex(i);
        if (token->tokenType() != ttProcedure && token->tokenType() != ttFunction)
            continue;
        const qsizetype offset = lineStarts[size_t(token->line() - 1)] + token->column();
        cuts.push_back({cuts.empty() ? 0 : offset, cuts.empty() ? 1 : token->line(), cuts.empty() ? 0 : token->column()});
    }
    if (cuts.empty())
        cuts.push_back({0, 1, 0});
    for (size_t i = 0; i < cuts.size(); ++i) {
        const qsizetype end = i + 1 < cuts.size() ? cuts[i + 1].offset : source.size();
        // Leading blank lines and blanks keep the file's positions.
        const QByteArray padding = QByteArray("\r\n").repeated(cuts[i].line - 1) + QByteArray(cuts[i].column, ' ');
        auto program = std::make_unique<TqsProgram>();
        program->SetSource(padding + source.mid(cuts[i].offset, end - cuts[i].offset));
        program->onGetGlobalProgram = [this](const QByteArray& name, TqsValue*& value) { resolve(name, value); };
        m_programs.push_back(std::move(program));
    }
    for (const auto& program : m_programs)
        program->Compile(false, true);
    for (const auto& program : m_programs)
        program->Compile(false, false);
}

TqsSyntaxError* TqsScriptFile::firstError(TqsProgram** owner) const
{
    for (const auto& program : m_programs) {
        if (program->GetSyntaxErrorCount() > 0) {
            if (owner)
                *owner = program.get();
            return program->GetSyntaxErrorForIndex(0);
        }
    }
    return nullptr;
}

} // namespace cave::qs
