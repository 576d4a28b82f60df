// The bridges of string lists.
#include "qsBridges.h"
#include "qsFileAccess.h"
#include "qsListObjects.h"

#include "CheckedWrite.h"
#include "qsErrors.h"
#include "qsRunControl.h"

#include <QFile>

namespace cave::qs {

namespace {

const QByteArray kStrings = QByteArrayLiteral("TStrings");

// Record table for TStrings, built on the first call and kept for the program's life. Strings is
// wrapped in qsDefaultRec, which is why brackets after a list, as in L[1], reach Strings. The
// indexed entries are AccessSpecifier methods whose last parameter carries the value.
const QList<TqsPropRec>& stringsRecords()
{
    static const QList<TqsPropRec> records{
        qsPropRec("CommaText", dtString),
        qsPropRec("Count", dtInteger, true),
        qsPropRec("Text", dtString),
        qsDefaultRec(
            qsMethodRec("Strings", {qsParam("Index", dtInteger), qsResult(dtString)}, TqsPropKind::AccessSpecifier)),
        qsMethodRec("Objects", {qsParam("Index", dtInteger), qsResult(dtObject, "TObject")},
                    TqsPropKind::AccessSpecifier),
        qsMethodRec("Names", {qsParam("Index", dtInteger), qsResult(dtString)}, TqsPropKind::AccessSpecifier),
        qsMethodRec("Values", {qsParam("Name", dtString), qsResult(dtString)}, TqsPropKind::AccessSpecifier),
        qsMethodRec("Add", {qsParam("String", dtString), qsResult(dtInteger)}),
        qsMethodRec("AddObject",
                    {qsParam("String", dtString), qsParam("Object", dtObject, "TObject"), qsResult(dtInteger)}),
        qsMethodRec("AddStrings", {qsParam("Strings", dtObject, kStrings)}),
        qsMethodRec("BeginUpdate"),
        qsMethodRec("Clear"),
        qsMethodRec("Delete", {qsParam("Index", dtInteger)}),
        qsMethodRec("EndUpdate"),
        qsMethodRec("Equals", {qsParam("Strings", dtObject, kStrings), qsResult(dtBoolean)}),
        qsMethodRec("Exchange", {qsParam("Index1", dtInteger), qsParam("Index2", dtInteger)}),
        qsMethodRec("IndexOf", {qsParam("String", dtString), qsResult(dtInteger)}),
        qsMethodRec("IndexOfName", {qsParam("String", dtString), qsResult(dtInteger)}),
        qsMethodRec("IndexOfObject", {qsParam("Object", dtObject, "TObject"), qsResult(dtInteger)}),
        qsMethodRec("Insert", {qsParam("Index", dtInteger), qsParam("S", dtString)}),
        qsMethodRec("InsertObject",
                    {qsParam("Index", dtInteger), qsParam("S", dtString), qsParam("aObject", dtObject, "TObject")}),
        qsMethodRec("LoadFromFile", {qsParam("FileName", dtString)}),
        qsMethodRec("Move", {qsParam("CurIndex", dtInteger), qsParam("NewIndex", dtInteger)}),
        qsMethodRec("SaveToFile", {qsParam("FileName", dtString)}),
        qsMethodRec("Append", {qsParam("String", dtString)}),
    };
    return records;
}

// Extra records for TStringList only; GetPropRec on a TStringList searches these before the
// TStrings table. Find has Index as a var parameter, so its found position is written back into
// the script's variable.
const QList<TqsPropRec>& stringListRecords()
{
    static const QList<TqsPropRec> records{
        qsPropRec("CaseSensitive", dtBoolean),
        qsEnumPropRec("Duplicates", "TDuplicates"),
        qsPropRec("Sorted", dtBoolean),
        qsMethodRec("Find", {qsParam("String", dtString), qsVarParam("Index", dtInteger), qsResult(dtBoolean)}),
        qsMethodRec("Sort"),
    };
    return records;
}

// Precondition: the object must hold a TqsStrings. Nothing is checked here, so only bridges of
// string-list classes call it.
TqsStrings& stringsOf(const TqsObjectRef& o)
{
    return *o.as<TqsStrings>();
}

// Checks the i-th argument before it is used as a list. A null reference, or a class that does not
// inherit from TStrings, is the run error "Invalid string list".
TqsStrings* argumentStrings(const TqsMethodParams& p, int i)
{
    const TqsObjectRef ref = p.object(i);
    if (!ref || !TqsRttiRegistry::inheritsFrom(ref.className, kStrings))
        throw ECodeError(QStringLiteral("Invalid string list"));
    return ref.as<TqsStrings>();
}

void loadFile(TqsStrings& s, const QByteArray& name)
{
    // The script's name is taken as UTF-8 and passed through the read rules of TqsFileAccess
    // before the file is opened, so a denied path stops before any open.
    QFile file(TqsFileAccess::checkedRead(QString::fromUtf8(name)));
    if (!file.open(QIODevice::ReadOnly))
        throw ECodeError(
            QStringLiteral("Cannot open file \"%1\". %2").arg(QString::fromUtf8(name), file.errorString()));
    // The file's text counts from before it is read until its lines are in the list.
    const TqsRunControl::Reservation read(file.size());
    // setText splits the bytes into lines at each line break, as in StringListTest: "a\r\nb\nc"
    // gives three lines.
    s.setText(file.readAll());
}

void saveFile(const TqsStrings& s, const QByteArray& name)
{
    // The path is checked against the write rules first. checkWriteSize then gets the byte length
    // of the joined text, before anything is written.
    const QString path = TqsFileAccess::checkedWrite(QString::fromUtf8(name));
    const QByteArray text = s.text();
    TqsFileAccess::checkWriteSize(path, text.size());
    // The whole text goes out in one call. On failure the test AFailedWriteKeepsTheOldFile expects
    // the earlier file to be unchanged and no temporary file to be left.
    const Status written = writeFileWhole(path, text);
    if (!written)
        throw ECodeError(QStringLiteral("Cannot create file \"%1\". %2").arg(QString::fromUtf8(name), written.error()));
}

// Indexed properties: get reads into the result, set writes the result.
bool accessIndexed(TqsStrings& s, const QByteArray& name, bool get, TqsMethodParams& p)
{
    // The index is always parameter 0 and the value is always the last parameter. A false return
    // tells CallMethod to go on to the plain methods.
    if (qsSameName(name, "Strings")) {
        if (get)
            p.setString(p.last(), s.line(p.integer(0)));
        else
            s.setLine(p.integer(0), p.string(p.last()));
    } else if (qsSameName(name, "Objects")) {
        if (get)
            p.setHandle(p.last(), s.object(p.integer(0)));
        else
            s.setObject(p.integer(0), p.handle(p.last()));
    } else if (qsSameName(name, "Names")) {
        p.setString(p.last(), s.name(p.integer(0)));
    } else if (qsSameName(name, "Values")) {
        // Values is keyed by a name instead of an index, so parameter 0 is a string here.
        const QByteArray key = p.string(0);
        if (get) {
            p.setString(p.last(), s.value(key));
        } else {
            const int i = s.indexOfName(key);
            const QByteArray line = key + '=' + p.string(p.last());
            if (i < 0)
                s.add(line);
            else
                s.setLine(i, line);
        }
    } else {
        return false;
    }
    return true;
}

} // namespace

void TqsTStringsRTTI::GetPropList(QList<QByteArray>& names) const
{
    // Base names come first, then the list's own names are appended.
    TqsTPersistentRTTI::GetPropList(names);
    names << "CommaText"
          << "Count";
}

bool TqsTStringsRTTI::GetPropRec(const QByteArray& name, TqsPropRec& rec) const
{
    // The list's own records win over a TPersistent record of the same name, because they are
    // searched first.
    return qsFindPropRec(stringsRecords(), name, rec) || TqsTPersistentRTTI::GetPropRec(name, rec);
}

bool TqsTStringsRTTI::GetDefaultPropRec(TqsPropRec& rec) const
{
    // The default record is Strings, from the table above; the base class is asked only when the
    // table has none.
    return qsFindDefaultPropRec(stringsRecords(), rec) || TqsTPersistentRTTI::GetDefaultPropRec(rec);
}

// The buffer is typed per record: Count is written as qint32, while Text and CommaText are written
// as QByteArray.
bool TqsTStringsRTTI::GetPropValue(const TqsObjectRef& o, const QByteArray& name, const TqsPropBuffer& b) const
{
    TqsStrings& s = stringsOf(o);
    if (qsSameName(name, "Count"))
        b.as<qint32>() = s.count();
    else if (qsSameName(name, "Text"))
        b.as<QByteArray>() = s.text();
    else if (qsSameName(name, "CommaText"))
        b.as<QByteArray>() = s.commaText();
    else
        return TqsTPersistentRTTI::GetPropValue(o, name, b);
    return true;
}

bool TqsTStringsRTTI::SetPropValue(const TqsObjectRef& o, const QByteArray& name, const TqsPropBuffer& b) const
{
    TqsStrings& s = stringsOf(o);
    // Count has no branch here, so setting it falls to the base class.
    if (qsSameName(name, "Text"))
        s.setText(b.as<QByteArray>());
    else if (qsSameName(name, "CommaText"))
        s.setCommaText(b.as<QByteArray>());
    else
        return TqsTPersistentRTTI::SetPropValue(o, name, b);
    return true;
}

// With a null object the call is a constructor, and it goes to the base before anything casts the
// object. Indexed access is tried before the methods; names matched nowhere fall to TPersistent.
bool TqsTStringsRTTI::CallMethod(const TqsObjectRef& o, const QByteArray& name, bool get, TqsMethodParams& p) const
{
    if (!o) // a constructor
        return TqsTPersistentRTTI::CallMethod(o, name, get, p);
    TqsStrings& s = stringsOf(o);
    if (accessIndexed(s, name, get, p))
        return true;
    if (qsSameName(name, "Add"))
        p.setInteger(p.last(), s.add(p.string(0)));
    else if (qsSameName(name, "AddObject"))
        p.setInteger(p.last(), s.add(p.string(0), p.handle(1)));
    else if (qsSameName(name, "Append"))
        s.add(p.string(0));
    else if (qsSameName(name, "AddStrings")) {
        const TqsStrings* other = argumentStrings(p, 0);
        // Because the count is taken before adding, a list of 2 lines added to itself ends with 4
        // lines instead of looping on.
        const int n = other->count(); // the same list may be added to itself
        int i = 0;
        // addLines keeps calling the lambda until it returns false. Each call fills one line with
        // the text and object of the source's line i.
        s.addLines([&](TqsStrings::Line& line) {
            if (i >= n)
                return false;
            line.text = other->line(i);
            line.object = other->object(i++);
            return true;
        });
    } else if (qsSameName(name, "BeginUpdate"))
        ++s.updateCount;
    else if (qsSameName(name, "EndUpdate"))
        s.updateCount = qMax(0, s.updateCount - 1);
    else if (qsSameName(name, "Clear"))
        s.clear();
    else if (qsSameName(name, "Delete"))
        s.remove(p.integer(0));
    else if (qsSameName(name, "Equals"))
        p.setBoolean(p.last(), s.equals(*argumentStrings(p, 0)));
    else if (qsSameName(name, "Exchange"))
        s.exchange(p.integer(0), p.integer(1));
    else if (qsSameName(name, "IndexOf"))
        p.setInteger(p.last(), s.indexOf(p.string(0)));
    else if (qsSameName(name, "IndexOfName"))
        p.setInteger(p.last(), s.indexOfName(p.string(0)));
    else if (qsSameName(name, "IndexOfObject"))
        p.setInteger(p.last(), s.indexOfObject(p.handle(0)));
    else if (qsSameName(name, "Insert"))
        s.insert(p.integer(0), p.string(1));
    else if (qsSameName(name, "InsertObject"))
        s.insert(p.integer(0), p.string(1), p.handle(2));
    else if (qsSameName(name, "LoadFromFile"))
        loadFile(s, p.string(0));
    else if (qsSameName(name, "SaveToFile"))
        saveFile(s, p.string(0));
    else if (qsSameName(name, "Move"))
        s.move(p.integer(0), p.integer(1));
    else
        return TqsTPersistentRTTI::CallMethod(o, name, get, p);
    return true;
}

void TqsTStringListRTTI::GetPropList(QList<QByteArray>& names) const
{
    // The TStrings names come first, then the three sorted-list properties.
    TqsTStringsRTTI::GetPropList(names);
    names << "CaseSensitive"
          << "Duplicates"
          << "Sorted";
}

bool TqsTStringListRTTI::GetPropRec(const QByteArray& name, TqsPropRec& rec) const
{
    return qsFindPropRec(stringListRecords(), name, rec) || TqsTStringsRTTI::GetPropRec(name, rec);
}

// The object is cast as a TqsStrings here too; the sorted-list settings live on the same class.
bool TqsTStringListRTTI::GetPropValue(const TqsObjectRef& o, const QByteArray& name, const TqsPropBuffer& b) const
{
    TqsStrings& s = stringsOf(o);
    if (qsSameName(name, "CaseSensitive"))
        b.as<bool>() = s.caseSensitive;
    else if (qsSameName(name, "Sorted"))
        b.as<bool>() = s.sorted();
    else if (qsSameName(name, "Duplicates"))
        b.as<quint8>() = quint8(s.duplicates);
    else
        return TqsTStringsRTTI::GetPropValue(o, name, b);
    return true;
}

bool TqsTStringListRTTI::SetPropValue(const TqsObjectRef& o, const QByteArray& name, const TqsPropBuffer& b) const
{
    TqsStrings& s = stringsOf(o);
    if (qsSameName(name, "CaseSensitive"))
        s.caseSensitive = b.as<bool>();
    else if (qsSameName(name, "Sorted"))
        s.setSorted(b.as<bool>());
    else if (qsSameName(name, "Duplicates") && b.as<quint8>() <= quint8(TqsDuplicates::dupError))
        s.duplicates = TqsDuplicates(b.as<quint8>());
    else
        return TqsTStringsRTTI::SetPropValue(o, name, b);
    return true;
}

bool TqsTStringListRTTI::CallMethod(const TqsObjectRef& o, const QByteArray& name, bool get, TqsMethodParams& p) const
{
    if (!o) // a constructor
        return TqsTStringsRTTI::CallMethod(o, name, get, p);
    TqsStrings& s = stringsOf(o);
    // Find fills two parameters: the Boolean result goes into the last one and the position into
    // parameter 1, the var Index. For the sorted list gamay, merlot, syrah, Find('merlot', I)
    // returns True with I = 1.
    if (qsSameName(name, "Find")) {
        int index = 0;
        p.setBoolean(p.last(), s.find(p.string(0), index));
        p.setInteger(1, index);
    } else if (qsSameName(name, "Sort")) {
        s.sort();
    } else {
        return TqsTStringsRTTI::CallMethod(o, name, get, p);
    }
    return true;
}

} // namespace cave::qs
