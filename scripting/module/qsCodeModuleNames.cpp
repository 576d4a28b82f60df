// Code modules: placing and moving programs, and the names they hand out or refuse.
#include "qsCodeModule.h"

#include "qsSyntaxError.h"
#include "qsToken.h"

#include <algorithm>

namespace cave::qs {

namespace {

// Syntax error codes of a global const or var that clashes with the other kind.
constexpr int kDeclaredAsGlobalVariable = 4;
constexpr int kDeclaredAsGlobalConstant = 5;

QByteArray firstFreeName(const QByteArray& base, const std::function<bool(const QByteArray&)>& taken)
{
    for (int n = 1;; ++n) {
        const QByteArray name = base + QByteArray::number(n);
        if (!taken(name))
            return name;
    }
}

} // namespace

void TqsCodeModule::InsertProgram(int index, TqsProgram* program)
{
    AddProgram(program);
    const auto at = std::find(m_locals.begin(), m_locals.end(), program);
    if (at == m_locals.end())
        return; // a global program: placed by its slot
    const auto to = m_locals.begin() + std::clamp<qsizetype>(index, 0, qsizetype(m_locals.size()) - 1);
    if (to < at)
        std::rotate(to, at, at + 1);
    else
        std::rotate(at, at + 1, to + 1);
}

void TqsCodeModule::Transfer(TqsCodeModule& other)
{
    if (&other == this)
        return;
    for (TqsProgram* p : other.allPrograms()) {
        other.RemoveProgram(p);
        AddProgram(p);
    }
}

QByteArray TqsCodeModule::GetUniqueGlobalProgramName(const QByteArray& base) const
{
    return firstFreeName(base, [this](const QByteArray& name) { return FindGlobalProgram(name) != nullptr; });
}

QByteArray TqsCodeModule::GetValidName(const QByteArray& prefix) const
{
    return firstFreeName(prefix, [this](const QByteArray& name) { return bool(FindUserObject(name)); });
}

bool TqsCodeModule::isGlobal(const TqsProgram* program) const
{
    return program == m_const || program == m_var || m_globalSet.contains(program);
}

void TqsCodeModule::checkUniqueGlobal(TqsProgram* program, TqsToken* token, TqsSyntaxError*& error)
{
    const QByteArray& name = token->GetAsString();
    TqsValue* found = nullptr; // a reference: not owned
    if (program == m_const && program->IsGlobalVar(name, found))
        error = program->TokenToSyntaxError(token, TqsTokens(), kDeclaredAsGlobalVariable);
    else if (program == m_var && program->IsGlobalConst(name, found))
        error = program->TokenToSyntaxError(token, TqsTokens(), kDeclaredAsGlobalConstant);
}

} // namespace cave::qs
