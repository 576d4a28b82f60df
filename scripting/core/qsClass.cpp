// The abstract typed value.
#include "qsClass.h"

#include "qsErrors.h"
#include "qsProgram.h"
#include "qsRunControl.h"
#include "qsThrowAwayBin.h"
#include "qsValueFactory.h"

#include <algorithm>

namespace cave::qs {

TqsValue::~TqsValue()
{
    if (m_inBin && m_bin)
        m_bin->Remove(this);
}

void TqsValue::Build(TqsProgram*, TqsToken*)
{
}

TqsValue* TqsValue::Execute()
{
    return GetValue();
}

QByteArray TqsValue::AsString()
{
    return ClassName();
}

void TqsValue::Clone(TqsValue* source)
{
    if (!source)
        return;
    setChildTypeValue(source->ChildType());
    IsPublished = source->IsPublished;
    IsReadOnly = source->IsReadOnly;
    IsReference = source->IsReference;
    if (TqsValue* result = source->GetResultValue(); result && resultSlot())
        SetResultValue(qsCloneValue(result));
}

TqsValue* TqsValue::CombineValue(TqsValue*, TqsTokenType)
{
    return nullptr;
}

TqsValue* TqsValue::CompareValue(TqsValue*, TqsTokenType)
{
    return nullptr;
}

TqsDataType TqsValue::DataType()
{
    return dtNone;
}

void* TqsValue::GetPointerToValue()
{
    return nullptr;
}

TqsValue* TqsValue::GetValue()
{
    return nullptr;
}

bool TqsValue::IsSimpleType()
{
    return true;
}

bool TqsValue::ReadOnly()
{
    return false;
}

void TqsValue::SetValue(TqsValue*)
{
    notifyValueChanged();
}

TqsScalar TqsValue::evalScalar()
{
    return TqsScalar::ofValue(GetValue());
}

TqsThrowAwayBin* TqsValue::GetThrowAwayBin()
{
    if (!m_bin) {
        if (TqsProgram* program = GetProgram())
            m_bin = program->GetThrowAwayBin();
    }
    return m_bin;
}

void TqsValue::SetThrowAwayBin(TqsThrowAwayBin* bin)
{
    if (!bin)
        throw ECodeError(QStringLiteral("TqsValue.SetThrowAwayBin: aThrowAwayBin is nil"));
    if (m_inBin && m_bin && m_bin != bin)
        m_bin->Remove(this);
    m_bin = bin;
}

TqsValue* TqsValue::AddToThrowAwayBin(TqsValue* temporary)
{
    if (!temporary)
        return nullptr;
    TqsThrowAwayBin* bin = TqsRunControl::runningBin();
    if (!bin)
        bin = GetThrowAwayBin();
    if (!bin) {
        delete temporary;
        throw ECodeError(QStringLiteral("TqsValue.SetThrowAwayBin: aThrowAwayBin is nil"));
    }
    temporary->SetThrowAwayBin(bin);
    bin->Add(temporary);
    return temporary;
}

void TqsRunControl::stepBudgetExceeded()
{
    throw ECodeError(QStringLiteral("Step limit reached: the run took more than %1 steps").arg(t_stepBudget));
}

void TqsRunControl::objectMade()
{
    if (t_liveObjects >= t_limits.objects)
        throw ECodeError(
            QStringLiteral("Object limit reached: the code made more than %1 objects").arg(t_limits.objects));
    ++t_liveObjects;
}

void TqsRunControl::bytesExceeded()
{
    throw ECodeError(QStringLiteral("Memory limit reached: the code's strings and lists take more than %1 MB")
                         .arg(t_limits.bytes / (1024 * 1024)));
}

void TqsRunControl::fileWritten(qint64 bytes)
{
    if (t_limits.written > 0 && t_writtenBytes + bytes > t_limits.written)
        throw ECodeError(QStringLiteral("Write limit reached: the code's files take more than %1 MB")
                             .arg(QString::number(double(t_limits.written) / (1024 * 1024))));
    t_writtenBytes += bytes;
}

void TqsRunControl::nextChunk()
{
    checkClock();
    checkLiveBytes();
    if (t_stepsLeft == 0)
        stepBudgetExceeded();
    qint64 chunk = kChunk;
    if (t_stepsLeft > 0) {
        chunk = std::min(chunk, t_stepsLeft);
        t_stepsLeft -= chunk;
    }
    t_chunkLeft = chunk - 1; // this step is the chunk's first
}

void TqsRunControl::checkClock()
{
    if (t_clockDepth == 0 || t_limits.milliseconds <= 0)
        return;
    const Clock::duration used = t_codeTime + (Clock::now() - t_enteredAt);
    if (used > std::chrono::milliseconds(t_limits.milliseconds))
        throw ECodeError(QStringLiteral("Time limit reached: the code ran for more than %1 seconds")
                             .arg(QString::number(double(t_limits.milliseconds) / 1000.0)));
}

void TqsRunControl::checkValue(TqsValue* value, bool built)
{
    if (!value)
        return;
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

TqsValue* qsMaterialize(TqsValue* context, const TqsScalar& s)
{
    switch (s.kind) {
    case TqsScalar::Integer:
        return context->AddToThrowAwayBin(qsNewIntegerValue(s.integer));
    case TqsScalar::Boolean:
        return context->AddToThrowAwayBin(qsNewBooleanValue(s.boolean));
    case TqsScalar::Value:
        return s.value;
    case TqsScalar::None:
        break;
    }
    return nullptr;
}

TqsValue* qsCloneValue(TqsValue* source)
{
    if (!source)
        return nullptr;
    TqsValue* copy = source->NewInstance();
    if (copy)
        copy->Clone(source);
    return copy;
}

} // namespace cave::qs
