// Statements and their result slot.
#include "qsStatement.h"

#include "qsClass.h"

namespace cave::qs {

TqsStatement::~TqsStatement() = default;

void TqsStatement::AddChild(TqsRelative* node)
{
    // Only a class with a result slot takes a value of child type ResultValue there, and a
    // different previous value is deleted. The slot value is adopted without entering the child
    // list, which is why the all-child methods count it separately.
    TqsValue** slot = resultSlot();
    if (slot && node->ChildType() == child::ResultValue && node->asValue()) {
        if (*slot && *slot != node)
            delete *slot;
        *slot = node->asValue();
        (*slot)->IsReference = true;
        adopt(node);
        return;
    }
    TqsCompilable::AddChild(node);
}

void TqsStatement::RemoveChild(TqsRelative* node)
{
    // A result value is unlinked and released but not deleted; the caller owns it again.
    if (TqsValue** slot = resultSlot(); slot && node == *slot) {
        *slot = nullptr;
        release(node);
        return;
    }
    TqsCompilable::RemoveChild(node);
}

int TqsStatement::GetAllChildCount() const
{
    // Three children and a result give 4, and GetAllChildForIndex(3) then answers the result.
    return GetChildCount() + (GetResultValue() ? 1 : 0);
}

TqsRelative* TqsStatement::GetAllChildForIndex(int index) const
{
    return index < GetChildCount() ? GetChildForIndex(index) : GetResultValue();
}

void TqsStatement::SetResultValue(TqsValue* value)
{
    // Setting the same value again does nothing. Otherwise the old result is released and deleted,
    // and the new one is detached from any parent and typed ResultValue so that AddChild files it
    // in the slot.
    TqsValue** slot = resultSlot();
    TqsValue* old = slot ? *slot : nullptr;
    if (value == old && slot)
        return;
    if (old) {
        *slot = nullptr;
        release(old);
        delete old;
    }
    if (value) {
        value->SetParent(nullptr);
        value->setChildTypeValue(child::ResultValue);
        AddChild(value);
    }
}

void TqsStatement::Initialize()
{
    // Children that are not statements are skipped.
    if (TqsValue* result = GetResultValue())
        result->Initialize();
    for (int i = 0; i < GetChildCount(); ++i) {
        if (TqsStatement* statement = GetChildForIndex(i)->asStatement())
            statement->Initialize();
    }
}

} // namespace cave::qs
