// One QSP procedure or function: source, compiler, and run.
#pragma once

#include "qsNameIndex.h"
#include "qsStatement.h"
#include "qsThrowAwayBin.h"
#include "qsVariableValue.h"

#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace cave::qs {

class TqsParser;
class TqsRunCode;
class TqsSyntaxError;
class TqsToken;
class TqsValue;
class TqsVariableValue;

class TqsProgram : public TqsStatement {
  public:
    TqsProgram();
    ~TqsProgram() override;

    QByteArray ClassName() const override { return QByteArrayLiteral("TqsProgram"); }
    TqsProgram* asProgram() override { return this; }

    // Published properties.
    bool IsFunctionType = false;
    bool Hidden = false;
    bool Locked = false;
    QByteArray ProgramName;
    TqsTokenType ProgramType = ttUnknown;
    bool SourceModified = false;

    // Callbacks (assigned by the code module that holds the program).
    std::function<void(TqsProgram*)> onAfterCompile;
    std::function<void(TqsProgram*, bool& skip)> onBeforeCompile;
    std::function<void(TqsProgram*, TqsToken*, TqsSyntaxError*& error)> onIsUniqueIdentifier;
    std::function<void(const QByteArray& name, TqsValue*& value)> onGetGlobalConst;
    std::function<void(const QByteArray& name, TqsValue*& value)> onGetGlobalProgram;
    std::function<void(const QByteArray& name, TqsValue*& value)> onGetGlobalVar;
    std::function<void(TqsProgram*, bool& notify)> onSetSource;
    // A report object by name: a new object value for it (the caller owns it), else nullptr.
    std::function<void(const QByteArray& name, TqsValue*& value)> onGetObject;

    // Source (kept as lines; line ends are normalised).
    QByteArray GetSource() const;
    void SetSource(const QByteArray& text);
    QList<QByteArray> sourceLines() const;
    QByteArray GetDeclaration() const;
    QByteArray GetBlock() const;
    QByteArray GetBodyText();
    virtual void SetBodyText(const QByteArray& text);
    int GetBodyTextStart();
    int GetBodyTextEnd();
    virtual void GenerateProgramShell();

    // Where the source stands in a larger text (a file of several programs): line (1-based) and
    // column (0-based) of its first character. Tokens and errors carry these positions.
    void setSourceOrigin(int line, int column);
    // The word that follows this program's source in such a text (the next program's
    // "procedure" or "function"): an end of source inside the program is reported at it.
    void setFollowingWord(TqsTokenType kind, const QByteArray& text, int line, int column);

    // Compile and run.
    void Compile(bool onlyIfNeeded = false, bool headerOnly = false);
    bool isCompiled() const { return m_compiled; }
    bool isCompiling() const { return m_compiling; }
    bool isHeaderOnly() const { return m_headerOnly; }
    void Build(TqsProgram* program, TqsToken* token) override;
    // Runs the program; answers its result value (nullptr for a procedure). What runs is the
    // lowered form of the tree (qsRunCode.h), made on the first run after a compile.
    TqsValue* Execute() override;
    // The same run for a call that has passed the parameters and reads the result itself
    // (defined in qsProgramCall.h).
    void runCalled();
    // Drops the lowered form; call it after changing the compiled tree from outside.
    void invalidateRunCode();
    // The lowered form: made by the first run, so always there while an activation runs.
    TqsRunCode* runCode() const { return m_runCode.get(); }
    void Reset(bool freeErrors);
    void Initialize() override;
    // Set by a caller that has just passed parameter values.
    void setParametersPassed(bool on) { m_parametersPassed = on; }
    // Activations currently running (recursion depth).
    int activeCount() const { return m_active; }

    // Children by kind.
    void AddChild(TqsRelative* node) override;
    void RemoveChild(TqsRelative* node) override;
    int GetStatementCount() const { return GetChildCount(); }
    TqsStatement* GetStatementForIndex(int index) const;
    int GetParameterCount() const { return int(m_parameters.size()); }
    TqsVariableValue* GetParameterForIndex(int index) const { return m_parameters[size_t(index)]; }
    TqsValue* GetParameterValue(int index) const;
    void SetParameterValue(int index, TqsValue* value);
    int GetLocalVarCount() const { return int(m_localVars.size()); }
    TqsVariableValue* GetLocalVarForIndex(int index) const { return m_localVars[size_t(index)]; }
    int GetConstantCount() const { return int(m_constants.size()); }
    TqsVariableValue* GetConstantForIndex(int index) const { return m_constants[size_t(index)]; }
    int GetSyntaxErrorCount() const { return int(m_syntaxErrors.size()); }
    TqsSyntaxError* GetSyntaxErrorForIndex(int index) const { return m_syntaxErrors[size_t(index)]; }
    bool GetSyntaxError() const { return !m_syntaxErrors.empty(); }
    // The result value is always a variable named "Result".
    TqsVariableValue* resultVariable() const { return static_cast<TqsVariableValue*>(GetResultValue()); }

    // Name resolution (case-insensitive). Values answered are references (variables,
    // constants) or new objects the caller owns (IsReference false).
    bool IsIdentifier(const QByteArray& name, TqsValue*& value);
    bool IsValue(const QByteArray& name, TqsValue*& value);
    bool IsAssignable(const QByteArray& name, TqsValue*& value);
    bool IsConstant(const QByteArray& name, TqsValue*& value);
    bool IsFunction(const QByteArray& name, TqsValue*& value);
    bool IsProgram(const QByteArray& name, TqsValue*& value);
    bool IsVariable(const QByteArray& name, TqsValue*& value);
    bool IsEnum(const QByteArray& name, TqsValue*& value);
    bool IsObject(const QByteArray& name, TqsValue*& value);
    bool IsClass(const QByteArray& name, TqsValue*& value);
    bool IsLocalConstant(const QByteArray& name, TqsValue*& value);
    bool IsParameter(const QByteArray& name, TqsValue*& value);
    bool IsLocalVar(const QByteArray& name, TqsValue*& value);
    bool IsGlobalFunction(const QByteArray& name, TqsValue*& value);
    bool IsGlobalProgram(const QByteArray& name, TqsValue*& value);
    bool IsGlobalConst(const QByteArray& name, TqsValue*& value);
    bool IsGlobalVar(const QByteArray& name, TqsValue*& value);
    bool IsUniqueIdentifier(TqsToken* token);

    // Token walking.
    TqsToken* NextToken();
    TqsToken* PriorToken();
    TqsToken* peekToken() const;
    TqsToken* lastToken() const; // the token NextToken answered last
    int tokenIndex() const { return m_tokenIndex; }

    TqsSyntaxError* TokenToSyntaxError(TqsToken* token, TqsTokens expected, int code);
    // True when the program has syntax errors after the check.
    bool CheckForError(TqsToken* token, TqsToken* prior, int code, TqsTokens expected);
    bool TokenToValue(TqsToken* typeToken, TqsValue*& value);
    bool LiteralToValue(TqsToken* token, TqsValue*& value);
    void ReadStatements(TqsStatement* parent, TqsTokens terminators);
    void ReadStatement(TqsStatement* parent, TqsToken* token);
    // Statement starts a statement list accepts.
    static TqsTokens statementStarts();

    void AddGlobalProgramCall(TqsProgram* program);
    void RemoveGlobalProgramCall(TqsProgram* program);
    void ClearGlobalProgramCalls();
    void Notify(TqsCommunicator* communicator, int operation) override;

    TqsThrowAwayBin* GetThrowAwayBin() { return m_bin ? m_bin.get() : newThrowAwayBin(); }

  protected:
    const char* keyPropNameText() const override { return "ProgramName"; }
    virtual void LocateBodyText();
    void setBodyRange(int start, int end);

  private:
    friend class TqsProgramFrame;
    TqsThrowAwayBin* newThrowAwayBin();
    void makeRunCode();
    void buildHeader();
    void takeNameFromHeader();
    bool readParameters(TqsToken* start);
    bool readParameterGroup(TqsToken*& token);
    bool readResultType(TqsToken* prior);
    bool declareVariables(const std::vector<TqsToken*>& names, int childType, bool readOnly);
    void readConstants();
    void readSection(TqsTokens ends, const std::function<bool(TqsToken*)>& readOne);
    bool readConstant(TqsToken* nameToken);
    void readLocalVariables();
    bool readVariableLine(TqsToken* first);
    TqsToken* nextChecked(TqsTokens expected, int code = -1);
    void freeList(std::vector<TqsVariableValue*>& list);
    void clearCompiledState(bool freeErrors);

    TqsValue** resultSlot() override { return &m_result; }

    QByteArray m_source;          // line ends are CR LF
    TqsValue* m_result = nullptr; // a function's Result variable
    std::unique_ptr<TqsParser> m_parser;
    std::unique_ptr<TqsToken> m_following;
    int m_originLine = 1;
    int m_originColumn = 0;
    std::vector<TqsVariableValue*> m_parameters;
    std::vector<TqsVariableValue*> m_constants;
    std::vector<TqsVariableValue*> m_localVars;
    TqsNameIndex m_parameterNames;
    TqsNameIndex m_constantNames;
    TqsNameIndex m_localVarNames;
    std::vector<TqsSyntaxError*> m_syntaxErrors;
    std::vector<TqsProgram*> m_globalCalls;
    std::unique_ptr<TqsThrowAwayBin> m_bin;
    std::unique_ptr<TqsRunCode> m_runCode;
    int m_tokenIndex = 0;
    int m_bodyStart = 0;
    int m_bodyEnd = -1;
    int m_active = 0;
    bool m_bodyLocated = false;
    bool m_compiled = false;
    bool m_compiling = false;
    bool m_headerOnly = false;
    bool m_finished = false;
    bool m_parametersPassed = false;
    bool m_initializeNeeded = true;
    int m_treeDepth = 1;
};

} // namespace cave::qs
