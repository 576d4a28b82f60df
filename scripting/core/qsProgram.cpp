// Programs: construction, children, the compile driver, statement lists, token walking and
// syntax errors. The other jobs of TqsProgram live beside this file:
//   qsProgramSource.cpp        source text, body text and program shells
//   qsProgramDeclarations.cpp  header, parameters, constants and local variables
//   qsProgramNames.cpp         name resolution
//   qsProgramRun.cpp           the run
#include "qsProgram.h"

#include "qsCaseStatement.h"
#include "qsControlFlow.h"
#include "qsExpression.h"
#include "qsIfStatement.h"
#include "qsLoops.h"
#include "qsNameKey.h"
#include "qsParser.h"
#include "qsRunCode.h"
#include "qsRunControl.h"
#include "qsSyntaxError.h"
#include "qsToken.h"
#include "qsVariableValue.h"

namespace cave::qs {

namespace {
struct TreeFacts {
    int depth = 0;                // levels of nested nodes below the program (else chains count once)
    bool needsInitialize = false; // a node does real work in Initialize
};

// Walks the tree with a stack of its own (no recursion, so any depth is safe). The else part of
// a control statement runs in a loop, not nested: it adds no level.
TreeFacts treeFacts(TqsRelative* root)
{
    struct Entry {
        TqsRelative* node;
        int depth;
    };
    TreeFacts facts;
    // The root starts at depth 0, and each child pushed gets its parent's depth plus one.
    // facts.depth keeps the greatest depth that is popped.
    std::vector<Entry> stack{{root, 0}};
    while (!stack.empty()) {
        const Entry entry = stack.back();
        stack.pop_back();
        facts.depth = std::max(facts.depth, entry.depth);
        // Only control-flow nodes have else links that add no level.
        const bool chains = dynamic_cast<TqsControlFlow*>(entry.node) != nullptr;
        const auto* expression = dynamic_cast<const TqsExpression*>(entry.node);
        for (int i = 0; i < entry.node->GetAllChildCount(); ++i) {
            // An inline child of an expression is not walked, but it still counts as one level
            // below the expression.
            if (expression && expression->isInlineChild(i)) {
                facts.depth = std::max(facts.depth, entry.depth + 1);
                continue;
            }
            TqsRelative* part = entry.node->GetAllChildForIndex(i);
            if (!part)
                continue;
            // Only statements are asked whether Initialize does work, and one is enough to set the
            // flag.
            if (TqsStatement* statement = part->asStatement(); statement && statement->needsInitialize())
                facts.needsInitialize = true;
            // For an if whose else part is another if, the second if sits at the first one's
            // depth. A chain of ten else-ifs therefore adds one level, not ten.
            const bool link = chains && part->ChildType() == child::Else;
            stack.push_back({part, entry.depth + (link ? 0 : 1)});
        }
    }
    return facts;
}

} // namespace

TqsProgram::TqsProgram() : m_parser(std::make_unique<TqsParser>())
{
    setOrderedChildren(true);
}

TqsProgram::~TqsProgram()
{
    invalidateRunCode();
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
    // Parameters, constants and local variables that are TqsVariableValue objects go to their own
    // lists with a name index, and syntax errors go to m_syntaxErrors. Any other node, or a node
    // of those child types with a different class, goes to the statement children.
    auto* variable = dynamic_cast<TqsVariableValue*>(node);
    std::vector<TqsVariableValue*>* list = nullptr;
    TqsNameIndex* names = nullptr;
    switch (node->ChildType()) {
    case child::Parameter:
        list = &m_parameters;
        names = &m_parameterNames;
        break;
    case child::Constant:
        list = &m_constants;
        names = &m_constantNames;
        break;
    case child::LocalVariable:
        list = &m_localVars;
        names = &m_localVarNames;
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
        // The name index files the new variable only if its hash is already built; otherwise the
        // hash is built later from the whole list.
        names->added(variable);
        adopt(node);
        return;
    }
    TqsStatement::AddChild(node);
}

void TqsProgram::RemoveChild(TqsRelative* node)
{
    // drop erases the node from one list and releases it. For a variable list the index is
    // invalidated, since its hash may still hold the removed pointer; the syntax-error list passes
    // a null index, which the type check never reaches.
    auto drop = [&](auto& list, TqsNameIndex* names) {
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (static_cast<TqsRelative*>(*it) == node) {
                auto* item = *it;
                list.erase(it);
                if constexpr (std::is_same_v<decltype(item), TqsVariableValue*>)
                    names->invalidate();
                release(node);
                return true;
            }
        }
        return false;
    };
    // The lists are tried in turn and the search stops at the first one that held the node. A node
    // in none of them goes to the base class.
    if (drop(m_parameters, &m_parameterNames) || drop(m_constants, &m_constantNames) ||
        drop(m_localVars, &m_localVarNames) || drop(m_syntaxErrors, nullptr))
        return;
    TqsStatement::RemoveChild(node);
}

TqsStatement* TqsProgram::GetStatementForIndex(int index) const
{
    // The index must be in range, because the child is used without a check.
    return GetChildForIndex(index)->asStatement();
}

TqsValue* TqsProgram::GetParameterValue(int index) const
{
    return GetParameterForIndex(index)->innerValue();
}

void TqsProgram::SetParameterValue(int index, TqsValue* value)
{
    // A parameter with no inner value ignores the new value.
    if (TqsValue* inner = GetParameterValue(index))
        inner->SetValue(value);
}

void TqsProgram::freeList(std::vector<TqsVariableValue*>& list)
{
    // The list's name index is invalidated first, because it may hold pointers that are about to
    // be deleted.
    if (&list == &m_parameters)
        m_parameterNames.invalidate();
    else if (&list == &m_constants)
        m_constantNames.invalidate();
    else if (&list == &m_localVars)
        m_localVarNames.invalidate();
    std::vector<TqsVariableValue*> doomed;
    // Swapping empties the list before any variable is released, so nothing deleted below can
    // still be found through it. Variables are then freed in the reverse order of their addition.
    doomed.swap(list);
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) {
        release(*it);
        delete *it;
    }
}

void TqsProgram::clearCompiledState(bool freeErrors)
{
    invalidateRunCode();
    // Parameters are not freed here: Reset and the destructor free them separately.
    FreeChildren(); // statements
    freeList(m_localVars);
    freeList(m_constants);
    // Syntax errors stay unless freeErrors is set, so a failed build can drop its tree and still
    // keep the error it just reported.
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
    // The flags are cleared even while the program runs, so the next Compile rebuilds it once the
    // run has ended.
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
    // With onlyIfNeeded, a compiled program whose source has not changed is left as it is.
    if (onlyIfNeeded && m_compiled && !SourceModified)
        return;
    // A compile already in progress, or a run, makes Compile return at once, so it never re-enters
    // itself or rebuilds a tree in use.
    if (m_compiling || m_active > 0)
        return;
    // CompilingFlag sets m_compiling and clears it on every exit, including the early returns and
    // a rethrown exception.
    struct CompilingFlag {
        bool& flag;
        explicit CompilingFlag(bool& f) : flag(f) { flag = true; }
        ~CompilingFlag() { flag = false; }
    } compiling(m_compiling);
    Reset(true);
    m_headerOnly = headerOnly;
    m_finished = false;
    bool skip = false;
    // onBeforeCompile may set skip, which leaves the program reset and uncompiled; onAfterCompile
    // is then not called.
    if (onBeforeCompile)
        onBeforeCompile(this, skip);
    if (skip)
        return;
    m_parser->dropComments = true;
    m_parser->unquoteStrings = true;
    // A source longer than maxSourceSize is reported with code 16 and is never tokenized.
    if (m_source.size() > TqsRunControl::maxSourceSize) {
        TokenToSyntaxError(nullptr, TqsTokens(), qsSourceLimitCode);
    } else {
        // Tokens are read as the build asks for them and freed after each statement.
        m_parser->Open(m_source, m_originLine, m_originColumn);
        // Every unreadable number or string is found before building, so the build only starts on
        // text that tokenizes.
        m_parser->ScanSyntaxErrors();
    }
    if (GetSyntaxError()) {
        // the source limit
    } else if (m_parser->GetSyntaxErrorCount() > 0) {
        takeNameFromHeader(); // so that the errors name their program
        // Each tokenizer error becomes a syntax error with code 10.
        for (int i = 0; i < m_parser->GetSyntaxErrorCount(); ++i)
            TokenToSyntaxError(m_parser->GetSyntaxErrorForIndex(i), TqsTokens(), 10);
    } else {
        // If building throws, the tree is reset with its errors kept and the exception goes on;
        // CompilingFlag still clears m_compiling.
        try {
            buildHeader();
            if (!GetSyntaxError())
                Build(this, nullptr);
        } catch (...) {
            Reset(false);
            throw;
        }
        // Success needs Build to reach m_finished with no error. Otherwise the partial tree is
        // freed but its syntax errors are kept.
        if (m_finished && !GetSyntaxError())
            IsFunctionType = ProgramType == ttFunction;
        else
            Reset(false);
        // A header-only compile is never marked compiled, so onlyIfNeeded does not skip the full
        // compile that follows it.
        m_compiled = m_finished && !GetSyntaxError() && !headerOnly;
        const TreeFacts facts = treeFacts(this);
        m_initializeNeeded = facts.needsInitialize;
        // The depth counts the program itself: a body whose statements have no children gives
        // facts.depth 1 and m_treeDepth 2.
        m_treeDepth = facts.depth + 1;
    }
    m_parser->FreeTokens(); // the tree holds what it needs
    // The token index restarts at 0 to match the next token list.
    m_tokenIndex = 0;
    if (onAfterCompile)
        onAfterCompile(this);
}

void TqsProgram::takeNameFromHeader()
{
    // tokenAt can read tokens 0 and 1 after ScanSyntaxErrors, because the scan used its own
    // cursor.
    const TqsToken* word = m_parser->tokenAt(0);
    const TqsToken* name = m_parser->tokenAt(1);
    if (!word || !name)
        return;
    // The name is taken only when the text opens with procedure or function followed by an
    // identifier.
    if ((word->tokenType() == ttProcedure || word->tokenType() == ttFunction) && name->tokenType() == ttIdentifier)
        ProgramName = name->GetAsString();
}

void TqsProgram::setFollowingWord(TqsTokenType kind, const QByteArray& text, int line, int column)
{
    auto word = std::make_unique<TqsWordToken>();
    word->SetTokenType(kind);
    word->SetAsString(text);
    word->setPosition(line, column);
    // The new word replaces any earlier one. CheckForError reports it when this program's tokens
    // run out before the program ends.
    m_following = std::move(word);
}

void TqsProgram::setSourceOrigin(int line, int column)
{
    // Lines are clamped to at least 1 and columns to at least 0, to match the parser's 1-based
    // lines and 0-based columns.
    m_originLine = std::max(1, line);
    m_originColumn = std::max(0, column);
}

void TqsProgram::buildHeader()
{
    // A missing or wrong first word is error 6 and a missing or wrong name is error 7; the name is
    // not checked once the first word fails.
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
    // After the name, a function expects "(" or ":" and a procedure expects "(" or ";".
    TqsTokens expected = ProgramType == ttFunction ? TqsTokens{ttLParen, ttColon} : TqsTokens{ttLParen, ttSemiColon};
    const TqsTokens sections{ttBegin, ttConst, ttVar};
    // Each token read narrows what may follow: after const only begin or var, after var only
    // begin. This keeps the sections in order.
    while (!m_finished && !GetSyntaxError()) {
        TqsToken* prior = lastToken();
        TqsToken* token = nextChecked(expected);
        if (!token)
            return;
        switch (token->tokenType()) {
        case ttLParen:
        case ttColon:
            // A false result from readParameters ends the build.
            if (!readParameters(token))
                return;
            if (m_headerOnly)
                m_finished = true;
            expected = sections;
            break;
        // A ";" right after end finishes the program; a ";" after the header opens the sections
        // instead.
        case ttSemiColon:
            // A parameterless procedure's header ends here too.
            if ((prior && prior->tokenType() == ttEnd) || (m_headerOnly && ProgramType == ttProcedure))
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
            // The body is read up to, but not including, end: ReadStatements steps back, so this
            // loop reads end next.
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
    // A null result means either a wrong token or an earlier error, because CheckForError still
    // reports a recorded error when the token is expected.
    if (CheckForError(token, prior, code, expected))
        return nullptr;
    return token;
}

// From "(" (a parameter list) or ":" (a parameterless function's result type).

namespace {

// Identifiers, types and "(" start an expression statement that may assign and ends at ";", end or
// until. Every other kind, end included, gives no statement.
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
    // end is listed as a start so that it passes the check where it is not a terminator;
    // newStatementFor makes no statement of it.
    return {ttIdentifier, ttType, ttLParen, ttCase, ttEnd, ttFor, ttIf, ttRepeat, ttWhile};
}

void TqsProgram::ReadStatements(TqsStatement* parent, TqsTokens terminators)
{
    // Empty statements are allowed: ";" may always open a statement.
    const TqsTokens starts = statementStarts() + TqsTokens{ttSemiColon};
    // At first, and after each ";", a statement start or a terminator may follow. After a
    // statement only ";" or a terminator may follow.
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
            // The terminator is put back, so the caller reads it as its own next token.
            PriorToken();
            return;
        } else {
            ReadStatement(parent, token);
            expected = TqsTokens{ttSemiColon} + terminators;
            // A finished statement of the body needs none of its tokens: keep the last one read
            // (the prior token of the next check, and the step back).
            if (parent == this)
                m_parser->releaseBefore(m_tokenIndex - 1);
        }
    }
}

void TqsProgram::ReadStatement(TqsStatement* parent, TqsToken* token)
{
    // Each statement's Build counts its own nesting.
    std::unique_ptr<TqsStatement> statement(newStatementFor(token->tokenType()));
    // The unique_ptr frees the statement if Build throws; only after Build finishes does SetParent
    // take it over.
    if (!statement)
        return;
    statement->Build(this, token);
    statement->setChildTypeValue(child::Statement);
    statement.release()->SetParent(parent);
}

// ---- tokens and errors ----------------------------------------------------------------

TqsToken* TqsProgram::NextToken()
{
    TqsToken* token = m_parser->tokenAt(m_tokenIndex);
    // Past the end the index stops one beyond the last token.
    if (token || m_tokenIndex <= m_parser->GetTokenCount())
        ++m_tokenIndex;
    return token;
}

TqsToken* TqsProgram::PriorToken()
{
    // At index 0 the step back stays at 0 and returns the first token.
    if (m_tokenIndex > 0)
        --m_tokenIndex;
    return m_parser->tokenAt(m_tokenIndex);
}

TqsToken* TqsProgram::peekToken() const
{
    return m_parser->tokenAt(m_tokenIndex);
}

TqsToken* TqsProgram::lastToken() const
{
    return m_tokenIndex > 0 ? m_parser->tokenAt(m_tokenIndex - 1) : nullptr;
}

TqsSyntaxError* TqsProgram::TokenToSyntaxError(TqsToken* token, TqsTokens expected, int code)
{
    auto* error = new TqsSyntaxError;
    error->Msg = qsErrorMessageForCode(token, expected, code);
    error->ErrorCode = code;
    // With a null token, the error keeps its default text and position.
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
        // An expected token still counts as an error when one was recorded before, so callers stop
        // at the first error.
        if (expected.contains(token->tokenType()))
            return GetSyntaxError();
        TokenToSyntaxError(token, expected, code);
        return true;
    }
    // Running out of tokens in a non-empty text blames the following program's first word when
    // there is one. Without it, the text reports what was expected after the last token and then
    // adds code 12; an empty text reports only code 12.
    if (m_following && !m_parser->isEmpty()) {
        // The file goes on with the next program: that word is what was found.
        TokenToSyntaxError(m_following.get(), expected, code);
        return true;
    }
    if (!m_parser->isEmpty())
        TokenToSyntaxError(prior, expected, code);
    TokenToSyntaxError(prior, TqsTokens(), 12);
    return true;
}

// ---- calls between programs -----------------------------------------------------------

void TqsProgram::AddGlobalProgramCall(TqsProgram* program)
{
    // Null, self and duplicate calls are ignored, so each called program is listed and registered
    // with AddNotify only once.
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
    // Removing from the back keeps each erase cheap, and the loop ends when the list is empty.
    while (!m_globalCalls.empty())
        RemoveGlobalProgramCall(m_globalCalls.back());
}

void TqsProgram::Notify(TqsCommunicator* communicator, int operation)
{
    auto it = std::find(m_globalCalls.begin(), m_globalCalls.end(), communicator);
    const bool called = it != m_globalCalls.end();
    // A removed program is dropped from the list before the base class sees the notice. A change
    // in a called program's source resets this program, freeing its tree and its errors.
    if (called && operation == opRemove)
        m_globalCalls.erase(it);
    TqsStatement::Notify(communicator, operation);
    if (called && operation == opSourceChanged)
        Reset(true);
}
} // namespace cave::qs
