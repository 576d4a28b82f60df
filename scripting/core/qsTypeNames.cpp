// Names of QSP data types and their compatibility.
#include "qsTypeNames.h"

#include "qsEnumTypes.h"
#include "qsValueFactory.h"

namespace cave::qs {

namespace {

struct TypeName {
    const char* name;
    TqsDataType type;
};

// Entries are tried in order and compared case-insensitively. Several spellings share one type:
// "color" and "tcolor" both give dtInteger, and "tdatetime" gives dtDateTime.
constexpr TypeName kTypeNames[] = {
    {"integer", dtInteger},   {"string", dtString},      {"char", dtChar},         {"color", dtInteger},
    {"single", dtSingle},     {"double", dtDouble},      {"extended", dtExtended}, {"currency", dtCurrency},
    {"datetime", dtDateTime}, {"date", dtDate},          {"time", dtTime},         {"variant", dtVariant},
    {"tcolor", dtInteger},    {"tdatetime", dtDateTime}, {"tdate", dtDate},
};

// Works by enum ranges, so it depends on the order of TqsDataType that the name table in
// qsGetDataTypeAsString follows: Single through Currency, then DateTime through Time.
bool isNumericOrDate(TqsDataType t)
{
    return (t >= dtSingle && t <= dtCurrency) || (t >= dtDateTime && t <= dtTime);
}

} // namespace

bool qsIsType(const QByteArray& name, TqsDataType& type, QByteArray* enumTypeName)
{
    // qstricmp stops at the first NUL, so without this check "integer\0x" would match "integer".
    if (name.isEmpty() || name.contains('\0'))
        return false;
    for (const TypeName& entry : kTypeNames) {
        if (qstricmp(name.constData(), entry.name) == 0) {
            type = entry.type;
            return true;
        }
    }
    QByteArray canonical;
    // Built-in names are checked first, so a registered enum or class spelled like a built-in name
    // is never reached.
    if (TqsEnumTypes::isType(name, &canonical)) {
        // Only a registered spelling of exactly "Boolean" maps to dtBoolean; every other
        // enumerated type is dtEnum.
        type = canonical == "Boolean" ? dtBoolean : dtEnum;
        if (enumTypeName)
            *enumTypeName = canonical;
        return true;
    }
    if (qsIsClassName(name, enumTypeName)) {
        type = dtClass;
        return true;
    }
    return false;
}

QByteArray qsGetDataTypeAsString(TqsDataType type)
{
    static constexpr const char* names[qsDataTypeCount] = {
        "Unknown",  "Integer", "Single", "Double",  "Extended", "Currency", "Char",  "String",
        "DateTime", "Date",    "Time",   "Boolean", "Variant",  "Object",   "Class", "Enum",
    };
    // A value at or beyond qsDataTypeCount would index past the table, so it gives an empty name
    // instead.
    return type < qsDataTypeCount ? QByteArray(names[type]) : QByteArray();
}

bool qsTypesCompatible(TqsDataType a, TqsDataType b)
{
    // dtNone matches anything, and so does any type paired with itself.
    if (a == dtNone || b == dtNone || a == b)
        return true;
    if (qsIsClassType(a) && qsIsClassType(b))
        return true;
    auto intOr = [](TqsDataType t, bool (*other)(TqsDataType)) { return t == dtInteger || other(t); };
    // Integer pairs with any class type: (dtInteger, dtClass) is true.
    if (intOr(a, qsIsClassType) && intOr(b, qsIsClassType))
        return true;
    auto isEnum = [](TqsDataType t) { return t == dtEnum; };
    if ((a == dtInteger || isEnum(a)) && (b == dtInteger || isEnum(b)))
        return true;
    // Integer also mixes with the float, currency and date types.
    if ((a == dtInteger && isNumericOrDate(b)) || (b == dtInteger && isNumericOrDate(a)))
        return true;
    if (isNumericOrDate(a) && isNumericOrDate(b))
        return true;
    if ((a == dtChar || a == dtString) && (b == dtChar || b == dtString))
        return true;
    // Variant accepts any type below qsDataTypeCount but not an out-of-range value.
    if ((a == dtVariant && b < qsDataTypeCount) || (b == dtVariant && a < qsDataTypeCount))
        return true;
    // Everything else is rejected: String with Integer, or Boolean with Integer.
    return false;
}

} // namespace cave::qs
