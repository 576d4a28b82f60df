// Programs: the declaration parser (header, parameters, result, constants, local variables)
// and the values made from tokens.
#include "qsProgram.h"

#include "qsLangInfo.h"
#include "qsNameKey.h"
#include "qsParser.h"
#include "qsSyntaxError.h"
#include "qsValueFactory.h"
#include "qsVariableValue.h"

#include <QSet>

#include <cmath>

namespace cave::qs {

// Reads a parameter list after "(" and what follows it. A ":" as the start token means there is no
// list, so the result type follows at once. Each group ends in ";" or ")", and ")" ends the list.
// After the list, a function needs ": type ;" and a procedure only ";". Returns false as soon as a
// read fails.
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
    // A group opens with var, const or a bare name. Only var makes its parameters writable, so
    // const and bare parameters are read-only.
    token = nextChecked({ttVar, ttConst, ttIdentifier});
    if (!token)
        return false;
    const bool writable = token->tokenType() == ttVar;
    if (token->tokenType() != ttIdentifier && !(token = nextChecked({ttIdentifier})))
        return false;
    // The first name is already read. Each "," adds one more name until ":" ends the list.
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
    // The type token is read once, before any variable is made, so a failure here declares nothing
    // from the line.
    TqsToken* typeToken = nextChecked({ttType}, 9);
    if (!typeToken)
        return false;
    // TokenToValue runs once per name, so variables declared together never share a value object.
    // Each one becomes a child of this program with the given child type.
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
    // The token argument goes unused; the type comes from the next token. The result becomes a
    // variable named "Result", which IsAssignable finds by that name inside functions.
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
    // Constants run until "begin" or "var", whichever section comes next.
    readSection({ttBegin, ttVar}, [this](TqsToken* name) { return readConstant(name); });
}

// Declarations up to a section end (given back): one per call of `readOne`.
void TqsProgram::readSection(TqsTokens ends, const std::function<bool(TqsToken*)>& readOne)
{
    // Only a name may open the section; after the first declaration an end token is allowed too.
    // The end token is put back with PriorToken so the caller reads it next. Example: "A = 1; B =
    // 2; begin" reads A and B, then hands "begin" back. The loop also stops on any syntax error or
    // when readOne fails.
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
    // A name already used by a declared local, constant or parameter, or refused by
    // IsUniqueIdentifier, fails the declaration.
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
    // A sign may stand only before a name or a number, not before a string. A "+" is read and then
    // ignored.
    if (token->tokenType() == ttMinus || token->tokenType() == ttPlus) {
        negate = token->tokenType() == ttMinus;
        if (!(token = nextChecked({ttIdentifier, ttNumber})))
            return false;
    }
    TqsValue* value = nullptr;
    // A name must be a system constant; anything else must be a literal that LiteralToValue can
    // turn into a value.
    if (token->tokenType() == ttIdentifier) {
        if (!qsIsSystemConstant(token->GetAsString(), value)) {
            TokenToSyntaxError(token, TqsTokens(), 11);
            return false;
        }
    } else if (!LiteralToValue(token, value)) {
        TokenToSyntaxError(token, TqsTokens(), -1);
        return false;
    }
    // The constant is attached before the sign is applied; negation then changes the constant's
    // value in place.
    auto* constant = new TqsVariableValue(nameToken->GetAsString(), value);
    constant->setChildTypeValue(child::Constant);
    constant->SetParent(this);
    if (negate) {
        // Negation makes temporaries in the program's throw-away bin. Clearing back to the mark
        // frees only those made here and keeps what the bin held before.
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
    QSet<QByteArray> seen; // the line's names so far, by key: a long line is read in linear time
    TqsToken* token = first;
    for (;;) {
        // The set catches a name repeated within one line, since IsUniqueIdentifier only sees
        // variables that earlier lines declared. Example: "a, b, a: Integer;" fails on the second
        // "a".
        const QByteArray key = nameKey(token->GetAsString());
        if (seen.contains(key)) {
            TokenToSyntaxError(token, TqsTokens(), 0);
            return false;
        }
        seen.insert(key);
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
    // Local variables are always writable.
    if (!declareVariables(names, child::LocalVariable, false))
        return false;
    return nextChecked({ttSemiColon}) != nullptr;
}

// A clash with a local variable, constant or parameter returns false without a report, leaving the
// report to the caller. A clash with a system constant is reported here. The value that lookup
// hands back is owned here, so it is deleted.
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
    // The hook may answer with an error object. That object is attached to this program as a
    // syntax-error child, and the name is refused.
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

bool TqsProgram::TokenToValue(TqsToken* typeToken, TqsValue*& value)
{
    value = nullptr;
    // Enum and class types need a type name: the word token's typeName when the token is a word
    // token, else the token text. Enum variables start at ordinal 0.
    if (typeToken->dataType() == dtEnum) {
        auto* word = dynamic_cast<TqsWordToken*>(typeToken);
        value = qsNewEnumValue(word ? word->typeName() : typeToken->GetAsString(), 0);
        return value != nullptr;
    }
    if (typeToken->dataType() == dtClass) {
        auto* word = dynamic_cast<TqsWordToken*>(typeToken);
        value = qsNewObjectValue(word ? word->typeName() : typeToken->GetAsString());
        return value != nullptr;
    }
    // All other types are made from the data type alone.
    return qsDataTypeToValue(typeToken->dataType(), value);
}

bool TqsProgram::LiteralToValue(TqsToken* token, TqsValue*& value)
{
    value = nullptr;
    // The float is read once, before the switch, for all the float-like cases.
    const long double f = token->AsFloat();
    switch (token->dataType()) {
    case dtInteger:
        value = qsNewIntegerValue(token->AsInteger());
        break;
    case dtSingle:
        // A value beyond the largest finite float (or double, below) gives no value at all, so the
        // caller reports an error rather than storing an infinity.
        if (std::isfinite(f) && std::fabs(f) <= 3.4028234663852886e38L)
            value = qsNewSingleValue(float(f));
        break;
    case dtDouble:
        if (std::isfinite(f) && std::fabs(f) <= 1.7976931348623157e308L)
            value = qsNewDoubleValue(double(f));
        break;
    case dtExtended:
        value = qsNewExtendedValue(f);
        break;
    case dtCurrency: {
        // Currency is stored as an integer count of ten-thousandths, so 1.5 becomes 15000. The
        // 9.2e18 limit stays below the largest 64-bit integer, so the cast cannot overflow.
        const long double scaled = std::nearbyint(f * 10000);
        if (std::isfinite(scaled) && std::fabs(scaled) < 9.2e18L)
            value = qsNewCurrencyValue(qint64(scaled));
        break;
    }
    case dtChar:
        value = qsNewCharValue(token->AsChar());
        break;
    case dtString:
        value = qsNewStringValue(token->GetAsString());
        break;
    case dtBoolean:
        // Only integer 1 counts as true.
        value = qsNewBooleanValue(token->AsInteger() == 1);
        break;
    case dtEnum: {
        auto* word = dynamic_cast<TqsWordToken*>(token);
        // The ordinal is cut to 8 bits.
        value = qsNewEnumValue(word ? word->typeName() : QByteArray(), quint8(token->AsInteger()));
        break;
    }
    default:
        break;
    }
    return value != nullptr;
}
} // namespace cave::qs
