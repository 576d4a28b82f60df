// The lowered form of a compiled program: what runs. The node tree stays the compiled model
// (what the compiler builds, what tools and bridges read); after a compile, the program lowers
// its tree once into typed closures: Integer arithmetic and comparisons, numeric sums into
// Extended variables, assignments, conditions, loops and else chains run without going back
// through the tree's virtual evaluation and without temporaries. Every other node (calls,
// strings, variants, objects, a statement class the lowering does not know) runs through its
// own Execute / evalScalar, so new node classes work unchanged.
//
// The lowered form keeps the tree's observable behaviour: evaluation order (right operand
// first, a variable on the right read after a left operand that may change it), the step
// budget counted per statement and loop pass, temporaries freed after each statement,
// notifications of stored values, and the same run errors.
#pragma once

#include "qsRunControl.h"
#include "qsThrowAwayBin.h"

#include <memory>
#include <vector>

namespace cave::qs {

class TqsProgram;
class TqsVariableValue;

class TqsRunCode {
  public:
    // A statement of the lowered form.
    struct Statement {
        virtual ~Statement() = default;
        virtual void run() = 0;
    };
    using StatementList = std::vector<std::unique_ptr<Statement>>;

    // Lowers the program's statements (the tree must stay as it is while the code lives).
    explicit TqsRunCode(TqsProgram* program);
    ~TqsRunCode();
    TqsRunCode(const TqsRunCode&) = delete;
    TqsRunCode& operator=(const TqsRunCode&) = delete;

    // Runs the statements in order; temporaries above `mark` are freed after each.
    void run(TqsThrowAwayBin* bin, int mark)
    {
        for (const auto& statement : m_statements) {
            TqsRunControl::step();
            statement->run();
            bin->clearTo(mark);
        }
    }

    // The variables a recursive call saves: parameters, local variables, then the result.
    const std::vector<TqsVariableValue*>& frameVariables() const { return m_frame; }

  private:
    StatementList m_statements;
    std::vector<TqsVariableValue*> m_frame;
};

} // namespace cave::qs
