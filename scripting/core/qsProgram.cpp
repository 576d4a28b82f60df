// Programs: construction, children, the compile driver, statement lists, token walking and
// syntax errors. The other jobs of TqsProgram live beside this file:
//   qsProgramSource.cpp        source text, body text and program shells
//   qsProgramDeclarations.cpp  header, parameters, constants and local variables
//   qsProgramNames.cpp         name resolution
//   qsProgramRun.cpp           the run
#include "qsProgram.h"

#include "qsCaseStatement.h"
#include "qsExpression.h"
#include "qsIfStatement.h"
#include "qsLoops.h"
#include "qsParser.h"
#include "qsRunControl.h"
#include "qsSyntaxError.h"
#include "qsVariableValue.h"

namespace cave::qs {

namespace {
struct TreeFacts {
    int depth = 0;                // levels of nested nodes below the program
    bool needsInitialize = false; // a node does real work in Initialize
};

TreeFacts treeFacts(TqsRelative* node)
{
    TreeFacts facts;
    for (int i = 0; i < node->GetAllChildCount(); ++i) {
        TqsRelative* part = node->GetAllChildForIndex(i);
        if (!part)
            continue;
        if (TqsStatement* statement = part->asStatement(); statement && statement->needsInitialize())
            facts.needsInitialize = true;
        const TreeFacts below = treeFacts(part);
        facts.depth = std::max(facts.depth, below.depth + 1);
        facts.needsInitialize = facts.needsInitialize || below.needsInitialize;
    }
    return facts;
}

} // namespace

TqsProgram::TqsProgram() : m_parser(std::make_unique<TqsParser>())
{
    setKeyPropName(QByteArrayLiteral("ProgramName"));
    setOrderedChildren(true);
}

TqsProgram::~TqsProgram()
{
    ClearGlobalProgramCalls();
    clearCompiledState(true);
    freeList(m_parameters);
    SetResultValue(nullptr);
    FreeChildren();
    m_bin.reset();
}

// ---- children -------------------------------------------------------------------------

void TqsProgram::AddChild(TqsRelative* node)
{
    auto* variable = dynamic_cast<TqsVariableValue*>(node);
    std::vector<TqsVariableValue*>* list = nullptr;
    switch (node->ChildType()) {
    case child::Parameter:
        list = &m_parameters;
        break;
    case child::Constant:
        list = &m_constants;
        break;
    case child::LocalVariable:
        list = &m_localVars;
        break;
    case child::SyntaxError:
        if (auto* error = dynamic_cast<TqsSyntaxError*>(node)) {
            m_syntaxErrors.push_back(error);
            adopt(node);
            return;
        }
        break;
    default:
        break;
    }
    if (list && variable) {
        list->push_back(variable);
        adopt(node);
        return;
    }
    TqsStatement::AddChild(node);
}

void TqsProgram::RemoveChild(TqsRelative* node)
{
    auto drop = [&](auto& list) {
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (static_cast<TqsRelative*>(*it) == node) {
                list.erase(it);
                release(node);
                return true;
            }
        }
        return false;
    };
    if (drop(m_parameters) || drop(m_constants) || drop(m_localVars) || drop(m_syntaxErrors))
        return;
    TqsStatement::RemoveChild(node);
}

TqsStatement* TqsProgram::GetStatementForIndex(int index) const
{
    return GetChildForIndex(index)->asStatement();
}

TqsValue* TqsProgram::GetParameterValue(int index) const
{
    return GetParameterForIndex(index)->innerValue();
}

void TqsProgram::SetParameterValue(int index, TqsValue* value)
{
    if (TqsValue* inner = GetParameterValue(index))
        inner->SetValue(value);
}

TqsVariableValue* TqsProgram::resultVariable() const
{
    return static_cast<TqsVariableValue*>(GetResultValue());
}

void TqsProgram::freeList(std::vector<TqsVariableValue*>& list)
{
    std::vector<TqsVariableValue*> doomed;
    doomed.swap(list);
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) {
        release(*it);
        delete *it;
    }
}

void TqsProgram::clearCompiledState(bool freeErrors)
{
    FreeChildren(); // statements
    freeList(m_localVars);
    freeList(m_constants);
    if (freeErrors) {
        std::vector<TqsSyntaxError*> doomed;
        doomed.swap(m_syntaxErrors);
        for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) {
            release(*it);
            delete *it;
        }
    }
}

// ---- compile --------------------------------------------------------------------------

void TqsProgram::Reset(bool freeErrors)
{
    SourceModified = false;
    m_compiled = false;
    if (m_active > 0)
        return; // a running program keeps its tree until the run ends
    clearCompiledState(freeErrors);
    freeList(m_parameters);
    SetResultValue(nullptr);
    ProgramType = ttUnknown;
    m_tokenIndex = 0;
    ClearGlobalProgramCalls();
}

void TqsProgram::Compile(bool onlyIfNeeded, bool headerOnly)
{
    if (onlyIfNeeded && m_compiled && !SourceModified)
        return;
    if (m_compiling || m_active > 0)
        return;
    struct CompilingFlag {
        bool& flag;
        explicit CompilingFlag(bool& f) : flag(f) { flag = true; }
        ~CompilingFlag() { flag = false; }
    } compiling(m_compiling);
    Reset(true);
    m_headerOnly = headerOnly;
    m_finished = false;
    bool skip = false;
    if (onBeforeCompile)
        onBeforeCompile(this, skip);
    if (skip)
        return;
    m_parser->dropComments = true;
    m_parser->unquoteStrings = true;
    m_parser->Read(GetSource());
    if (m_parser->GetSyntaxErrorCount() > 0) {
        for (int i = 0; i < m_parser->GetSyntaxErrorCount(); ++i)
            TokenToSyntaxError(m_parser->GetSyntaxErrorForIndex(i), TqsTokens(), 10);
    } else {
        try {
            buildHeader();
            if (!GetSyntaxError())
                Build(this, nullptr);
        } catch (...) {
            Reset(false);
            throw;
        }
        if (m_finished && !GetSyntaxError())
            IsFunctionType = ProgramType == ttFunction;
        else
            Reset(false);
        m_compiled = m_finished && !GetSyntaxError() && !headerOnly;
        const TreeFacts facts = treeFacts(this);
        m_initializeNeeded = facts.needsInitialize;
        m_treeDepth = facts.depth + 1;
    }
    if (onAfterCompile)
        onAfterCompile(this);
}

void TqsProgram::buildHeader()
{
    TqsToken* token = nextChecked({ttProcedure, ttFunction}, 6);
    if (!token)
        return;
    ProgramType = token->tokenType();
    token = nextChecked({ttIdentifier}, 7);
    if (token)
        ProgramName = token->GetAsString();
}

// The rest of the program after its name.
void TqsProgram::Build(TqsProgram*, TqsToken*)
{
    TqsTokens expected = ProgramType == ttFunction ? TqsTokens{ttLParen, ttColon} : TqsTokens{ttLParen, ttSemiColon};
    const TqsTokens sections{ttBegin, ttConst, ttVar};
    while (!m_finished && !GetSyntaxError()) {
        TqsToken* prior = lastToken();
        TqsToken* token = nextChecked(expected);
        if (!token)
            return;
        switch (token->tokenType()) {
        case ttLParen:
        case ttColon:
            if (!readParameters(token))
                return;
            if (m_headerOnly)
                m_finished = true;
            expected = sections;
            break;
        case ttSemiColon:
            if (prior && prior->tokenType() == ttEnd)
                m_finished = true;
            expected = sections;
            break;
        case ttConst:
            readConstants();
            expected = {ttBegin, ttVar};
            break;
        case ttVar:
            readLocalVariables();
            expected = {ttBegin};
            break;
        case ttBegin:
            ReadStatements(this, {ttEnd});
            expected = {ttEnd};
            break;
        case ttEnd:
            expected = {ttSemiColon};
            break;
        default:
            break;
        }
    }
}

TqsToken* TqsProgram::nextChecked(TqsTokens expected, int code)
{
    TqsToken* prior = lastToken();
    TqsToken* token = NextToken();
    if (CheckForError(token, prior, code, expected))
        return nullptr;
    return token;
}

// From "(" (a parameter list) or ":" (a parameterless function's result type).

namespace {

TqsStatement* newStatementFor(TqsTokenType kind)
{
    switch (kind) {
    case ttIdentifier:
    case ttType:
    case ttLParen: {
        auto* expression = new TqsExpression;
        expression->AllowAssignment = true;
        expression->setEndTokens({ttSemiColon, ttEnd, ttUntil});
        return expression;
    }
    case ttCase:
        return new TqsCaseStatement;
    case ttFor:
        return new TqsForLoop;
    case ttIf:
        return new TqsIfStatement;
    case ttRepeat:
        return new TqsRepeatLoop;
    case ttWhile:
        return new TqsWhileLoop;
    default:
        return nullptr;
    }
}

} // namespace

TqsTokens TqsProgram::statementStarts()
{
    return {ttIdentifier, ttType, ttLParen, ttCase, ttEnd, ttFor, ttIf, ttRepeat, ttWhile};
}

void TqsProgram::ReadStatements(TqsStatement* parent, TqsTokens terminators)
{
    // Empty statements are allowed: ";" may always open a statement.
    const TqsTokens starts = statementStarts() + TqsTokens{ttSemiColon};
    TqsTokens expected = starts + terminators;
    while (!GetSyntaxError()) {
        TqsToken* prior = lastToken();
        TqsToken* token = NextToken();
        if (CheckForError(token, prior, -1, expected + terminators))
            return;
        const TqsTokenType kind = token->tokenType();
        if (kind == ttSemiColon) {
            expected = starts + terminators;
        } else if (terminators.contains(kind)) {
            PriorToken();
            return;
        } else {
            ReadStatement(parent, token);
            expected = TqsTokens{ttSemiColon} + terminators;
        }
    }
}

void TqsProgram::ReadStatement(TqsStatement* parent, TqsToken* token)
{
    TqsRunControl::BuildGuard depth;
    if (!depth.ok()) {
        TokenToSyntaxError(token, TqsTokens(), 10);
        return;
    }
    std::unique_ptr<TqsStatement> statement(newStatementFor(token->tokenType()));
    if (!statement)
        return;
    statement->Build(this, token);
    statement->setChildTypeValue(child::Statement);
    statement.release()->SetParent(parent);
}

// ---- tokens and errors ----------------------------------------------------------------

TqsToken* TqsProgram::NextToken()
{
    const int count = m_parser->GetTokenCount();
    TqsToken* token = m_tokenIndex < count ? m_parser->GetTokenForIndex(m_tokenIndex) : nullptr;
    if (m_tokenIndex <= count)
        ++m_tokenIndex;
    return token;
}

TqsToken* TqsProgram::PriorToken()
{
    if (m_tokenIndex > 0)
        --m_tokenIndex;
    return m_tokenIndex < m_parser->GetTokenCount() ? m_parser->GetTokenForIndex(m_tokenIndex) : nullptr;
}

TqsToken* TqsProgram::peekToken() const
{
    return m_tokenIndex < m_parser->GetTokenCount() ? m_parser->GetTokenForIndex(m_tokenIndex) : nullptr;
}

TqsToken* TqsProgram::lastToken() const
{
    const int index = m_tokenIndex - 1;
    return index >= 0 && index < m_parser->GetTokenCount() ? m_parser->GetTokenForIndex(index) : nullptr;
}

TqsSyntaxError* TqsProgram::TokenToSyntaxError(TqsToken* token, TqsTokens expected, int code)
{
    auto* error = new TqsSyntaxError;
    error->Msg = qsErrorMessageForCode(token, expected, code);
    error->ErrorCode = code;
    if (token) {
        error->tokenText = token->GetAsString();
        error->LineNo = token->line();
        error->CharPos = token->column();
    }
    error->SetParent(this);
    return error;
}

bool TqsProgram::CheckForError(TqsToken* token, TqsToken* prior, int code, TqsTokens expected)
{
    if (token) {
        if (expected.contains(token->tokenType()))
            return GetSyntaxError();
        TokenToSyntaxError(token, expected, code);
        return true;
    }
    if (m_parser->GetTokenCount() > 0)
        TokenToSyntaxError(prior, expected, code);
    TokenToSyntaxError(prior, TqsTokens(), 12);
    return true;
}

// ---- calls between programs -----------------------------------------------------------

void TqsProgram::AddGlobalProgramCall(TqsProgram* program)
{
    if (!program || program == this ||
        std::find(m_globalCalls.begin(), m_globalCalls.end(), program) != m_globalCalls.end())
        return;
    m_globalCalls.push_back(program);
    AddNotify(program);
}

void TqsProgram::RemoveGlobalProgramCall(TqsProgram* program)
{
    auto it = std::find(m_globalCalls.begin(), m_globalCalls.end(), program);
    if (it == m_globalCalls.end())
        return;
    m_globalCalls.erase(it);
    RemoveNotify(program);
}

void TqsProgram::ClearGlobalProgramCalls()
{
    while (!m_globalCalls.empty())
        RemoveGlobalProgramCall(m_globalCalls.back());
}

void TqsProgram::Notify(TqsCommunicator* communicator, int operation)
{
    auto it = std::find(m_globalCalls.begin(), m_globalCalls.end(), communicator);
    const bool called = it != m_globalCalls.end();
    if (called && operation == opRemove)
        m_globalCalls.erase(it);
    TqsStatement::Notify(communicator, operation);
    if (called && operation == opSourceChanged)
        Reset(true);
}
} // namespace cave::qs
