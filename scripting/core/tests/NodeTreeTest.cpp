// Notification links and the owned node tree.
#include "qsRelative.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace cave::qs;

namespace {

// A node with a key property and a slot for child type 1.
class Node : public TqsRelative {
  public:
    explicit Node(QByteArray key = QByteArray()) : m_key(std::move(key)) {}
    // The slot child is kept outside the base class's child list, so the node frees it itself; the
    // field is cleared before release and delete so nothing reaches the dying child through it.
    ~Node() override
    {
        if (slotChild) {
            Node* doomed = slotChild;
            slotChild = nullptr;
            release(doomed);
            delete doomed;
        }
    }
    // A type-1 child is adopted into the single slot instead of the child list. The
    // ChildTypeMovesBetweenSlots test shows that the node keeps its parent while the parent's
    // child count stays at zero.
    void AddChild(TqsRelative* node) override
    {
        if (node->ChildType() == 1) {
            slotChild = static_cast<Node*>(node);
            adopt(node);
            return;
        }
        TqsRelative::AddChild(node);
    }
    // Mirrors AddChild: the slot child is released from the slot, and any other child goes through
    // the base class's list.
    void RemoveChild(TqsRelative* node) override
    {
        if (node == slotChild) {
            slotChild = nullptr;
            release(node);
            return;
        }
        TqsRelative::RemoveChild(node);
    }
    // Only the property named "Key", the name keyPropNameText gives, is readable; for any other
    // name out is left untouched and false is returned.
    bool readStringProperty(const QByteArray& name, QByteArray& out) const override
    {
        if (name != "Key")
            return false;
        out = m_key;
        return true;
    }
    // The base handling runs first. The raw partner pointer is then dropped when that partner
    // announces its removal, so it does not dangle after the partner is deleted.
    void Notify(TqsCommunicator* communicator, int operation) override
    {
        TqsRelative::Notify(communicator, operation);
        if (operation == opRemove && communicator == partner)
            partner = nullptr;
    }

    Node* slotChild = nullptr;
    TqsCommunicator* partner = nullptr;

  protected:
    const char* keyPropNameText() const override { return "Key"; }

  private:
    QByteArray m_key;
};

// Adding the same link twice, or from the other side, leaves one link on each node. Removing it
// from either side empties both lists.
TEST(NodeTree, LinksAreSymmetricAndSingle)
{
    Node a;
    Node b;
    a.AddNotify(&b);
    a.AddNotify(&b);
    b.AddNotify(&a);
    EXPECT_EQ(a.notifyCount(), 1);
    EXPECT_EQ(b.notifyCount(), 1);
    b.RemoveNotify(&a);
    EXPECT_FALSE(a.hasNotifyList());
    EXPECT_FALSE(b.hasNotifyList());
}

// Deleting b tells a once, with opRemove. That clears a.partner and leaves a with no links.
TEST(NodeTree, FreeingALinkedObjectClearsThePartner)
{
    Node a;
    auto* b = new Node;
    a.partner = b;
    a.AddNotify(b);
    int heard = 0;
    a.setOnNotify([&](TqsCommunicator*, TqsCommunicator*, int operation) { heard += operation == opRemove; });
    delete b;
    EXPECT_EQ(a.partner, nullptr);
    EXPECT_EQ(heard, 1);
    EXPECT_FALSE(a.hasNotifyList());
}

// With three children, position 99 clamps to index 2 and -5 clamps to 0, while lastPosition keeps
// the requested 99. A node without a parent has index -1.
TEST(NodeTree, PositionsClampAndMove)
{
    Node parent;
    auto* first = new Node("a");
    auto* second = new Node("b");
    auto* third = new Node("c");
    for (Node* n : {first, second, third})
        n->SetParent(&parent);
    first->SetPosition(99);
    EXPECT_EQ(first->GetIndex(), 2);
    EXPECT_EQ(first->lastPosition(), 99);
    first->SetPosition(-5);
    EXPECT_EQ(first->GetIndex(), 0);
    EXPECT_EQ(Node().GetIndex(), -1);
}

TEST(NodeTree, ChildTypeMovesBetweenSlots)
{
    Node parent;
    auto* node = new Node;
    node->SetParent(&parent);
    EXPECT_EQ(parent.GetChildCount(), 1);
    node->SetChildType(1);
    EXPECT_EQ(parent.GetChildCount(), 0);
    EXPECT_EQ(parent.slotChild, node);
    EXPECT_EQ(node->parent(), &parent);
    node->SetChildType(0);
    EXPECT_EQ(parent.slotChild, nullptr);
    EXPECT_EQ(parent.GetChildCount(), 1);
}

// Two children keyed "x" give index 0, the first one. Keys come back in child order, and a
// childless node returns false with keys emptied.
TEST(NodeTree, KeyLookupsFindTheFirstMatch)
{
    Node parent;
    auto* one = new Node("x");
    auto* two = new Node("x");
    auto* three = new Node("y");
    for (Node* n : {one, two, three})
        n->SetParent(&parent);
    EXPECT_EQ(parent.IndexOfKeyPropValue("x"), 0);
    EXPECT_EQ(parent.GetChildForKeyPropValue("y"), three);
    EXPECT_EQ(parent.IndexOfKeyPropValue("X"), -1); // case-sensitive
    QList<QByteArray> keys;
    EXPECT_TRUE(parent.GetChildKeyPropValues(keys));
    EXPECT_EQ(keys, (QList<QByteArray>{"x", "x", "y"}));
    EXPECT_FALSE(Node().GetChildKeyPropValues(keys));
    EXPECT_TRUE(keys.isEmpty());
}

// The watchers record opRemove as 2, 1, 0, so children are freed last first, and each watcher's
// link is gone afterwards.
TEST(NodeTree, FreeingAParentFreesItsChildrenLastFirst)
{
    QList<int> order;
    std::vector<std::unique_ptr<Node>> watchers;
    auto* parent = new Node;
    for (int i = 0; i < 3; ++i) {
        auto* n = new Node;
        n->SetParent(parent);
        auto watcher = std::make_unique<Node>();
        watcher->setOnNotify([&order, i](TqsCommunicator*, TqsCommunicator*, int operation) {
            if (operation == opRemove)
                order.append(i);
        });
        watcher->AddNotify(n);
        watchers.push_back(std::move(watcher));
    }
    delete parent;
    EXPECT_EQ(order, (QList<int>{2, 1, 0}));
    for (const auto& watcher : watchers)
        EXPECT_FALSE(watcher->hasNotifyList());
}

} // namespace
