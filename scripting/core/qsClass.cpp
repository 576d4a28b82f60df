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
    // The bin holds and frees only values flagged m_inBin, so a value deleted otherwise first
    // takes itself out of that bin.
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
    // The result is copied only when this class has a result slot; the copy is a new clone made
    // with qsCloneValue, and the source keeps its own result.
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
    // The bin is looked up lazily: without an enclosing program it stays nullptr and the next call
    // asks the program again.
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
    // Moving to a different bin first takes the value out of the old one; setting the same bin
    // again changes nothing.
    if (m_inBin && m_bin && m_bin != bin)
        m_bin->Remove(this);
    m_bin = bin;
}

TqsValue* TqsValue::AddToThrowAwayBin(TqsValue* temporary)
{
    if (!temporary)
        return nullptr;
    // The bin of the running program comes first; this value's own bin is used only when no run
    // provides one.
    TqsThrowAwayBin* bin = TqsRunControl::runningBin();
    if (!bin)
        bin = GetThrowAwayBin();
    if (!bin) {
        // The temporary is freed before raising, so the caller must not use the pointer it passed
        // in.
        delete temporary;
        throw ECodeError(QStringLiteral("TqsValue.SetThrowAwayBin: aThrowAwayBin is nil"));
    }
    temporary->SetThrowAwayBin(bin);
    bin->Add(temporary);
    return temporary;
}

TqsValue* qsMaterialize(TqsValue* context, const TqsScalar& s)
{
    // Integer and Boolean scalars become new temporaries in the context's bin; a Value scalar is
    // returned as it is, without copying; None gives nullptr.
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
    // NewInstance gives a default object and Clone then copies the state into it; a class whose
    // NewInstance answers nullptr yields nullptr.
    TqsValue* copy = source->NewInstance();
    if (copy)
        copy->Clone(source);
    return copy;
}

} // namespace cave::qs
