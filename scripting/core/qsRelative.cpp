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

void TqsRelative::AddChild(TqsRelative* node)
{
    m_children.push_back(node);
    adopt(node);
    ChildListChanged();
}

void TqsRelative::InsertChild(int index, TqsRelative* node)
{
    index = std::clamp(index, 0, GetChildCount());
    m_children.insert(m_children.begin() + index, node);
    adopt(node);
    ChildListChanged();
}

void TqsRelative::RemoveChild(TqsRelative* node)
{
    auto it = std::find(m_children.begin(), m_children.end(), node);
    if (it == m_children.end())
        return;
    m_children.erase(it);
    release(node);
    ChildListChanged();
}

void TqsRelative::SetChildType(int value)
{
    TqsRelative* owner = m_parent;
    if (owner)
        owner->RemoveChild(this);
    m_parent = nullptr;
    m_childType = value;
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
    auto it = std::find(m_children.begin(), m_children.end(), node);
    return it == m_children.end() ? -1 : int(it - m_children.begin());
}

bool TqsRelative::readStringProperty(const QByteArray&, QByteArray&) const
{
    return false;
}

int TqsRelative::IndexOfKeyPropValue(const QByteArray& text) const
{
    QByteArray value;
    const QByteArray name(m_keyPropName);
    for (int i = 0; i < GetChildCount(); ++i) {
        if (m_children[size_t(i)]->readStringProperty(name, value) && value == text)
            return i;
    }
    return -1;
}

TqsRelative* TqsRelative::GetChildForKeyPropValue(const QByteArray& text) const
{
    const int index = IndexOfKeyPropValue(text);
    return index < 0 ? nullptr : m_children[size_t(index)];
}

bool TqsRelative::GetChildKeyPropValues(QList<QByteArray>& list) const
{
    list.clear();
    QByteArray value;
    const QByteArray name(m_keyPropName);
    for (TqsRelative* node : m_children) {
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
    doomed.swap(m_children);
    for (TqsRelative* node : doomed)
        node->m_parent = nullptr; // freed from here: no RemoveChild round trip
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it)
        delete *it;
    m_freeingChildren = false;
}

} // namespace cave::qs
