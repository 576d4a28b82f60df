// A compiled statement: runs, and may own one result value.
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

    TqsValue* GetResultValue() const { return m_result; }
    // Frees the previous result, takes the new one (child type 10) and marks it as a reference.
    void SetResultValue(TqsValue* value);

  private:
    TqsValue* m_result = nullptr;
};

} // namespace cave::qs
