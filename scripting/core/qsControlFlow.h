// Structured statements: shared parts (ordered statements, an else part) and helpers.
#pragma once

#include "qsDataType.h"
#include "qsStatement.h"

namespace cave::qs {

class TqsExpression;
class TqsThrowAwayBin;

// Statement sets the control statements accept.
TqsTokens qsOperandStarts();   // identifier, type name, number, string, "(", "-", "+", "not"
TqsTokens qsStatementStarts(); // identifier, begin, case, for, if, repeat, while

// A new expression of the given place in `parent`, built from `token`.
TqsExpression* qsBuildExpression(TqsStatement* parent, TqsProgram* program, TqsToken* token, bool allowAssignment,
                                 TqsDataType returnType, TqsTokens ends, int childType);
// Runs the ordinary child statements in order, freeing temporaries after each.
void qsRunStatements(TqsStatement* owner, TqsThrowAwayBin* bin);
// Reads "begin ... end" after the "begin" token: the statements, then "end".
bool qsReadBlock(TqsStatement* parent, TqsProgram* program);
// One statement of a branch or body: a simple statement (ending at `simpleEnds`), a
// begin ... end block, or one nested structured statement.
bool qsReadOneStatement(TqsStatement* parent, TqsProgram* program, TqsToken* token, TqsTokens simpleEnds);
// Records "Parser error." at the token when statements nest deeper than the compiler allows.
bool qsBuildTooDeep(bool depthOk, TqsProgram* program, TqsToken* token);
// The next token when it is of an expected kind; nullptr after recording the error.
TqsToken* qsNextChecked(TqsProgram* program, TqsTokens expected, int code = -1);

class TqsControlFlow : public TqsStatement {
  public:
    TqsControlFlow();
    ~TqsControlFlow() override;
    QByteArray ClassName() const override { return QByteArrayLiteral("TqsControlFlow"); }

    void AddChild(TqsRelative* node) override;
    void RemoveChild(TqsRelative* node) override;
    int GetAllChildCount() const override;
    TqsRelative* GetAllChildForIndex(int index) const override;
    // Initialises this statement's parts, then those of every link of its else chain in turn.
    void Initialize() final;

    TqsStatement* elsePart() const { return m_else; }
    int statementCount() const { return GetChildCount(); }
    TqsStatement* statement(int index) const { return GetChildForIndex(index)->asStatement(); }

  protected:
    // Initialises everything but the else part.
    virtual void initializeParts();
    // Takes the else part out of its slot (not freed).
    TqsStatement* takeElse();
    // Files a child of another place; false leaves it to the ordinary list.
    virtual bool addSlot(TqsRelative* node);
    virtual bool removeSlot(TqsRelative* node);
    void setSlot(TqsStatement*& slot, TqsRelative* node);
    // Files an expression child into a slot (freeing an earlier one); false for other nodes.
    bool fileExpression(TqsExpression*& slot, TqsRelative* node);
    // Takes a slot child out without freeing it; false when `node` is not in the slot.
    bool unfile(TqsExpression*& slot, TqsRelative* node);
    // Frees a slot's expression.
    void freeSlot(TqsExpression*& slot);
    TqsThrowAwayBin* bin();

    TqsStatement* m_else = nullptr;

  private:
    TqsThrowAwayBin* m_bin = nullptr;
};

} // namespace cave::qs
