/*
 * Converts knowledge-base text before it reaches local tables. webValue gives typed values,
 * codeListOf names the reference list behind a code column, and checkedCode keeps a code only when
 * that list has a row with it.
 */
#include "WebValues.h"

#include "DM_Objet.h"
#include "ParseNumber.h"

namespace cave::winesheet {

std::optional<QVariant> webValue(memdata::FieldType type, const QString& text, const QLocale& locale)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    using memdata::FieldType;
    switch (type) {
    case FieldType::Integer: {
        bool ok = false;
        const int value = t.toInt(&ok);
        // Text that does not read as an int, such as "12.5", gives none.
        return ok ? std::optional<QVariant>(value) : std::nullopt;
    }
    case FieldType::Float:
    case FieldType::Currency: {
        std::optional<double> value = parseNumber(t, locale);
        if (!value)
            value = parseNumber(t, QLocale::c());
        return value ? std::optional<QVariant>(*value) : std::nullopt;
    }
    case FieldType::String:
    case FieldType::Memo:
        // Text types keep the untrimmed text.
        return QVariant(text);
    default:
        return std::nullopt;
    }
}

std::optional<CodeList> codeListOf(const QString& column)
{
    static const struct {
        const char* column;
        CodeList list;
    } kCodes[] = {
        {"VIN_CODE_TYPE_ALCOOL", {"L_TYPES_ALCOOLS", "TAL_IDX"}},
        {"VIN_CODE_PAYS", {"L_PAYS", "PAY_IDX"}},
        {"VIN_CODE_REGION", {"L_REGIONS", "REG_IDX"}},
        {"VIN_CODE_APPELLATION", {"L_APPELLATIONS", "APP_IDX"}},
        {"VIN_CODE_CLASSEMENT", {"L_CLASSEMENTS", "CLA_IDX"}},
        {"VIN_CODE_MEDAILLE", {"L_MEDAILLES", "LME_IDX"}},
        {"VCE_CODE_CEPAGE", {"L_CEPAGES", "CEP_IDX"}},
        {"PRO_CODE_PAYS", {"L_PAYS", "PAY_IDX"}},
        {"PRO_CODE_REGION", {"L_REGIONS", "REG_IDX"}},
    };
    for (const auto& code : kCodes)
        if (column.compare(QLatin1String(code.column), Qt::CaseInsensitive) == 0)
            return code.list;
    return std::nullopt;
}

int checkedCode(TDM_Objet& dm, const CodeList& list, const QString& text)
{
    bool ok = false;
    const int code = text.trimmed().toInt(&ok);
    // "abc", "0" and "-3" all give 0 without a query.
    if (!ok || code <= 0)
        return 0;
    // Table and column names come from the fixed table above, never from the web.
    const QString sql =
        QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(QLatin1String(list.table), QLatin1String(list.key));
    const Result<QVariant> found = dm.scalarValue(sql, {code});
    // A failed query also gives 0; "12" stays 12 only when COUNT(*) finds a row with key 12.
    return found && found.value().toInt() > 0 ? code : 0;
}

} // namespace cave::winesheet
