// The limits of a run: budgets, looks at the clock and at the process, the errors.
#include "qsRunControl.h"

#include "qsClass.h"
#include "qsProcessMemory.h"

namespace cave::qs {

namespace {

constexpr qint64 kMegabyte = 1024 * 1024;

// Formats a byte count as megabytes for the error texts: 268435456 bytes gives "256", 1572864
// gives "1.5".
QString megabytes(qint64 bytes)
{
    return QString::number(double(bytes) / double(kMegabyte));
}

} // namespace

void TqsRunControl::beginRun()
{
    t_inRun = true;
    // A budget of 0 or less gives -1, which nextChunk reads as unlimited and never decrements.
    t_stepsLeft = t_stepBudget > 0 ? t_stepBudget : -1;
    // Zero makes the run's first step() call nextChunk, so every run takes its first chunk from
    // its fresh budget.
    t_chunkLeft = 0;
    t_writtenBytes = 0;
    t_codeTime = Clock::duration::zero();
    t_enteredAt = Clock::now();
    t_processGained = 0;
    t_processAtEntry = -1;
    // If code is already inside a clock, the watch restarts now, so time and growth from before
    // the run are not counted in it.
    if (t_clockDepth > 0)
        enterCode(); // code is running: the run's watch starts here
}

void TqsRunControl::endRun()
{
    if (!t_inRun)
        return;
    t_inRun = false;
    const Clock::time_point now = Clock::now();
    // The run's code time is the finished stretches plus the stretch still open, if code is
    // running.
    const Clock::duration used = t_codeTime + (t_clockDepth > 0 ? now - t_enteredAt : Clock::duration::zero());
    if (t_limits.milliseconds > 0 && used > std::chrono::milliseconds(t_limits.milliseconds))
        timeExceeded();
    if (t_clockDepth > 0) {
        // With the last reading at the clock's epoch, the interval test in checkProcess passes, so
        // the final look always reads the process.
        t_processReadAt = Clock::time_point{}; // a reading whatever the last one
        checkProcess(now);
    }
}

void TqsRunControl::stepBudgetExceeded()
{
    throw ECodeError(QStringLiteral("Step limit reached: the run took more than %1 steps").arg(t_stepBudget));
}

void TqsRunControl::objectMade()
{
    // Checked before counting, so a raising call leaves the count unchanged: with the limit
    // 100000, the 100001st live object raises.
    if (t_liveObjects >= t_limits.objects)
        throw ECodeError(
            QStringLiteral("Object limit reached: the code made more than %1 objects").arg(t_limits.objects));
    ++t_liveObjects;
}

void TqsRunControl::bytesExceeded()
{
    throw ECodeError(QStringLiteral("Memory limit reached: the code's strings and lists take more than %1 MB")
                         .arg(megabytes(t_limits.bytes)));
}

void TqsRunControl::processExceeded()
{
    throw ECodeError(QStringLiteral("Memory limit reached: the code made the program grow by more than %1 MB")
                         .arg(megabytes(t_limits.bytes + processMargin(t_limits.bytes))));
}

void TqsRunControl::timeExceeded()
{
    throw ECodeError(QStringLiteral("Time limit reached: the code ran for more than %1 seconds")
                         .arg(QString::number(double(t_limits.milliseconds) / 1000.0)));
}

void TqsRunControl::fileWritten(qint64 bytes)
{
    // A limit of 0 or less writes freely. With 60 MB counted, 8 MB more gives 68 > 64 and raises,
    // and the count stays at 60.
    if (t_limits.written > 0 && t_writtenBytes + bytes > t_limits.written)
        throw ECodeError(QStringLiteral("Write limit reached: the code's files take more than %1 MB")
                             .arg(megabytes(t_limits.written)));
    t_writtenBytes += bytes;
}

void TqsRunControl::nextChunk()
{
    // Time, process and live bytes are looked at before the budget, so those limits raise first.
    look();
    checkLiveBytes();
    if (t_stepsLeft == 0)
        stepBudgetExceeded();
    // With 300 steps left, the first chunk is 256 (44 left, 255 more steps); the next is 44 (0
    // left); the call after that raises, after exactly 300 steps. Unlimited runs always take 256.
    qint64 chunk = kChunk;
    if (t_stepsLeft > 0) {
        chunk = std::min(chunk, t_stepsLeft);
        t_stepsLeft -= chunk;
    }
    t_chunkLeft = chunk - 1; // this step is the chunk's first
}

void TqsRunControl::look()
{
    if (t_clockDepth == 0)
        return;
    const Clock::time_point now = Clock::now();
    checkTime(now);
    checkProcess(now);
}

void TqsRunControl::checkClock()
{
    if (t_clockDepth > 0)
        checkTime(Clock::now());
}

void TqsRunControl::checkTime(Clock::time_point now)
{
    if (t_limits.milliseconds <= 0)
        return;
    const Clock::duration used = t_codeTime + (now - t_enteredAt);
    if (used > std::chrono::milliseconds(t_limits.milliseconds))
        timeExceeded();
}

qint64 TqsRunControl::processGrowth()
{
    if (t_processAtEntry < 0)
        return -1;
    const qint64 now = TqsProcessMemory::anonymousBytes();
    // Earlier stretches' gains plus this stretch's; a failed reading gives -1, which passes any
    // check.
    return now < 0 ? -1 : t_processGained + (now - t_processAtEntry);
}

void TqsRunControl::checkProcess(Clock::time_point now)
{
    if (t_processAtEntry < 0 || now - t_processReadAt < kProcessInterval)
        return;
    t_processReadAt = now;
    // With the default 256 MB, the allowance is 256 + max(128, 64) = 384 MB.
    const qint64 allowed = t_limits.bytes + processMargin(t_limits.bytes);
    if (processGrowth() <= allowed)
        return;
    // Memory freed but kept by the heap is not the code's: given back, the reading is its own.
    TqsProcessMemory::releaseFreePages();
    if (processGrowth() > allowed)
        processExceeded();
}

void TqsRunControl::enterCode()
{
    t_enteredAt = Clock::now();
    t_processAtEntry = t_inRun && TqsProcessMemory::meaningful() ? TqsProcessMemory::anonymousBytes() : -1;
    // The first reading waits one interval after entry.
    t_processReadAt = t_enteredAt;
}

void TqsRunControl::leaveCode()
{
    t_codeTime += Clock::now() - t_enteredAt;
    // The stretch's growth joins the run's total; -1 afterwards makes processGrowth report "not
    // watched" outside code.
    if (t_processAtEntry >= 0) {
        const qint64 now = TqsProcessMemory::anonymousBytes();
        if (now >= 0)
            t_processGained += now - t_processAtEntry;
        t_processAtEntry = -1;
    }
}

void TqsRunControl::checkValue(TqsValue* value, bool built)
{
    if (!value)
        return;
    // The bytes are recounted first, so the string check and the live-byte check below see the
    // current size.
    value->recountBytes();
    if (value->DataType() == dtString) {
        if (const auto* text = static_cast<const QByteArray*>(value->GetPointerToValue())) {
            checkStringLength(text->size());
            if (built)
                stringBuilt(text->size());
        }
    }
    checkLiveBytes();
}

} // namespace cave::qs
