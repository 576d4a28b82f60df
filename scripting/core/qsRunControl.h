// Limits that keep any script from exhausting the process: an optional step budget,
// the depth of nested evaluation, and the size of strings.
#pragma once

#include "qsErrors.h"

#include <QtGlobal>

namespace cave::qs {

class TqsValue;

class TqsRunControl {
  public:
    // Deepest nesting of evaluation before a run error, in levels of the running programs'
    // trees (each program adds the depth of its tree while it runs).
    static constexpr int maxNesting = 2500;
    // Longest string a script may build (bytes) by default.
    static constexpr qsizetype defaultMaxStringLength = qsizetype(64) * 1024 * 1024;
    static void setMaxStringLength(qsizetype bytes) { t_maxStringLength = bytes; }
    // Compile limits: nested statements and arguments, nodes of one top-level expression.
    static constexpr int maxBuildDepth = 64;
    static constexpr int maxExpressionNodes = 2000;
    // Longest program source the compiler reads (bytes).
    static constexpr qsizetype maxSourceSize = qsizetype(64) * 1024 * 1024;

    // The step budget of a run: steps (statements and loop passes) a program run from outside
    // the engine may take, its calls included, before it ends with a run error. The budget is
    // a setting of the thread; 0 or less: unlimited.
    static constexpr qint64 defaultStepBudget = 100'000'000;
    static void setStepBudget(qint64 steps) { t_stepBudget = steps; }
    static qint64 stepBudget() { return t_stepBudget; }
    static qint64 stepsLeft() { return t_stepsLeft; }
    // Called when an outermost run starts: the budget is counted anew.
    static void startRun() { t_stepsLeft = t_stepBudget > 0 ? t_stepBudget : -1; }
    static void step()
    {
        if (t_stepsLeft > 0)
            --t_stepsLeft;
        else if (t_stepsLeft == 0)
            stepBudgetExceeded();
    }
    [[noreturn]] static void stepBudgetExceeded();

    static void checkStringLength(qsizetype length)
    {
        if (length > t_maxStringLength)
            throw ECodeError(QStringLiteral("String too long"));
    }

    // Raises when a value holds a string longer than allowed (checked on operation results).
    static void checkValue(TqsValue* value);

    static int nesting() { return t_nesting; }

    // Compile-time nesting (statements inside statements, expressions inside arguments):
    // the guard's ok() is false past maxBuildDepth.
    class BuildGuard {
      public:
        BuildGuard() { m_ok = ++t_buildDepth <= maxBuildDepth; }
        ~BuildGuard() { --t_buildDepth; }
        BuildGuard(const BuildGuard&) = delete;
        BuildGuard& operator=(const BuildGuard&) = delete;
        bool ok() const { return m_ok; }

      private:
        bool m_ok;
    };

    // Nodes of the top-level expression being built (nested argument expressions included).
    static int& expressionNodes() { return t_expressionNodes; }
    static int& expressionBuildDepth() { return t_expressionBuildDepth; }

  private:
    friend class TqsNestingGuard;
    static inline thread_local int t_buildDepth = 0;
    static inline thread_local int t_expressionNodes = 0;
    static inline thread_local int t_expressionBuildDepth = 0;
    static inline thread_local qint64 t_stepsLeft = -1;
    static inline thread_local qint64 t_stepBudget = defaultStepBudget;
    static inline thread_local qsizetype t_maxStringLength = defaultMaxStringLength;
    static inline thread_local int t_nesting = 0;
};

// Counts `levels` of nested evaluation for its lifetime. Programs take the depth of their
// compiled tree, which bounds the recursion of their statements and expressions.
class TqsNestingGuard {
  public:
    explicit TqsNestingGuard(int levels) : m_levels(levels)
    {
        if ((TqsRunControl::t_nesting += m_levels) > TqsRunControl::maxNesting) {
            TqsRunControl::t_nesting -= m_levels;
            throw ECodeError(QStringLiteral("Stack overflow"));
        }
    }
    ~TqsNestingGuard() { TqsRunControl::t_nesting -= m_levels; }
    TqsNestingGuard(const TqsNestingGuard&) = delete;
    TqsNestingGuard& operator=(const TqsNestingGuard&) = delete;

  private:
    int m_levels;
};

} // namespace cave::qs
