// A compiled statement: runs, and may own one result value (programs and calls).
#pragma once

#include "qsCompilable.h"

namespace cave::qs {

class TqsValue;

class TqsStatement : public TqsCompilable {
  public:
    ~TqsStatement() override;
    QByteArray ClassName() const override { return QByteArrayLiteral("TqsStatement"); }

    // A value of child type 10 goes to the result slot, anything else to the child list.
    void AddChild(TqsRelative* node) override;
    void RemoveChild(TqsRelative* node) override;
    int GetAllChildCount() const override;
    TqsRelative* GetAllChildForIndex(int index) const override;

    // Runs the statement; answers its value (owned elsewhere: a node or the throw-away bin) or nullptr.
    virtual TqsValue* Execute() = 0;
    // Initialises the result value and every child that is a statement.
    virtual void Initialize();
    // True for classes whose Initialize does more than pass it on to their parts (object values
    // clear their instance). A program skips the walk when no node of its tree answers true.
    virtual bool needsInitialize() const { return false; }
    TqsStatement* asStatement() override { return this; }

    TqsValue* GetResultValue() const
    {
        TqsValue** slot = const_cast<TqsStatement*>(this)->resultSlot();
        return slot ? *slot : nullptr;
    }
    // Frees the previous result, takes the new one (child type 10) and marks it as a reference.
    // A class without a result slot files the value as an ordinary child.
    void SetResultValue(TqsValue* value);

  protected:
    // The result slot of the classes that have results; none for the rest, the most numerous
    // nodes. A class with a slot empties it in its own destructor (SetResultValue(nullptr)).
    virtual TqsValue** resultSlot() { return nullptr; }
};

} // namespace cave::qs
