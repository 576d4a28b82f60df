// Programs: source, header, declarations, statement lists and the run.
#include "qsProgram.h"

#include "qsCaseStatement.h"
#include "qsIfStatement.h"
#include "qsLoops.h"
#include "qsEnumTypes.h"
#include "qsExpression.h"
#include "qsFunctionRegistry.h"
#include "qsLangInfo.h"
#include "qsParser.h"
#include "qsProgramCallValue.h"
#include "qsRunControl.h"
#include "qsSyntaxError.h"
#include "qsTypeNames.h"
#include "qsValueFactory.h"
#include "qsVariableValue.h"

#include <cmath>

namespace cave::qs {

namespace {

bool sameName(const QByteArray& a, const QByteArray& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

TqsVariableValue* findVariable(const std::vector<TqsVariableValue*>& list, const QByteArray& name)
{
    for (TqsVariableValue* variable : list) {
        if (sameName(variable->VarName, name))
            return variable;
    }
    return nullptr;
}

bool answer(TqsValue* found, TqsValue*& value)
{
    value = found;
    return found != nullptr;
}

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
    case child::Parameter: list = &m_parameters; break;
    case child::Constant: list = &m_constants; break;
    case child::LocalVariable: list = &m_localVars; break;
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

// ---- source ---------------------------------------------------------------------------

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
bool TqsProgram::readParameters(TqsToken* start)
{
    if (start->tokenType() == ttColon)
        return readResultType(start);
    for (;;) {
        TqsToken* token = nullptr;
        if (!readParameterGroup(token))
            return false;
        if (token->tokenType() == ttRParen)
            break;
    }
    if (ProgramType == ttFunction)
        return nextChecked({ttColon}) && readResultType(lastToken());
    return nextChecked({ttSemiColon}) != nullptr;
}

// [var|const] name {, name} : type, then ";" or ")" (answered in `token`).
bool TqsProgram::readParameterGroup(TqsToken*& token)
{
    token = nextChecked({ttVar, ttConst, ttIdentifier});
    if (!token)
        return false;
    const bool writable = token->tokenType() == ttVar;
    if (token->tokenType() != ttIdentifier && !(token = nextChecked({ttIdentifier})))
        return false;
    std::vector<TqsToken*> names{token};
    for (;;) {
        token = nextChecked({ttComma, ttColon});
        if (!token)
            return false;
        if (token->tokenType() == ttColon)
            break;
        if (!(token = nextChecked({ttIdentifier})))
            return false;
        names.push_back(token);
    }
    if (!declareVariables(names, child::Parameter, !writable))
        return false;
    token = nextChecked({ttSemiColon, ttRParen});
    return token != nullptr;
}

// The type after ":", then one variable of that type per name.
bool TqsProgram::declareVariables(const std::vector<TqsToken*>& names, int childType, bool readOnly)
{
    TqsToken* typeToken = nextChecked({ttType}, 9);
    if (!typeToken)
        return false;
    for (TqsToken* name : names) {
        TqsValue* value = nullptr;
        if (!TokenToValue(typeToken, value)) {
            TokenToSyntaxError(typeToken, TqsTokens(), 2);
            return false;
        }
        auto* variable = new TqsVariableValue(name->GetAsString(), value);
        variable->IsReadOnly = readOnly;
        variable->setChildTypeValue(childType);
        variable->SetParent(this);
    }
    return true;
}

// ": type ;" after a function's parameters (the ":" was read).
bool TqsProgram::readResultType(TqsToken*)
{
    TqsToken* typeToken = nextChecked({ttType}, 9);
    if (!typeToken)
        return false;
    TqsValue* value = nullptr;
    if (!TokenToValue(typeToken, value)) {
        TokenToSyntaxError(typeToken, TqsTokens(), 2);
        return false;
    }
    SetResultValue(new TqsVariableValue(QByteArrayLiteral("Result"), value));
    return nextChecked({ttSemiColon}) != nullptr;
}

void TqsProgram::readConstants()
{
    readSection({ttBegin, ttVar}, [this](TqsToken* name) { return readConstant(name); });
}

// Declarations up to a section end (given back): one per call of `readOne`.
void TqsProgram::readSection(TqsTokens ends, const std::function<bool(TqsToken*)>& readOne)
{
    TqsTokens expected{ttIdentifier};
    while (!GetSyntaxError()) {
        TqsToken* token = nextChecked(expected);
        if (!token)
            return;
        if (ends.contains(token->tokenType())) {
            PriorToken();
            return;
        }
        if (!readOne(token))
            return;
        expected = ends + TqsTokens{ttIdentifier};
    }
}

// name = [-|+] (number | string | system constant) ;
bool TqsProgram::readConstant(TqsToken* nameToken)
{
    if (!IsUniqueIdentifier(nameToken)) {
        TokenToSyntaxError(nameToken, TqsTokens(), 0);
        return false;
    }
    if (!nextChecked({ttEqual}))
        return false;
    TqsToken* token = nextChecked({ttIdentifier, ttNumber, ttString, ttMinus, ttPlus});
    if (!token)
        return false;
    bool negate = false;
    if (token->tokenType() == ttMinus || token->tokenType() == ttPlus) {
        negate = token->tokenType() == ttMinus;
        if (!(token = nextChecked({ttIdentifier, ttNumber})))
            return false;
    }
    TqsValue* value = nullptr;
    if (token->tokenType() == ttIdentifier) {
        if (!qsIsSystemConstant(token->GetAsString(), value)) {
            TokenToSyntaxError(token, TqsTokens(), 11);
            return false;
        }
    } else if (!LiteralToValue(token, value)) {
        TokenToSyntaxError(token, TqsTokens(), -1);
        return false;
    }
    auto* constant = new TqsVariableValue(nameToken->GetAsString(), value);
    constant->setChildTypeValue(child::Constant);
    constant->SetParent(this);
    if (negate) {
        TqsThrowAwayBin* bin = GetThrowAwayBin();
        const int mark = bin->GetCount();
        value->SetThrowAwayBin(bin);
        if (TqsValue* negated = value->CombineValue(nullptr, ttUnaryMinus))
            value->SetValue(negated);
        bin->clearTo(mark);
    }
    return nextChecked({ttSemiColon}) != nullptr;
}

void TqsProgram::readLocalVariables()
{
    readSection({ttBegin, ttConst}, [this](TqsToken* first) { return readVariableLine(first); });
}

// name {, name} : type ;
bool TqsProgram::readVariableLine(TqsToken* first)
{
    std::vector<TqsToken*> names;
    TqsToken* token = first;
    for (;;) {
        for (TqsToken* earlier : names) {
            if (sameName(earlier->GetAsString(), token->GetAsString())) {
                TokenToSyntaxError(token, TqsTokens(), 0);
                return false;
            }
        }
        if (!IsUniqueIdentifier(token)) {
            TokenToSyntaxError(token, TqsTokens(), 0);
            return false;
        }
        names.push_back(token);
        token = nextChecked({ttComma, ttColon});
        if (!token)
            return false;
        if (token->tokenType() == ttColon)
            break;
        if (!(token = nextChecked({ttIdentifier})))
            return false;
    }
    if (!declareVariables(names, child::LocalVariable, false))
        return false;
    return nextChecked({ttSemiColon}) != nullptr;
}

bool TqsProgram::IsUniqueIdentifier(TqsToken* token)
{
    const QByteArray& name = token->GetAsString();
    TqsValue* found = nullptr;
    if (IsLocalVar(name, found) || IsLocalConstant(name, found) || IsParameter(name, found))
        return false;
    if (qsIsSystemConstant(name, found)) {
        delete found;
        TokenToSyntaxError(token, TqsTokens(), 3);
        return false;
    }
    if (onIsUniqueIdentifier) {
        TqsSyntaxError* error = nullptr;
        onIsUniqueIdentifier(this, token, error);
        if (error) {
            error->setChildTypeValue(child::SyntaxError);
            error->SetParent(this);
            return false;
        }
    }
    return true;
}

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
    case ttCase: return new TqsCaseStatement;
    case ttFor: return new TqsForLoop;
    case ttIf: return new TqsIfStatement;
    case ttRepeat: return new TqsRepeatLoop;
    case ttWhile: return new TqsWhileLoop;
    default: return nullptr;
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

bool TqsProgram::TokenToValue(TqsToken* typeToken, TqsValue*& value)
{
    value = nullptr;
    if (typeToken->dataType() == dtEnum) {
        auto* word = dynamic_cast<TqsWordToken*>(typeToken);
        value = qsNewEnumValue(word ? word->typeName() : typeToken->GetAsString(), 0);
        return value != nullptr;
    }
    return qsDataTypeToValue(typeToken->dataType(), value);
}

bool TqsProgram::LiteralToValue(TqsToken* token, TqsValue*& value)
{
    value = nullptr;
    const long double f = token->AsFloat();
    switch (token->dataType()) {
    case dtInteger: value = qsNewIntegerValue(token->AsInteger()); break;
    case dtSingle:
        if (std::isfinite(f) && std::fabs(f) <= 3.4028234663852886e38L)
            value = qsNewSingleValue(float(f));
        break;
    case dtDouble:
        if (std::isfinite(f) && std::fabs(f) <= 1.7976931348623157e308L)
            value = qsNewDoubleValue(double(f));
        break;
    case dtExtended: value = qsNewExtendedValue(f); break;
    case dtCurrency: {
        const long double scaled = std::nearbyint(f * 10000);
        if (std::isfinite(scaled) && std::fabs(scaled) < 9.2e18L)
            value = qsNewCurrencyValue(qint64(scaled));
        break;
    }
    case dtChar: value = qsNewCharValue(token->AsChar()); break;
    case dtString: value = qsNewStringValue(token->GetAsString()); break;
    case dtBoolean: value = qsNewBooleanValue(token->AsInteger() == 1); break;
    case dtEnum: {
        auto* word = dynamic_cast<TqsWordToken*>(token);
        value = qsNewEnumValue(word ? word->typeName() : QByteArray(), quint8(token->AsInteger()));
        break;
    }
    default: break;
    }
    return value != nullptr;
}

// ---- names ----------------------------------------------------------------------------

bool TqsProgram::IsIdentifier(const QByteArray& name, TqsValue*& value)
{
    return IsValue(name, value) || IsProgram(name, value);
}

bool TqsProgram::IsValue(const QByteArray& name, TqsValue*& value)
{
    return IsAssignable(name, value) || IsConstant(name, value) || IsFunction(name, value) || IsEnum(name, value);
}

bool TqsProgram::IsAssignable(const QByteArray& name, TqsValue*& value)
{
    if (ProgramType == ttFunction && sameName(name, "Result") && GetResultValue())
        return answer(GetResultValue(), value);
    return IsParameter(name, value) || IsVariable(name, value);
}

bool TqsProgram::IsConstant(const QByteArray& name, TqsValue*& value)
{
    return IsLocalConstant(name, value) || IsGlobalConst(name, value) || qsIsSystemConstant(name, value);
}

bool TqsProgram::IsFunction(const QByteArray& name, TqsValue*& value)
{
    return IsGlobalFunction(name, value) || TqsFunctionRegistry::IsSystemFunction(name, value);
}

bool TqsProgram::IsProgram(const QByteArray& name, TqsValue*& value)
{
    return IsGlobalProgram(name, value) || TqsFunctionRegistry::IsSystemProcedure(name, value);
}

bool TqsProgram::IsVariable(const QByteArray& name, TqsValue*& value)
{
    return IsLocalVar(name, value) || IsGlobalVar(name, value);
}

bool TqsProgram::IsEnum(const QByteArray& name, TqsValue*& value)
{
    QByteArray typeName;
    quint8 ordinal = 0;
    if (!qsIsEnumValue(name, typeName, ordinal))
        return answer(nullptr, value);
    if (typeName == "Boolean")
        return answer(qsNewBooleanValue(ordinal == 1), value);
    return answer(qsNewEnumValue(typeName, ordinal), value);
}

bool TqsProgram::IsLocalConstant(const QByteArray& name, TqsValue*& value)
{
    return answer(findVariable(m_constants, name), value);
}

bool TqsProgram::IsParameter(const QByteArray& name, TqsValue*& value)
{
    return answer(findVariable(m_parameters, name), value);
}

bool TqsProgram::IsLocalVar(const QByteArray& name, TqsValue*& value)
{
    return answer(findVariable(m_localVars, name), value);
}

bool TqsProgram::IsGlobalFunction(const QByteArray& name, TqsValue*& value)
{
    if (!IsGlobalProgram(name, value))
        return false;
    auto* call = dynamic_cast<TqsProgramCallValue*>(value);
    if (call && call->ProgramType == ttFunction)
        return true;
    delete value;
    return answer(nullptr, value);
}

bool TqsProgram::IsGlobalProgram(const QByteArray& name, TqsValue*& value)
{
    value = nullptr;
    if (onGetGlobalProgram)
        onGetGlobalProgram(name, value);
    return value != nullptr;
}

bool TqsProgram::IsGlobalConst(const QByteArray& name, TqsValue*& value)
{
    value = nullptr;
    if (onGetGlobalConst)
        onGetGlobalConst(name, value);
    return value != nullptr;
}

bool TqsProgram::IsGlobalVar(const QByteArray& name, TqsValue*& value)
{
    value = nullptr;
    if (onGetGlobalVar)
        onGetGlobalVar(name, value);
    return value != nullptr;
}

// ---- calls between programs -----------------------------------------------------------

void TqsProgram::AddGlobalProgramCall(TqsProgram* program)
{
    if (!program || program == this || std::find(m_globalCalls.begin(), m_globalCalls.end(), program) != m_globalCalls.end())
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

// ---- run ------------------------------------------------------------------------------

TqsThrowAwayBin* TqsProgram::GetThrowAwayBin()
{
    if (!m_bin)
        m_bin = std::make_unique<TqsThrowAwayBin>();
    return m_bin.get();
}

void TqsProgram::Initialize()
{
    if (!m_initializeNeeded)
        return;
    for (int i = 0; i < GetChildCount(); ++i) {
        if (TqsStatement* statement = GetChildForIndex(i)->asStatement())
            statement->Initialize();
    }
    if (!m_parametersPassed) {
        for (TqsVariableValue* parameter : m_parameters)
            parameter->Initialize();
    }
    for (TqsVariableValue* constant : m_constants)
        constant->Initialize();
    for (TqsVariableValue* variable : m_localVars)
        variable->Initialize();
}

TqsValue* TqsProgram::Execute()
{
    TqsNestingGuard nesting(m_treeDepth);
    TqsThrowAwayBin* bin = GetThrowAwayBin();
    const int mark = bin->GetCount();
    struct Active {
        TqsProgram* program;
        TqsThrowAwayBin* bin;
        int mark;
        explicit Active(TqsProgram* p, TqsThrowAwayBin* b, int m) : program(p), bin(b), mark(m) { ++program->m_active; }
        ~Active()
        {
            --program->m_active;
            bin->clearTo(mark);
        }
    } active(this, bin, mark);
    Initialize();
    const int count = GetChildCount();
    for (int i = 0; i < count; ++i) {
        TqsRunControl::step();
        if (TqsStatement* statement = GetChildForIndex(i)->asStatement())
            statement->Execute();
        bin->clearTo(mark);
    }
    TqsVariableValue* result = resultVariable();
    return result ? result->GetValue() : nullptr;
}

} // namespace cave::qs
