/*
 * Builds the fixed list of counter specs once, on first call, from a table of triples: key column,
 * table name and CPT_NOM. The list keeps the rows' order, which is the order in which the counter
 * rebuild walks them.
 */
#include "CounterList.h"

namespace cave::integrity {

const QList<CounterSpec>& counterList()
{
    // A function-local static is initialized only once, even across threads, and the reference
    // returned stays valid for the rest of the program.
    static const QList<CounterSpec> list = [] {
        // Each row follows CounterSpec's field order: key column, table, counter name. For
        // example, the vins row has the counter CAVE, which is kWineCounter.
        const char* const rows[][3] = {
            {"adr_idx", "adresses", "ADRESSES"},
            {"amis_idx", "amis", "AMIS"},
            {"col_num", "colonnes", "COLONNES"},
            {"cuv_idx", "cuvees", "CUVEES"},
            {"emp_idx", "emplacement", "EMPLACEMENT"},
            {"ent_idx", "entrees", "ENTREES"},
            {"app_idx", "l_appellations", "APPELLATIONS"},
            {"apr_idx", "l_appreciations", "APPRECIATIONS"},
            {"cep_idx", "l_cepages", "CEPAGES"},
            {"cla_idx", "l_classements", "CLASSEMENTS"},
            {"eve_idx", "l_evenements", "EVENEMENTS"},
            {"for_idx", "l_formats", "FORMATS"},
            {"lme_idx", "l_medailles", "MEDAILLES"},
            {"not_idx", "l_notes", "NOTES"},
            {"pay_idx", "l_pays", "PAYS"},
            {"plat_idx", "l_plats", "PLATS"},
            {"plc_idx", "l_plats_categories", "PLATS_CATEGORIES"},
            {"reg_idx", "l_regions", "REGIONS"},
            {"sre_idx", "l_sous_regions", "SOUS_REGIONS"},
            {"tg_idx", "l_temps_garde", "TEMPS_GARDE"},
            {"ts_idx", "l_temp_service", "TEMP_SERVICE"},
            {"tal_idx", "l_types_alcools", "TYPES_ALCOOLS"},
            {"tno_idx", "l_type_note", "TYPE_NOTE"},
            {"tp_idx", "l_type_producteur", "TYPE_PRODUCTEUR"},
            {"pro_idx", "producteurs", "PRODUCTEURS"},
            {"sor_idx", "sorties", "SORTIES"},
            {"vin_idx", "vins", "CAVE"},
            {"vam_idx", "vins_amis", "VINS_AMIS"},
            {"vce_idx", "vins_cepages", "VINS_CEPAGES"},
            {"vme_idx", "vins_medailles", "VINS_MEDAILLES"},
            {"vnot_idx", "vins_notes", "VINS_NOTES"},
            {"con_idx", "l_concours", "CONCOURS"},
        };
        QList<CounterSpec> out;
        for (const auto& r : rows)
            out.append({QString::fromLatin1(r[0]), QString::fromLatin1(r[1]), QString::fromLatin1(r[2])});
        return out;
    }();
    return list;
}

} // namespace cave::integrity
