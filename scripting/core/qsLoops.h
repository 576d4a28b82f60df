// Loops: for ... := ... to|downto ... do, while ... do, repeat ... until.
#pragma once

#include "qsControlFlow.h"
#include "qsRunControl.h"
#include "qsThrowAwayBin.h"

namespace cave::qs {

class TqsExpression;
class TqsThrowAwayBin;

// A for-loop bound as an Integer (converted by the Integer value's rules); false without a value.
bool qsForBound(TqsExpression* expression, qint32& out);

// The passes of a for loop from `start` to `end`: the counter is written before the first
// test and after every pass (so it ends one past the end), each pass is a step.
template <class Write, class Body>
void qsRunForPasses(qint32 start, qint32 end, bool downTo, TqsThrowAwayBin* bin, int mark, Write write, Body body)
{
    const qint64 step = downTo ? -1 : 1;
    qint64 counter = start;
    write(counter);
    while (downTo ? counter >= end : counter <= end) {
        TqsRunControl::step();
        body();
        counter += step;
        write(counter);
        bin->clearTo(mark);
    }
}

// Base of the loops: body statements in order, plus expression slots by child type.
class TqsLoopStatement : public TqsControlFlow {
  public:
    TqsLoopStatement();
    ~TqsLoopStatement() override;

    int GetAllChildCount() const override;
    TqsRelative* GetAllChildForIndex(int index) const override;

  protected:
    void initializeParts() override;
    friend class TqsRunCodeBuilder;
    bool addSlot(TqsRelative* node) override;
    bool removeSlot(TqsRelative* node) override;
    // Slot for a child type (1 condition, 3 control variable, 4 end, 5 start), or nullptr.
    TqsExpression** slot(int childType);
    // The body after "do", then ";" or "else" (left in the stream).
    void readBody(TqsProgram* program);

    TqsExpression* m_condition = nullptr;
    TqsExpression* m_variable = nullptr;
    TqsExpression* m_end = nullptr;
    TqsExpression* m_start = nullptr;
};

class TqsForLoop : public TqsLoopStatement {
  public:
    QByteArray ClassName() const override { return QByteArrayLiteral("TqsForLoop"); }
    void Build(TqsProgram* program, TqsToken* token) override;
    TqsValue* Execute() override;
    bool isDownTo() const { return m_downTo; }

  private:
    friend class TqsRunCodeBuilder;
    bool m_downTo = false;
};

class TqsWhileLoop : public TqsLoopStatement {
  public:
    QByteArray ClassName() const override { return QByteArrayLiteral("TqsWhileLoop"); }
    void Build(TqsProgram* program, TqsToken* token) override;
    TqsValue* Execute() override;
};

class TqsRepeatLoop : public TqsLoopStatement {
  public:
    QByteArray ClassName() const override { return QByteArrayLiteral("TqsRepeatLoop"); }
    void Build(TqsProgram* program, TqsToken* token) override;
    TqsValue* Execute() override;
};

} // namespace cave::qs
