// Statements and their result slot.
#include "qsStatement.h"

#include "qsClass.h"

namespace cave::qs {

TqsStatement::~TqsStatement()
{
    SetResultValue(nullptr);
}

void TqsStatement::AddChild(TqsRelative* node)
{
    if (node->ChildType() == child::ResultValue && node->asValue()) {
        if (m_result && m_result != node)
            delete m_result;
        m_result = node->asValue();
        m_result->IsReference = true;
        adopt(node);
        return;
    }
    TqsCompilable::AddChild(node);
}

void TqsStatement::RemoveChild(TqsRelative* node)
{
    if (node == m_result) {
        m_result = nullptr;
        release(node);
        return;
    }
    TqsCompilable::RemoveChild(node);
}

int TqsStatement::GetAllChildCount() const
{
    return GetChildCount() + (m_result ? 1 : 0);
}

TqsRelative* TqsStatement::GetAllChildForIndex(int index) const
{
    return index < GetChildCount() ? GetChildForIndex(index) : m_result;
}

void TqsStatement::SetResultValue(TqsValue* value)
{
    if (value == m_result)
        return;
    TqsValue* old = m_result;
    m_result = nullptr;
    if (old) {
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
    if (m_result)
        m_result->Initialize();
    for (int i = 0; i < GetChildCount(); ++i) {
        if (TqsStatement* statement = GetChildForIndex(i)->asStatement())
            statement->Initialize();
    }
}

} // namespace cave::qs
