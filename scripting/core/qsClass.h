// The abstract typed value of QSP. Concrete classes (Integer, String, ...) derive from it.
#pragma once

#include "qsDataType.h"
#include "qsScalar.h"
#include "qsStatement.h"

namespace cave::qs {

class TqsThrowAwayBin;

// Contract of GetPointerToValue for the concrete classes: the pointer addresses the stored
// value in this native layout (the engine reads and writes through it on hot paths):
//   Integer qint32, Single float, Double double, Extended long double,
//   Currency qint64 (amount x 10 000), Char char (one byte), String QByteArray (UTF-8 bytes),
//   DateTime/Date/Time double (days since 30 Dec 1899), Boolean bool, Enum quint8 (ordinal),
//   Variant QVariant. Other values answer nullptr.
// A writer through the pointer calls notifyValueChanged() afterwards.
class TqsValue : public TqsStatement {
  public:
    TqsValue() = default;
    // Takes the value out of the bin that holds it.
    ~TqsValue() override;

    QByteArray ClassName() const override { return QByteArrayLiteral("TqsValue"); }
    TqsValue* asValue() override { return this; }

    void Build(TqsProgram* program, TqsToken* token) override;
    // Returns GetValue().
    TqsValue* Execute() override;

    // A new, default object of the same class (not cloned). Clone a value with qsCloneValue().
    virtual TqsValue* NewInstance() const = 0;

    // Value operations. The receiver is the left operand; results of Combine and Compare are
    // new temporaries put into this value's throw-away bin (AddToThrowAwayBin), nullptr when
    // the right operand does not convert. `right` is nullptr for the unary operators.
    virtual QByteArray AsString();
    // Copies child type, IsPublished, IsReadOnly, IsReference and a clone of the result value.
    virtual void Clone(TqsValue* source);
    virtual TqsValue* CombineValue(TqsValue* right, TqsTokenType op);
    virtual TqsValue* CompareValue(TqsValue* right, TqsTokenType op);
    virtual TqsDataType DataType();
    virtual void* GetPointerToValue();
    virtual TqsValue* GetValue();
    virtual bool IsSimpleType();
    virtual bool ReadOnly();
    // Base: only notifies listeners (opValueChanged).
    virtual void SetValue(TqsValue* value);

    // Evaluation for the expression engine: an inline Integer/Boolean or a value object.
    // Base: GetValue(). Nodes that compute Integers or Booleans answer them inline.
    virtual TqsScalar evalScalar();

  private:
    // Before the flags, so that they and the small fields of a derived class share one word.
    TqsThrowAwayBin* m_bin = nullptr;
    bool m_inBin : 1 = false; // held (and freed) by m_bin

  protected:
    bool m_countsBytes : 1 = false; // recountBytes() counts what the value holds

  public:
    // Published flags: bits of one byte with m_inBin (values are the most numerous objects).
    bool HasPropertyValue : 1 = false;
    bool IsPublished : 1 = true;
    bool IsReadOnly : 1 = false;
    bool IsReference : 1 = false;

    // The bin for this value's temporaries; taken from the enclosing program on first use.
    TqsThrowAwayBin* GetThrowAwayBin();
    // Raises ECodeError for nullptr.
    void SetThrowAwayBin(TqsThrowAwayBin* bin);
    // Puts a new temporary into this value's bin (raises ECodeError without bin); returns it.
    TqsValue* AddToThrowAwayBin(TqsValue* temporary);
    // Sends opValueChanged to listeners (cheap when there are none); a value that holds bytes
    // (a string) counts them anew.
    void notifyValueChanged()
    {
        if (m_countsBytes)
            recountBytes();
        if (hasNotifyList())
            SendNotify(this, opValueChanged);
    }
    // Counts the bytes the value holds anew (TqsRunControl::liveBytes); past the run's limit
    // it raises (after counting). Base: nothing.
    virtual void recountBytes() {}
    bool isInThrowAwayBin() const { return m_inBin; }

  private:
    friend class TqsThrowAwayBin;
};

// A new value of the same class holding a copy of `source` (nullptr for nullptr).
TqsValue* qsCloneValue(TqsValue* source);

} // namespace cave::qs
