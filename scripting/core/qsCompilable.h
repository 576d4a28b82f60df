// A node that compiles itself from the program's token stream.
#pragma once

#include "qsRelative.h"
#include "qsTokenType.h"

namespace cave::qs {

class TqsProgram;
class TqsToken;

class TqsCompilable : public TqsRelative {
  public:
    QByteArray ClassName() const override { return QByteArrayLiteral("TqsCompilable"); }
    TqsCompilable* asCompilable() override { return this; }
    virtual TqsProgram* asProgram() { return nullptr; }

    // Reads the construct from the program's tokens, starting at `token`.
    virtual void Build(TqsProgram* program, TqsToken* token) = 0;
    // The nearest enclosing program, nullptr without parent.
    virtual TqsProgram* GetProgram();

    TqsTokens endTokens() const { return m_endTokens; }
    void setEndTokens(TqsTokens tokens) { m_endTokens = tokens; }

  private:
    TqsTokens m_endTokens;
};

} // namespace cave::qs
