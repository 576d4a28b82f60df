// Values that stand for objects and classes in the statement tree: an object (a named report
// component, a variable's object, a property's object), a class reference with its casts, and
// the property chains built on them ("Label1.Font.Bold", "TStringList.Create").
#pragma once

#include "qsClass.h"
#include "qsObjectTable.h"

namespace cave::qs {

class TqsObjectResolver : public TqsValue {
  public:
    // "nil" means no object.
    QByteArray ObjectName;

    // The live object this node stands for (not its chain's value).
    virtual TqsObjectRef instance() { return {}; }
    // The class the chain after this node is compiled against.
    virtual QByteArray chainClass() const = 0;

    TqsValue* chain() const { return m_chain; }
    void AddChild(TqsRelative* node) override;
    void RemoveChild(TqsRelative* node) override;
    int GetAllChildCount() const override;
    TqsRelative* GetAllChildForIndex(int index) const override;

  protected:
    // Reads the chain after "." or "[" (when the next token is one of them).
    void buildChain(TqsProgram* program);
    TqsValue* m_chain = nullptr;
};

class TqsObjectValue : public TqsObjectResolver {
  public:
    explicit TqsObjectValue(const QByteArray& className = QByteArrayLiteral("TObject"));
    ~TqsObjectValue() override;

    QByteArray ClassName() const override { return QByteArrayLiteral("TqsObjectValue"); }
    TqsValue* NewInstance() const override { return new TqsObjectValue(m_className); }

    // A named object: the name is resolved through the program (a report component).
    void setNamedObject(const QByteArray& name, TqsHandle handle);
    // Takes its object from another value at each read (a variable; not owned).
    void setSource(TqsValue* source);
    // An "as" cast: the object only when its class inherits from `className`.
    void setAsClass(const QByteArray& className) { m_asClass = className; }

    TqsObjectRef instance() override;
    QByteArray chainClass() const override { return m_asClass.isEmpty() ? m_className : m_asClass; }
    QByteArray declaredClass() const { return m_className; }
    TqsHandle handle() { return instance().handle; }
    void setHandle(TqsHandle handle);

    void Build(TqsProgram* program, TqsToken* token) override;
    QByteArray AsString() override;
    void Clone(TqsValue* source) override;
    TqsValue* CompareValue(TqsValue* right, TqsTokenType op) override;
    TqsDataType DataType() override;
    void* GetPointerToValue() override;
    TqsValue* GetValue() override;
    bool IsSimpleType() override { return false; }
    bool ReadOnly() override;
    void SetValue(TqsValue* value) override;
    void Initialize() override;
    bool needsInitialize() const override { return m_named.isEmpty(); }
    void Notify(TqsCommunicator* communicator, int operation) override;

  private:
    QByteArray m_className;
    QByteArray m_asClass;
    QByteArray m_named; // name of a named object
    TqsHandle m_handle = qsNoHandle;
    TqsValue* m_source = nullptr;
};

class TqsClassValue : public TqsObjectResolver {
  public:
    explicit TqsClassValue(const QByteArray& className = QByteArrayLiteral("TObject"));
    ~TqsClassValue() override;

    QByteArray ClassName() const override { return QByteArrayLiteral("TqsClassValue"); }
    TqsValue* NewInstance() const override { return new TqsClassValue(m_className); }

    // A typecast "TClass(object)" passes any object; otherwise the class must match.
    bool SimpleTypeCast = true;
    QByteArray className() const { return m_className; }

    TqsObjectRef instance() override;
    QByteArray chainClass() const override { return m_className; }

    void AddChild(TqsRelative* node) override;
    void RemoveChild(TqsRelative* node) override;
    void Build(TqsProgram* program, TqsToken* token) override;
    TqsValue* CombineValue(TqsValue* right, TqsTokenType op) override;
    TqsValue* CompareValue(TqsValue* right, TqsTokenType op) override;
    TqsDataType DataType() override;
    TqsValue* GetValue() override;
    bool IsSimpleType() override { return false; }
    bool ReadOnly() override { return m_chain ? m_chain->ReadOnly() : true; }
    void SetValue(TqsValue* value) override;

  private:
    // The object of the cast argument after the "as" rule.
    TqsHandle castObject();

    QByteArray m_className;
    TqsValue* m_castArgument = nullptr; // child type 9
    TqsObjectValue m_result;            // the cast's object (not a child)
    bool m_evaluating = false;
};

// A named object value for a report object (`name` as written in the code).
TqsObjectValue* qsNewNamedObjectValue(const QByteArray& name, const TqsObjectRef& ref);

// The object a value stands for: variables are looked through, object and class values give
// their instance, calls and properties their result's, a Variant a live handle; else none.
TqsObjectRef qsObjectOfValue(TqsValue* value);
// The instance of a chain's parent node (an object, class, call or property value).
TqsObjectRef qsInstanceOfNode(TqsRelative* node);
// The compile-time class of a chain's parent node ("" when it has none).
QByteArray qsClassOfNode(TqsRelative* node);

} // namespace cave::qs
