/*
 * Bridges the TestBox test class into the scripting runtime and gives tests a compile-and-run path
 * around it. TestBoxRTTI answers names from its own record table, moves field values between a
 * TestBox and the typed buffers the class manager passes, and carries out the box's methods,
 * handing any other name to the TPersistent bridge. compileWithBox registers the classes, enters
 * the box in the handle table and resolves "Box1" to it during compiling. runProgram then executes
 * under an object owner and turns an EqsError into its message, and syntaxErrors collects what
 * compiling reported.
 */
#include "ObjectTestKit.h"

#include "qsErrors.h"
#include "qsObjectValue.h"
#include "qsSyntaxError.h"

namespace cave::qs::test {

namespace {

class TestBoxRTTI : public TqsTPersistentRTTI {
  public:
    QByteArray RefClass() const override { return QByteArrayLiteral("TTestBox"); }

    // Base names come first, then the box's own properties; methods are left out of this list.
    void GetPropList(QList<QByteArray>& names) const override
    {
        TqsTPersistentRTTI::GetPropList(names);
        names << "Count"
              << "Ratio"
              << "Price"
              << "When"
              << "Caption"
              << "Flag"
              << "Letter"
              << "Any"
              << "Child"
              << "Size";
    }

    // The table is built once, on first use. Add ends with a Result, so hasResult() is true for
    // it. Items is an access specifier marked default, which is what lets a script write
    // "Box1[i]". Create is a constructor whose first slot is the class and whose last slot
    // receives the new object.
    static const QList<TqsPropRec>& records()
    {
        static const QList<TqsPropRec> table{
            qsPropRec("Count", dtInteger),
            qsPropRec("Ratio", dtDouble),
            qsPropRec("Price", dtCurrency),
            qsPropRec("When", dtDateTime),
            qsPropRec("Caption", dtString),
            qsPropRec("Flag", dtBoolean),
            qsPropRec("Letter", dtChar),
            qsPropRec("Any", dtVariant),
            qsClassPropRec("Child", "TTestBox"),
            qsPropRec("Size", dtInteger, true),
            qsMethodRec("Add", {qsParam("Item", dtInteger), qsResult(dtInteger)}),
            qsMethodRec("Clear"),
            qsMethodRec("Twice", {qsVarParam("Value", dtInteger)}),
            qsDefaultRec(
                qsMethodRec("Items", {qsParam("Index", dtInteger), qsResult(dtInteger)}, TqsPropKind::AccessSpecifier)),
            qsMethodRec("Create", {qsParam("Class", dtClass), qsResult(dtObject, "TTestBox")},
                        TqsPropKind::Constructor),
        };
        return table;
    }

    bool GetPropRec(const QByteArray& name, TqsPropRec& rec) const override
    {
        // Own records are searched first, so a name here shadows one of the same spelling in a
        // base bridge.
        return qsFindPropRec(records(), name, rec) || TqsTPersistentRTTI::GetPropRec(name, rec);
    }

    // Only the own table is searched; this class's default is Items.
    bool GetDefaultPropRec(TqsPropRec& rec) const override { return qsFindDefaultPropRec(records(), rec); }

    bool GetPropValue(const TqsObjectRef& o, const QByteArray& name, const TqsPropBuffer& b) const override
    {
        // The bridge treats every object it is given as a TestBox. The buffer's slot must already
        // have the C++ type of the record: qint64 for the Currency Price, double for the DateTime
        // When, TqsHandle for Child.
        auto* box = o.as<TestBox>();
        // Size is a read-only view of the same count field.
        if (qsSameName(name, "Count") || qsSameName(name, "Size"))
            b.as<qint32>() = box->count;
        else if (qsSameName(name, "Ratio"))
            b.as<double>() = box->ratio;
        else if (qsSameName(name, "Price"))
            b.as<qint64>() = box->price;
        else if (qsSameName(name, "When"))
            b.as<double>() = box->when;
        else if (qsSameName(name, "Caption"))
            b.as<QByteArray>() = box->caption;
        else if (qsSameName(name, "Flag"))
            b.as<bool>() = box->flag;
        else if (qsSameName(name, "Letter"))
            b.as<char>() = box->letter;
        else if (qsSameName(name, "Any"))
            b.as<QVariant>() = box->any;
        else if (qsSameName(name, "Child"))
            b.as<TqsHandle>() = box->child;
        else
            return TqsTPersistentRTTI::GetPropValue(o, name, b);
        return true;
    }

    bool SetPropValue(const TqsObjectRef& o, const QByteArray& name, const TqsPropBuffer& b) const override
    {
        auto* box = o.as<TestBox>();
        // Size has no branch here, so a write naming it reaches the base bridge.
        if (qsSameName(name, "Count"))
            box->count = b.as<qint32>();
        else if (qsSameName(name, "Ratio"))
            box->ratio = b.as<double>();
        else if (qsSameName(name, "Price"))
            box->price = b.as<qint64>();
        else if (qsSameName(name, "When"))
            box->when = b.as<double>();
        else if (qsSameName(name, "Caption"))
            box->caption = b.as<QByteArray>();
        else if (qsSameName(name, "Flag"))
            box->flag = b.as<bool>();
        else if (qsSameName(name, "Letter"))
            box->letter = b.as<char>();
        else if (qsSameName(name, "Any"))
            box->any = b.as<QVariant>();
        else if (qsSameName(name, "Child"))
            box->child = b.as<TqsHandle>();
        else
            return TqsTPersistentRTTI::SetPropValue(o, name, b);
        return true;
    }

    bool CallMethod(const TqsObjectRef& o, const QByteArray& name, bool get, TqsMethodParams& p) const override
    {
        // Create is answered before the object is cast, because it builds a fresh box without
        // using o. The new box is adopted, and its handle is written into the last slot, the
        // Result.
        if (qsSameName(name, "Create")) {
            auto box = std::make_unique<TestBox>();
            p.setHandle(p.last(), qsAdoptObject(std::move(box)));
            return true;
        }
        auto* box = o.as<TestBox>();
        // Every call other than Create is counted here, including names that end in the base
        // bridge.
        ++box->calls;
        if (qsSameName(name, "Add")) {
            box->items.append(p.integer(0));
            // The Result is the new item's index: on an empty list Add(10) answers 0, then Add(20)
            // answers 1.
            p.setInteger(p.last(), int(box->items.size()) - 1);
        } else if (qsSameName(name, "Clear")) {
            box->items.clear();
        } else if (qsSameName(name, "Twice")) {
            // A var parameter: slot 0 is read and overwritten in place, so a script variable
            // holding 21 holds 42 afterwards.
            p.setInteger(0, p.integer(0) * 2);
        } else if (qsSameName(name, "Items")) {
            const int i = p.integer(0);
            // An out-of-range index raises a run error carrying the index; for example, Items[3]
            // on an empty list gives "List index out of bounds (3)".
            if (i < 0 || i >= box->items.size())
                throw ECodeError(QStringLiteral("List index out of bounds (%1)").arg(i));
            // A read writes the item into the Result slot; a write takes the assigned value from
            // the last slot, after the index.
            if (get)
                p.setInteger(p.last(), box->items[i]);
            else
                box->items[i] = p.integer(p.last());
        } else {
            return TqsTPersistentRTTI::CallMethod(o, name, get, p);
        }
        return true;
    }
};

} // namespace

void registerTestClasses()
{
    // The lambda runs once per process. Each class is registered before anything names it as a
    // base, and before the bridge, which needs its class. TTestCrate gets no bridge of its own, so
    // lookups for it reach TestBoxRTTI as the nearest base.
    static const bool done = [] {
        TqsRttiRegistry::registerClass("TTestBox", "TPersistent");
        TqsRttiRegistry::registerClass("TTestCrate", "TTestBox");
        TqsRttiRegistry::registerBridge(std::make_unique<TestBoxRTTI>());
        return true;
    }();
    (void)done;
}

std::unique_ptr<TqsProgram> compileWithBox(const QByteArray& source, TestBox& box)
{
    registerTestClasses();
    // The box is entered in the handle table here, and nothing in this function removes it.
    const TqsHandle handle = TqsObjectTable::add(&box, box.className());
    auto program = std::make_unique<TqsProgram>();
    // Only "Box1" (in any case) is answered; for other names, value is left as it was.
    program->onGetObject = [handle](const QByteArray& name, TqsValue*& value) {
        if (qsSameName(name, "Box1")) {
            auto* object = new TqsObjectValue("TTestBox");
            object->setNamedObject("Box1", handle);
            value = object;
        }
    };
    // Compile errors are read afterwards through syntaxErrors.
    program->SetSource(source);
    program->Compile();
    return program;
}

QString runProgram(TqsProgram& program, TqsObjectOwner* owner)
{
    TqsObjectOwner local;
    // With no owner given, a local one serves the run and goes away when runProgram returns; the
    // scope is declared after it, so the scope ends first.
    TqsObjectOwner::Scope scope(owner ? owner : &local);
    try {
        program.Execute();
    } catch (const EqsError& error) {
        return error.message();
    }
    return QString();
}

QStringList syntaxErrors(const TqsProgram& program)
{
    QStringList list;
    for (int i = 0; i < program.GetSyntaxErrorCount(); ++i)
        list << program.GetSyntaxErrorForIndex(i)->Msg;
    return list;
}

} // namespace cave::qs::test
