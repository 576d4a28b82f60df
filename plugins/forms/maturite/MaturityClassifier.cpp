/*
 * Classifies in-stock wines by maturity for a year inside one transaction. Every wine's
 * VIN_MATURITE is first reset to -1, then set to 2 for the wines in scope. Each rule in turn sums
 * the bottles it matches and writes its code. Class 2 is counted last, from what no rule claimed.
 * Once the guard has failed, the remaining counts are skipped, and a commit failure discards the
 * counts.
 */
#include "MaturityClassifier.h"

#include "DM_Objet.h"
#include "TransactionGuard.h"

namespace cave::maturite {

namespace {
struct ClassRule {
    int code;
    const char* condition; // "?" is the year
    // The number of "?" in `condition`, each bound to the year.
    int yearBinds;
};

// Applied in this order; class 2 takes what is left.
const ClassRule kRules[] = {
    {1, "(VIN_BOIRE_DEBUT > 0) AND (? < VIN_BOIRE_DEBUT)", 1},
    {3, "(VIN_APOGEE_DEBUT > 0) AND (VIN_APOGEE_FIN > 0) AND (? >= VIN_APOGEE_DEBUT) AND (? <= VIN_APOGEE_FIN)", 2},
    {4, "(VIN_APOGEE_FIN > 0) AND (VIN_BOIRE_FIN > 0) AND (? > VIN_APOGEE_FIN) AND (? <= VIN_BOIRE_FIN)", 2},
    {5, "(VIN_BOIRE_FIN > 0) AND (? > VIN_BOIRE_FIN)", 1},
};
} // namespace

Result<ClassCounts> classifyWines(TDM_Objet& dm, int year, int drinkType)
{
    QString set = QStringLiteral("(VIN_QTE > 0)");
    QVariantList setValues;
    if (drinkType >= 0) {
        set += QStringLiteral(" AND (VIN_CODE_TYPE_ALCOOL = ?)");
        setValues << drinkType;
    }
    ClassCounts counts{};
    TransactionGuard guard(dm);
    guard.exec(QStringLiteral("UPDATE VINS SET VIN_MATURITE = -1"));
    guard.exec(QStringLiteral("UPDATE VINS SET VIN_MATURITE = 2 WHERE ") + set, setValues);
    const auto count = [&](const QString& where, const QVariantList& values) {
        // After a failure the remaining queries are skipped and count as 0.
        if (!guard.active())
            return 0;
        const Result<QVariant> n =
            dm.scalarValue(QStringLiteral("SELECT SUM(VIN_QTE) AS NB FROM VINS WHERE ") + where, values);
        if (!n)
            guard.fail(n.error());
        return n ? n.value().toInt() : 0;
    };
    for (const ClassRule& rule : kRules) {
        const QString where = set + QStringLiteral(" AND ") + QLatin1String(rule.condition);
        // The type's value comes first, as its "?" does in `set`. With type 3 and rule 3, the
        // values are {3, year, year}.
        const QVariantList values = setValues + QVariantList(rule.yearBinds, year);
        counts[rule.code - 1] = count(where, values);
        guard.exec(QStringLiteral("UPDATE VINS SET VIN_MATURITE = %1 WHERE ").arg(rule.code) + where, values);
    }
    // Counted after every rule's UPDATE, so only wines still at 2 are included.
    counts[1] = count(QStringLiteral("VIN_MATURITE = 2"), {});
    const Status done = guard.commit();
    return done ? Result<ClassCounts>::success(counts) : Result<ClassCounts>::failure(done);
}

} // namespace cave::maturite
