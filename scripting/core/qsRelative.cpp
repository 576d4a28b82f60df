// The owned node tree.
#include "qsRelative.h"

#include <algorithm>

namespace cave::qs {

TqsRelative::~TqsRelative()
{
    SetParent(nullptr);
    FreeChildren();
}

void TqsRelative::SetParent(TqsRelative* newParent)
{
    if (m_parent)
        m_parent->RemoveChild(this);
    m_parent = nullptr;
    if (newParent)
        newParent->AddChild(this);
}

std::vector<TqsRelative*>& TqsRelative::childList()
{
    if (!m_children)
        m_children = std::make_unique<std::vector<TqsRelative*>>();
    return *m_children;
}

const std::vector<TqsRelative*>& TqsRelative::childList() const
{
    static const std::vector<TqsRelative*> none;
    return m_children ? *m_children : none;
}

void TqsRelative::AddChild(TqsRelative* node)
{
    childList().push_back(node);
    adopt(node);
    ChildListChanged();
}

void TqsRelative::InsertChild(int index, TqsRelative* node)
{
    index = std::clamp(index, 0, GetChildCount());
    childList().insert(childList().begin() + index, node);
    adopt(node);
    ChildListChanged();
}

void TqsRelative::RemoveChild(TqsRelative* node)
{
    if (!m_children)
        return;
    auto it = std::find(m_children->begin(), m_children->end(), node);
    if (it == m_children->end())
        return;
    m_children->erase(it);
    release(node);
    ChildListChanged();
}

void TqsRelative::SetChildType(int value)
{
    TqsRelative* owner = m_parent;
    if (owner)
        owner->RemoveChild(this);
    m_parent = nullptr;
    setChildTypeValue(value);
    if (owner)
        owner->AddChild(this);
}

int TqsRelative::GetIndex() const
{
    return m_parent ? m_parent->IndexOfChild(this) : -1;
}

void TqsRelative::SetPosition(int index)
{
    m_position = index;
    if (!m_parent)
        return;
    TqsRelative* owner = m_parent;
    const int target = std::clamp(index, 0, std::max(0, owner->GetChildCount() - 1));
    const int current = owner->IndexOfChild(this);
    if (current < 0 || current == target)
        return;
    owner->RemoveChild(this);
    owner->InsertChild(target, this);
}

int TqsRelative::IndexOfChild(const TqsRelative* node) const
{
    const std::vector<TqsRelative*>& list = childList();
    auto it = std::find(list.begin(), list.end(), node);
    return it == list.end() ? -1 : int(it - list.begin());
}

bool TqsRelative::readStringProperty(const QByteArray&, QByteArray&) const
{
    return false;
}

int TqsRelative::IndexOfKeyPropValue(const QByteArray& text) const
{
    QByteArray value;
    const QByteArray name(keyPropNameText());
    for (int i = 0; i < GetChildCount(); ++i) {
        if (GetChildForIndex(i)->readStringProperty(name, value) && value == text)
            return i;
    }
    return -1;
}

TqsRelative* TqsRelative::GetChildForKeyPropValue(const QByteArray& text) const
{
    const int index = IndexOfKeyPropValue(text);
    return index < 0 ? nullptr : GetChildForIndex(index);
}

bool TqsRelative::GetChildKeyPropValues(QList<QByteArray>& list) const
{
    list.clear();
    QByteArray value;
    const QByteArray name(keyPropNameText());
    for (TqsRelative* node : childList()) {
        value.clear();
        node->readStringProperty(name, value);
        list.append(value);
    }
    return !list.isEmpty();
}

void TqsRelative::FreeChildren()
{
    m_freeingChildren = true;
    std::vector<TqsRelative*> doomed;
    if (m_children)
        doomed.swap(*m_children);
    m_children.reset();
    for (TqsRelative* node : doomed)
        node->m_parent = nullptr; // freed from here: no RemoveChild round trip
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it)
        delete *it;
    m_freeingChildren = false;
}

} // namespace cave::qs
