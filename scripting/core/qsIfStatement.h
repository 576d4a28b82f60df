// if ... then ... else ...: a condition, the then-branch statements and an else part.
#pragma once

#include "qsControlFlow.h"

namespace cave::qs {

class TqsIfStatement : public TqsControlFlow {
  public:
    ~TqsIfStatement() override;
    QByteArray ClassName() const override { return QByteArrayLiteral("TqsIfStatement"); }

    // Starts at "if", or at "else" for an else part.
    void Build(TqsProgram* program, TqsToken* token) override;
    TqsValue* Execute() override;
    int GetAllChildCount() const override;
    TqsRelative* GetAllChildForIndex(int index) const override;

    TqsExpression* condition() const { return m_condition; }

  protected:
    void initializeParts() override;
    bool addSlot(TqsRelative* node) override;
    bool removeSlot(TqsRelative* node) override;

  private:
    TqsExpression* m_condition = nullptr;
};

} // namespace cave::qs
