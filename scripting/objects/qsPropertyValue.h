// A property in a chain ("Label1.Caption"): reads and writes the property of its parent's
// object through the class manager; the holder (a typed value made from the property record)
// keeps the value read and carries the chain that follows.
#pragma once

#include "qsObjectValue.h"

namespace cave::qs {

class TqsPropertyValue : public TqsObjectResolver {
  public:
    TqsPropertyValue() = default;
    ~TqsPropertyValue() override;

    QByteArray ClassName() const override { return QByteArrayLiteral("TqsPropertyValue"); }
    TqsValue* NewInstance() const override { return new TqsPropertyValue; }

    QByteArray PropertyName;
    TqsValue* holder() const { return m_holder; }
    // Takes the holder made from the property record.
    void setHolder(TqsValue* holder);

    TqsObjectRef instance() override;
    QByteArray chainClass() const override;

    void AddChild(TqsRelative* node) override;
    void RemoveChild(TqsRelative* node) override;
    int GetAllChildCount() const override;
    TqsRelative* GetAllChildForIndex(int index) const override;
    void Build(TqsProgram* program, TqsToken* token) override;
    TqsValue* CombineValue(TqsValue* right, TqsTokenType op) override;
    TqsValue* CompareValue(TqsValue* right, TqsTokenType op) override;
    TqsDataType DataType() override;
    void* GetPointerToValue() override;
    TqsValue* GetValue() override;
    bool IsSimpleType() override { return false; }
    bool ReadOnly() override;
    void SetValue(TqsValue* value) override;
    QByteArray AsString() override;

  private:
    // Reads the property of the parent's object into the holder.
    bool readProperty();

    TqsValue* m_holder = nullptr;
};

// Reads ". name" (or a chain on a call's result) after `parent`, whose objects are of class
// `className`: a property value, or a method call in the property's place. Files it under the
// parent as its chain (child type 8). False with a syntax error when the name is unknown.
bool qsBuildPropertyChain(TqsProgram* program, TqsValue* parent, const QByteArray& className, TqsTokens ends);
// Reads "[index]" after `parent` as a call of the class's default indexed property, filed as
// the parent's chain. False with a syntax error when the class has none.
bool qsBuildDefaultPropertyChain(TqsProgram* program, TqsValue* parent, const QByteArray& className, TqsTokens ends);
// Reads the chain after `parent` when the next token is "." or "["; true when there is none.
bool qsBuildChainAfter(TqsProgram* program, TqsValue* parent, const QByteArray& className, TqsTokens ends);

} // namespace cave::qs
