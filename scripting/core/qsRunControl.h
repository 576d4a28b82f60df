// Limits that keep any script from exhausting the process: an optional step budget,
// the depth of nested evaluation, the size of strings, and for each run the objects the code
// makes, the bytes its strings, lists and frames take, the time it runs and what it writes.
//
// Memory is counted where it is made, before it is made: a value, a list line or a frame makes
// room for its bytes (roomFor, Reservation) and counts them while it lives (TqsByteCount,
// bytesHeld). Whatever no count sees is caught by the process itself: the anonymous memory the
// process gains while code runs is read at a bounded rate, and a run whose code grew it past the
// limit and a margin ends at its next step. Time is read every kChunk steps, after every call
// of a bridge, after a built-in that made a large text, inside long loops (built-ins, bulk list
// operations, compiling) and when a run ends.
#pragma once

#include "qsErrors.h"

#include <QtGlobal>

#include <algorithm>
#include <chrono>
#include <ctime>

namespace cave::qs {

class TqsThrowAwayBin;
class TqsValue;

// The clock of the limits: the system's coarse monotonic clock, a few nanoseconds to read and
// fine to a few milliseconds (it is read after every call of a bridge).
struct TqsLimitClock {
    using duration = std::chrono::nanoseconds;
    using rep = duration::rep;
    using period = duration::period;
    using time_point = std::chrono::time_point<TqsLimitClock>;
    static constexpr bool is_steady = true;
    static time_point now() noexcept
    {
        timespec ts{};
        ::clock_gettime(CLOCK_MONOTONIC_COARSE, &ts);
        return time_point(duration(qint64(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec));
    }
};

// What one run may use. Objects: the live objects made by the code (lists, fonts, pictures...).
// Bytes: what the live strings of the code (variables, parameters, saved frames of recursive
// calls, temporaries) and what its objects hold (list lines and items, pictures) take
// together; the process may grow by this much and processMargin(bytes) more while code runs.
// Time: the time spent compiling and running code (not what a report does between its events,
// nor the time a message box of the code waits for the user); 0: no limit. Written: the bytes
// the run's files take on disk (each file rounded up to whole blocks of 4 KB).
struct TqsRunLimits {
    int objects = 100'000;
    qint64 bytes = qint64(256) * 1024 * 1024;
    qint64 milliseconds = 60'000;
    qint64 written = qint64(64) * 1024 * 1024;
};

class TqsRunControl {
    using Clock = TqsLimitClock;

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
    // Longest program source the compiler reads (bytes); a code stream refuses longer ones
    // when it is read, and a module whose sources together pass maxModuleSourceSize.
    static constexpr qsizetype maxSourceSize = qsizetype(1) * 1024 * 1024;
    static constexpr qsizetype maxModuleSourceSize = qsizetype(4) * 1024 * 1024;

    // The step budget of a run: steps (statements and loop passes) a program run from outside
    // the engine may take, its calls included, before it ends with a run error. The budget is
    // a setting of the thread; 0 or less: unlimited.
    static constexpr qint64 defaultStepBudget = 100'000'000;
    static void setStepBudget(qint64 steps) { t_stepBudget = steps; }
    static qint64 stepBudget() { return t_stepBudget; }

    // A run: a print run of a code module (from its start to its end), the build of a module
    // outside a print, a program run from outside the engine. Starting one counts the budget,
    // the bytes written, the time and the process's growth anew; its end takes a last look at
    // the time and the process and raises past a limit (the run is over either way).
    static void beginRun();
    static void endRun();
    // Ends the run without looking (it failed, or is dropped).
    static void abandonRun() { t_inRun = false; }
    // A run of its own unless one is going on: finish() ends it (raising past a limit); left
    // unfinished (an error), it is abandoned.
    class OwnRun {
      public:
        OwnRun() : m_own(!t_inRun)
        {
            if (m_own)
                beginRun();
        }
        ~OwnRun()
        {
            if (m_own)
                abandonRun();
        }
        OwnRun(const OwnRun&) = delete;
        OwnRun& operator=(const OwnRun&) = delete;
        bool own() const { return m_own; }
        void finish()
        {
            if (m_own) {
                m_own = false;
                endRun();
            }
        }

      private:
        bool m_own;
    };

    // Steps are taken from the budget in chunks of at most kChunk; between two chunks the
    // clock, the live bytes and the process are looked at.
    static void step()
    {
        if (t_chunkLeft > 0)
            --t_chunkLeft;
        else
            nextChunk();
    }
    // After each call of a bridge: the clock, the live bytes and the process.
    static void afterCall()
    {
        look();
        checkLiveBytes();
    }
    // Inside a long loop of the engine (a compile, a bulk list operation, a format): every
    // `every` passes, a look at the clock and the process.
    static void inLoop(qint64 pass, qint64 every = 4096)
    {
        if (pass % every == every - 1)
            look();
    }

    // The limits of a run (TqsRunLimits), settings of the thread.
    using Limits = TqsRunLimits;
    static void setLimits(const Limits& limits) { t_limits = limits; }
    // How much more than the byte limit the process may grow while code runs: half the limit,
    // at least 64 MB (what values and objects take beside the bytes counted).
    static qint64 processMargin(qint64 bytes) { return std::max(bytes / 2, qint64(64) * 1024 * 1024); }
    // An object made by the code (raises past the limit, nothing counted then) and freed.
    static void objectMade();
    static void objectFreed() { --t_liveObjects; }

    // Raises when `bytes` more would pass the run's byte limit: called before making them
    // (nothing is counted: what is made counts itself while it lives).
    static void roomFor(qint64 bytes)
    {
        if (active() && t_heldBytes + bytes > t_limits.bytes)
            bytesExceeded();
    }
    // Bytes counted for the reservation's lifetime (a buffer no value holds, a frame): raises
    // like roomFor, before counting.
    class Reservation {
      public:
        explicit Reservation(qint64 bytes = 0) { grow(bytes); }
        ~Reservation() { t_heldBytes -= m_bytes; }
        Reservation(const Reservation&) = delete;
        Reservation& operator=(const Reservation&) = delete;
        void grow(qint64 bytes)
        {
            roomFor(bytes);
            t_heldBytes += bytes;
            m_bytes += bytes;
        }
        void release()
        {
            t_heldBytes -= m_bytes;
            m_bytes = 0;
        }

      private:
        qint64 m_bytes = 0;
    };
    // A string of `bytes` was built: building large texts takes time, so a large one looks at
    // the clock (the bytes themselves count while a value holds them, see liveBytes).
    static void stringBuilt(qsizetype bytes)
    {
        if (bytes >= kLargeText)
            look();
    }
    // Bytes held by objects (a change, either sign): raises past the limit after counting
    // (what the code holds is freed with its run).
    static void bytesHeld(qint64 change)
    {
        t_heldBytes += change;
        if (change > 0)
            checkBytes();
    }
    // Bytes held by string values (a change, either sign); never raises. checkLiveBytes()
    // raises when a run holds more than its limit.
    static void liveBytes(qint64 change) { t_heldBytes += change; }
    static void checkLiveBytes()
    {
        if (active())
            checkBytes();
    }
    // Bytes a file of the run takes on disk: raises past the run's limit, before anything is
    // written (nothing counted then).
    static void fileWritten(qint64 bytes);

    // Counts the time spent in code while it lives; nested clocks count once. The outermost
    // clock of a run also watches what the process gains meanwhile.
    class CodeClock {
      public:
        explicit CodeClock(bool on = true) : m_on(on)
        {
            if (m_on && t_clockDepth++ == 0)
                enterCode();
        }
        ~CodeClock()
        {
            if (m_on && --t_clockDepth == 0)
                leaveCode();
        }
        CodeClock(const CodeClock&) = delete;
        CodeClock& operator=(const CodeClock&) = delete;

      private:
        bool m_on;
    };
    // Raises when the run's code time is past the limit.
    static void checkClock();

    // The time the user takes to answer (a message box of the code left open) does not
    // count as code time while it lives.
    class UserWait {
      public:
        UserWait() : m_started(Clock::now()) {}
        ~UserWait()
        {
            if (t_clockDepth > 0)
                t_enteredAt += Clock::now() - m_started;
        }
        UserWait(const UserWait&) = delete;
        UserWait& operator=(const UserWait&) = delete;

      private:
        Clock::time_point m_started;
    };

    // The throw-away bin of the running program: temporaries made while it runs go there,
    // whatever value makes them (a global variable's value has the bin of the global var
    // program, which is cleared only when that program runs).
    static TqsThrowAwayBin* runningBin() { return t_runningBin; }
    class RunningBin {
      public:
        explicit RunningBin(TqsThrowAwayBin* bin) : m_previous(t_runningBin) { t_runningBin = bin; }
        ~RunningBin() { t_runningBin = m_previous; }
        RunningBin(const RunningBin&) = delete;
        RunningBin& operator=(const RunningBin&) = delete;

      private:
        TqsThrowAwayBin* m_previous;
    };

    static void checkStringLength(qsizetype length)
    {
        if (length > t_maxStringLength)
            throw ECodeError(QStringLiteral("String too long"));
    }

    // Raises when a value holds a string longer than allowed (checked on operation results) or
    // the run holds more bytes than allowed; counts the value's bytes anew first (a writer
    // through its pointer may have changed them). With `built` a large string looks at the
    // clock.
    static void checkValue(TqsValue* value, bool built = false);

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
    static constexpr qint64 kChunk = 256;                // steps between two looks at the clock
    static constexpr qsizetype kLargeText = 1024 * 1024; // a string that takes a look at the clock
    // The process is read at most once in this time (a reading takes a few microseconds).
    static constexpr std::chrono::milliseconds kProcessInterval{1};
    static void nextChunk();
    // Limits apply while code runs and between the events of a run (the host handing values over).
    static bool active() { return t_clockDepth > 0 || t_inRun; }
    [[noreturn]] static void stepBudgetExceeded();
    static void checkBytes()
    {
        if (t_heldBytes > t_limits.bytes)
            bytesExceeded();
    }
    [[noreturn]] static void bytesExceeded();
    [[noreturn]] static void timeExceeded();
    [[noreturn]] static void processExceeded();
    // The clock and the process, while code runs.
    static void look();
    static void checkTime(Clock::time_point now);
    static void checkProcess(Clock::time_point now);
    // What the process gained in the run's code so far (-1: not watched).
    static qint64 processGrowth();
    static void enterCode();
    static void leaveCode();

    friend class TqsNestingGuard;
    static inline thread_local int t_buildDepth = 0;
    static inline thread_local int t_expressionNodes = 0;
    static inline thread_local int t_expressionBuildDepth = 0;
    static inline thread_local qint64 t_stepsLeft = -1;
    static inline thread_local qint64 t_stepBudget = defaultStepBudget;
    static inline thread_local qsizetype t_maxStringLength = defaultMaxStringLength;
    static inline thread_local int t_nesting = 0;
    static inline thread_local Limits t_limits;
    static inline thread_local int t_liveObjects = 0;
    static inline thread_local qint64 t_writtenBytes = 0;
    static inline thread_local TqsThrowAwayBin* t_runningBin = nullptr;
    static inline thread_local qint64 t_heldBytes = 0;
    static inline thread_local qint64 t_chunkLeft = 0;
    static inline thread_local int t_clockDepth = 0;
    static inline thread_local Clock::time_point t_enteredAt{};
    static inline thread_local Clock::duration t_codeTime{};
    static inline thread_local bool t_inRun = false;
    // The process while code runs: its anonymous memory when the outermost clock started (-1:
    // not watched), what earlier stretches of code of the run gained, the last reading.
    static inline thread_local qint64 t_processAtEntry = -1;
    static inline thread_local qint64 t_processGained = 0;
    static inline thread_local Clock::time_point t_processReadAt{};
};

// The bytes one value holds, counted in the run's live bytes (TqsRunControl::liveBytes) while
// it lives.
class TqsByteCount {
  public:
    TqsByteCount() = default;
    ~TqsByteCount()
    {
        if (m_bytes != 0)
            TqsRunControl::liveBytes(-m_bytes);
    }
    TqsByteCount(const TqsByteCount&) = delete;
    TqsByteCount& operator=(const TqsByteCount&) = delete;
    // Counts `bytes` from now on; with `check`, raises when a run holds more than its limit.
    void set(qint64 bytes, bool check)
    {
        if (bytes == m_bytes)
            return;
        const bool grew = bytes > m_bytes;
        TqsRunControl::liveBytes(bytes - m_bytes);
        m_bytes = bytes;
        if (check && grew)
            TqsRunControl::checkLiveBytes();
    }

  private:
    qint64 m_bytes = 0;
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
