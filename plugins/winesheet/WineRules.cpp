/*
 * Three checks on a wine row before it is saved: whether a text field of the current row holds
 * ';', the fixed list of columns whose change matters to the knowledge base, and whether the
 * vintage chart may set the stars.
 */
#include "WineRules.h"

#include "MemData.h"

namespace cave::winesheet {

bool hasSeparator(const memdata::MemData& table)
{
    // Only text fields are scanned, and only in the table's current row.
    for (int i = 0; i < table.fieldCount(); ++i) {
        if (table.field(i).isText() && table.value(i).toString().contains(QLatin1Char(';')))
            return true;
    }
    return false;
}

const QStringList& webFields()
{
    // Built once, on the first call, and shared by every later caller.
    static const QStringList fields{
        QStringLiteral("VIN_DOMAINE_CHATEAU"),   QStringLiteral("VIN_CODE_PAYS"),
        QStringLiteral("VIN_CODE_REGION"),       QStringLiteral("VIN_CODE_APPELLATION"),
        QStringLiteral("VIN_CODE_TYPE_ALCOOL"),  QStringLiteral("VIN_CODE_CLASSEMENT"),
        QStringLiteral("VIN_CODE_PRODUCTEUR"),   QStringLiteral("VIN_CODE_FORMAT_BOUTEILLE"),
        QStringLiteral("VIN_MILLESIME"),         QStringLiteral("VIN_BOIRE_DEBUT"),
        QStringLiteral("VIN_BOIRE_FIN"),         QStringLiteral("VIN_VALEUR_MOYENNE"),
        QStringLiteral("VIN_VALEUR_ACTUELLE"),   QStringLiteral("VIN_CUVEE"),
        QStringLiteral("VIN_CODE_CATEGORIE"),    QStringLiteral("VIN_NOTE_ENTIER"),
        QStringLiteral("VIN_NOTE_CHAINE"),       QStringLiteral("VIN_NOTE_ETOILES"),
        QStringLiteral("VIN_TAUX_ALCOOL"),       QStringLiteral("VIN_APOGEE_DEBUT"),
        QStringLiteral("VIN_APOGEE_FIN"),        QStringLiteral("VIN_CODE_MEDAILLE"),
        QStringLiteral("VIN_TEMP_CONSERVATION"), QStringLiteral("VIN_TEMP_CONSOMMATION"),
    };
    return fields;
}

bool qualifiesForChartStars(const StarsInput& in)
{
    const QString set = in.starsSet.toString().trimmed();
    // The flag is compared after trimming, and "O" refuses at once.
    if (set == QLatin1String("O"))
        return false;
    const auto known = [](const QVariant& v) { return !v.isNull() && v.toInt() != 0; };
    // Region and type must be non-null and non-zero, the vintage only non-null, automatic stars
    // on, and the flag blank or "N".
    return known(in.region) && known(in.type) && !in.vintage.isNull() && in.automaticStars &&
           (set.isEmpty() || set == QLatin1String("N"));
}

} // namespace cave::winesheet
