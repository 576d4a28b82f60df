// case ... of labels: statement; ... else statement; end: one branch per label list,
// each branch holding the next one as its else part.
#pragma once

#include "qsControlFlow.h"

#include <vector>

namespace cave::qs {

class TqsValue;

class TqsCaseStatement : public TqsControlFlow {
  public:
    ~TqsCaseStatement() override;
    QByteArray ClassName() const override { return QByteArrayLiteral("TqsCaseStatement"); }

    bool HasSelector = true;

    // The top statement starts at "case"; a branch at its first label or at "else".
    void Build(TqsProgram* program, TqsToken* token) override;
    TqsValue* Execute() override;
    int GetAllChildCount() const override;
    TqsRelative* GetAllChildForIndex(int index) const override;

    TqsExpression* GetSelector() const;
    int GetValueCount() const { return int(m_labels.size()); }
    TqsValue* GetValueForIndex(int index) const { return m_labels[size_t(index)]; }
    void FreeValues();
    TqsCaseStatement* nextBranch() const;

  protected:
    void initializeParts() override;
    bool addSlot(TqsRelative* node) override;
    bool removeSlot(TqsRelative* node) override;

  private:
    enum class Step { Continue, Stop };
    void readBranches(TqsProgram* program, TqsToken* first);
    Step readLabel(TqsProgram* program, TqsToken* token, bool& negate, bool& range, TqsTokens& expected);
    void addLabel(TqsValue* value);
    bool matches(TqsExpression* selector, int index);

    TqsExpression* m_selector = nullptr;
    TqsCaseStatement* m_top = nullptr; // the statement that holds the selector
    std::vector<TqsValue*> m_labels;
};

} // namespace cave::qs
