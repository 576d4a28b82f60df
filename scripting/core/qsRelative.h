// Node of the owned tree of compiled code: a typed place in its parent, owned children.
#pragma once

#include "qsCommunicator.h"
#include "qsNodeHeap.h"

#include <QByteArray>
#include <QList>

#include <algorithm>
#include <memory>
#include <vector>

namespace cave::qs {

// Places of a node in its parent, shared by all statement and value classes.
namespace child {
constexpr int Statement = 0;
constexpr int Condition = 1;
constexpr int Else = 2; // else part or next case branch
constexpr int ForVariable = 3;
constexpr int ForEnd = 4;
constexpr int ForStart = 5;
constexpr int CaseSelector = 6;
constexpr int CaseLabel = 7;
constexpr int PropertyChain = 8;
constexpr int CastArgument = 9;
constexpr int ResultValue = 10;
constexpr int Value1 = 11;
constexpr int Value2 = 12;
constexpr int Parameter = 13;
constexpr int Constant = 14;
constexpr int LocalVariable = 15;
constexpr int SyntaxError = 16;
constexpr int VarProgram = 17;
constexpr int ConstProgram = 18;
constexpr int CreateProgram = 19;
constexpr int DestroyProgram = 20;
constexpr int GlobalProgram = 21;
constexpr int CallArgument = 23;
} // namespace child

class TqsRelative : public TqsCommunicator {
  public:
    // Nodes and values are the engine's most numerous objects: exact-size blocks.
    QS_NODE_HEAP_ALLOCATED
    TqsRelative() = default;
    // Leaves the parent, frees the children (last first), then notifies partners.
    ~TqsRelative() override;

    // The class name as stored in streams and shown by AsString of bare values.
    virtual QByteArray ClassName() const { return QByteArrayLiteral("TqsRelative"); }
    // Cheap down-casts for the tree walks (no RTTI on hot paths).
    virtual class TqsCompilable* asCompilable() { return nullptr; }
    virtual class TqsStatement* asStatement() { return nullptr; }
    virtual class TqsValue* asValue() { return nullptr; }

    TqsRelative* parent() const { return m_parent; }
    // Old parent's RemoveChild, then new parent's AddChild.
    virtual void SetParent(TqsRelative* newParent);
    // Ordinary list operations; derived classes file special child types into slots.
    // Every override must keep the child's parent pointer through adopt()/release().
    virtual void AddChild(TqsRelative* node);
    virtual void InsertChild(int index, TqsRelative* node);
    virtual void RemoveChild(TqsRelative* node);
    virtual void ChildListChanged() {}

    int ChildType() const { return m_childType; }
    // Leaves the parent, takes the value, rejoins so the parent files it again.
    void SetChildType(int value);
    // Only stores the value (used while reading a stream).
    void setChildTypeValue(int value) { m_childType = qint16(std::clamp(value, -32768, 32767)); }

    int GetPosition() const { return GetIndex(); }
    int GetIndex() const;
    void SetPosition(int index);

    int GetChildCount() const { return m_children.size(); }
    TqsRelative* GetChildForIndex(int index) const { return m_children.at(index); }
    int IndexOfChild(const TqsRelative* node) const;
    virtual int GetAllChildCount() const { return GetChildCount(); }
    virtual TqsRelative* GetAllChildForIndex(int index) const { return GetChildForIndex(index); }

    // Lookups by the children's key property (a string property named by keyPropName()).
    QByteArray keyPropName() const { return QByteArray(keyPropNameText()); }
    int IndexOfKeyPropValue(const QByteArray& text) const;
    TqsRelative* GetChildForKeyPropValue(const QByteArray& text) const;
    bool GetChildKeyPropValues(QList<QByteArray>& list) const;
    // Reads a published string property by name; false when there is none.
    virtual bool readStringProperty(const QByteArray& name, QByteArray& out) const;

    void FreeChildren();
    bool orderedChildren() const { return m_orderedChildren; }
    bool freeingChildren() const { return m_freeingChildren; }
    int lastPosition() const { return m_position; }

  protected:
    // The key property of this node's children, a static text; none by default. A class answer,
    // not a field: most nodes never look their children up by key.
    virtual const char* keyPropNameText() const { return ""; }
    void setOrderedChildren(bool on) { m_orderedChildren = on; }
    // Parent pointer bookkeeping for slot children kept outside the ordinary list.
    void adopt(TqsRelative* node) { node->m_parent = this; }
    void release(TqsRelative* node)
    {
        if (node->m_parent == this)
            node->m_parent = nullptr;
    }

  private:
    // The ordinary children in order. Most nodes have none or one: a single child is held in
    // place, a list is made with the second (the low bit of the word marks the list).
    class Children {
      public:
        Children() = default;
        Children(const Children&) = delete;
        Children& operator=(const Children&) = delete;
        ~Children() { delete list(); }
        int size() const { return isList() ? int(list()->size()) : (m_bits ? 1 : 0); }
        TqsRelative* at(int index) const
        {
            return isList() ? (*list())[size_t(index)] : reinterpret_cast<TqsRelative*>(m_bits);
        }
        int indexOf(const TqsRelative* node) const;
        void insert(int index, TqsRelative* node);
        bool remove(const TqsRelative* node);
        // Empties the list and answers what it held.
        std::vector<TqsRelative*> takeAll();

      private:
        bool isList() const { return (m_bits & 1U) != 0; }
        std::vector<TqsRelative*>* list() const
        {
            return isList() ? reinterpret_cast<std::vector<TqsRelative*>*>(m_bits & ~quintptr(1)) : nullptr;
        }
        quintptr m_bits = 0;
    };

    Children m_children;
    TqsRelative* m_parent = nullptr;
    int m_position = -1;
    qint16 m_childType = 0; // the child:: places are small numbers
    bool m_orderedChildren = false;
    bool m_freeingChildren = false;
};

} // namespace cave::qs
