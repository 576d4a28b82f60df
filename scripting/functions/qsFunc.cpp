// Registration of the standard built-ins, in their fixed order.
#include "qsFunctionDefs.h"

#include "qsMessages.h"

#include <cstring>

namespace cave::qs {

namespace {

// The registration order that catalogue lists show.
const char* const kOrder[] = {
    "Capitalize",
    "Copy",
    "Delete",
    "Insert",
    "Length",
    "Pos",
    "CompareText",
    "UpperCase",
    "LowerCase",
    "Trim",
    "TrimLeft",
    "TrimRight",
    "StrToCurr",
    "StrToDate",
    "StrToDateTime",
    "StrToFloat",
    "StrToInt",
    "StrToIntDef",
    "StrToTime",
    "CurrToStr",
    "DateToStr",
    "DateTimeToStr",
    "FloatToStr",
    "IntToStr",
    "RGB",
    "TimeToStr",
    "Chr",
    "FormatCurr",
    "FormatDateTime",
    "FormatFloat",
    "FormatMaskText",
    "FormatString",
    "CurrentDate",
    "DayOfWeek",
    "CurrentDateTime",
    "CurrentTime",
    "EncodeTime",
    "DecodeTime",
    "EncodeDate",
    "DecodeDate",
    "ArcTan",
    "Cos",
    "Cosh",
    "Cotan",
    "Exp",
    "Frac",
    "Int",
    "IntPower",
    "Ln",
    "Power",
    "Round",
    "Sin",
    "Sqr",
    "Sqrt",
    "Tan",
    "Tanh",
    "Trunc",
    "MessageBeep",
    "ShowMessage",
};
// Pins the list at 59 names, the count the registry tests expect, so adding or dropping a built-in
// fails to compile until this count changes too.
static_assert(sizeof kOrder / sizeof kOrder[0] == 59);

struct Category {
    // Called anew on each lookup; for each category shown it returns that file's static table.
    std::span<const TqsFunctionDef> (*table)();
    int message; // 0: the fixed text "Utility"
};

// Tables are searched in this order, and the first entry with a matching name wins.
const Category kCategories[] = {
    {qsStringFunctions, 975},   {qsConversionFunctions, 924}, {qsFormatFunctions, 939},
    {qsDateTimeFunctions, 928}, {qsMathFunctions, 950},       {qsUtilityFunctions, 0},
};

// A linear scan over every table for each name; on no match it returns false and leaves info as it
// was.
bool findDef(const char* name, TqsFunctionInfo& info)
{
    for (const Category& category : kCategories) {
        for (const TqsFunctionDef& def : category.table()) {
            if (std::strcmp(def.name, name) != 0)
                continue;
            info.name = def.name;
            info.signature = def.signature;
            info.category = category.message ? qlLoadStr(category.message) : QStringLiteral("Utility");
            info.execute = def.execute;
            info.outputBound = def.outputBound;
            return true;
        }
    }
    return false;
}

} // namespace

void qsRegisterStandardFunctions()
{
    // kOrder alone sets the registration order; a name that no table holds is skipped without
    // error.
    for (const char* name : kOrder) {
        // A fresh info for each name, so no field of an earlier match can carry over.
        TqsFunctionInfo info;
        if (findDef(name, info))
            qsRegisterFunction(info);
    }
}

} // namespace cave::qs
