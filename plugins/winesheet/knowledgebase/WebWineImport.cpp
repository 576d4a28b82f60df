/*
 * Fills the open wine sheet from a wine chosen on the knowledge base. run() returns false at once
 * unless wineEditing() holds. It copies the web fields into MD_F_Vin through setFromWeb, which
 * types values and checks codes. It then inserts the web producer as a new local row and links it,
 * and posts the wine on its own. Finally it saves the web varieties and reloads the region and
 * appellation lists, leaving the wine in edit.
 */
#include "WebWineImport.h"

#include "DM_Objet.h"
#include "DM_Winesheet.h"
#include "DataErrorSink.h"
#include "NumberFit.h"
#include "TransactionGuard.h"
#include "WebValues.h"
#include "WineSaver.h"

namespace cave::winesheet {

namespace {

// Fields taken from the web row through setFromWeb; VIN_DOMAINE_CHATEAU and VIN_IDX are handled
// apart.
const char* const kWebFields[] = {
    "VIN_CODE_TYPE_ALCOOL",  "VIN_MILLESIME",        "VIN_CODE_PAYS",
    "VIN_CODE_REGION",       "VIN_CODE_APPELLATION", "VIN_CUVEE",
    "VIN_BOIRE_DEBUT",       "VIN_BOIRE_FIN",        "VIN_CODE_CLASSEMENT",
    "VIN_VALEUR_ACTUELLE",   "VIN_NOTE_ENTIER",      "VIN_NOTE_CHAINE",
    "VIN_NOTE_ETOILES",      "VIN_TAUX_ALCOOL",      "VIN_APOGEE_DEBUT",
    "VIN_APOGEE_FIN",        "VIN_CODE_MEDAILLE",    "VIN_TEMP_CONSERVATION",
    "VIN_TEMP_CONSOMMATION", "VIN_MAJ_ETOILES",
};

// Money from the knowledge base keeps to the prices a user may type.
bool fitsItsColumn(const QString& field, const QVariant& value)
{
    // Only the current value is bounded; every other field fits.
    if (field.compare(QLatin1String("VIN_VALEUR_ACTUELLE"), Qt::CaseInsensitive) != 0)
        return true;
    const NumberColumn money = NumberColumn::money();
    return value.toDouble() >= money.minimum && value.toDouble() <= money.maximum;
}

QString textOf(const memdata::MemData& table, const QString& field)
{
    // A field the table lacks reads as empty text.
    return table.hasField(field) ? table.value(field).toString() : QString();
}

bool hasRow(const memdata::MemData* table)
{
    return table && table->isActive() && !table->isEmpty();
}

} // namespace

WebWineImport::WebWineImport(TDM_Winesheet& data, QLocale locale) : m_data(data), m_locale(std::move(locale))
{
}

void WebWineImport::setFromWeb(memdata::MemData& target, const QString& field, const QString& text)
{
    const int index = target.fieldIndex(field);
    // A missing field or blank text leaves the target's value unchanged.
    if (index < 0 || text.trimmed().isEmpty())
        return;
    if (const std::optional<CodeList> list = codeListOf(field)) {
        // A code the local list lacks is stored as 0, replacing what the field held.
        target.setValue(index, checkedCode(m_data.dm(), *list, text));
        return;
    }
    if (field.contains(QLatin1String("_CODE_"), Qt::CaseInsensitive))
        return; // a code of a list we cannot check: never stored
    const std::optional<QVariant> value = webValue(target.field(index).type, text, m_locale);
    if (value && fitsItsColumn(field, *value))
        target.setValue(index, *value);
}

void WebWineImport::copyWineFields(const memdata::MemData& wine)
{
    MemData& sheet = m_data.MD_F_Vin;
    // The name is copied as text, even when blank.
    sheet.setValue(QStringLiteral("VIN_DOMAINE_CHATEAU"), textOf(wine, QStringLiteral("VIN_DOMAINE_CHATEAU")));
    for (const char* field : kWebFields)
        setFromWeb(sheet, QLatin1String(field), textOf(wine, QLatin1String(field)));
    bool ok = false;
    const int webKey = textOf(wine, QStringLiteral("VIN_IDX")).trimmed().toInt(&ok);
    // The web key is kept in VIN_WWW_IDX; text that is not an integer stores 0.
    sheet.setValue(QStringLiteral("VIN_WWW_IDX"), ok ? webKey : 0);
}

int WebWineImport::insertProducer(memdata::MemData& web)
{
    MemData local;
    // The filter 0 = 1 loads no rows, only the table's fields, so one new row can be appended.
    m_data.dm().LoadTable(QStringLiteral("PRODUCTEURS"), local, true, QString(), QStringLiteral("0 = 1"));
    local.append();
    local.setValue(QStringLiteral("md_action_record"), QStringLiteral("I"));
    for (int i = 0; i < web.fieldCount(); ++i) {
        const QString name = web.field(i).name;
        // The web key, the row id and the action mark are skipped so the row goes in as a new one.
        if (name.compare(QLatin1String("PRO_IDX"), Qt::CaseInsensitive) == 0 ||
            name.compare(QLatin1String("Rec_Id"), Qt::CaseInsensitive) == 0 ||
            name.compare(QLatin1String("md_action_record"), Qt::CaseInsensitive) == 0)
            continue;
        setFromWeb(local, name, web.value(i).toString());
    }
    local.post();
    TransactionGuard guard(m_data.dm());
    if (!m_data.dm().SaveMemDataToTable(QStringLiteral("PRODUCTEURS"), local, QStringLiteral("PRO_IDX"),
                                        QStringLiteral("PRODUCTEURS")))
        guard.fail(QStringLiteral("PRODUCTEURS"));
    // A failed save or commit gives 0, which linkProducer treats as no producer.
    if (!guard.commit())
        return 0;
    return local.value(QStringLiteral("PRO_IDX")).toInt();
}

void WebWineImport::linkProducer(const memdata::MemData& wine, memdata::MemData* producer)
{
    // Each call that passes these checks inserts a new PRODUCTEURS row; no existing local producer
    // is looked up.
    if (textOf(wine, QStringLiteral("VIN_CODE_PRODUCTEUR")).trimmed().isEmpty() || !hasRow(producer) ||
        textOf(*producer, QStringLiteral("PRO_IDX")).trimmed().isEmpty())
        return;
    const int key = insertProducer(*producer);
    if (key <= 0)
        return;
    m_data.noteImportedProducer(key);
    MemData& sheet = m_data.MD_F_Vin;
    sheet.setValue(QStringLiteral("VIN_CODE_PRODUCTEUR"), key);
    const QString name = textOf(*producer, QStringLiteral("PRO_NOM"));
    if (!name.isEmpty() && sheet.hasField(QStringLiteral("PRO_NOM")))
        sheet.setValue(QStringLiteral("PRO_NOM"), name);
}

bool WebWineImport::saveVarieties(memdata::MemData& web)
{
    const int wineKey = m_data.wineKey();
    MemData& local = m_data.MD_F_Cepages;
    if (!local.isActive())
        m_data.LoadVarieties(wineKey);
    local.setTag(1);
    for (int pos = 1; pos <= web.recordCount(); ++pos) {
        web.setRecNo(pos);
        // VCE_CODE_CEPAGE is in the code table, so the list is always present.
        const std::optional<CodeList> list = codeListOf(QStringLiteral("VCE_CODE_CEPAGE"));
        const int grape = checkedCode(m_data.dm(), *list, textOf(web, QStringLiteral("VCE_CODE_CEPAGE")));
        // Grapes whose code the local list lacks are left out.
        if (grape <= 0)
            continue;
        local.append();
        local.setValue(QStringLiteral("VCE_CODE_VIN"), wineKey);
        local.setValue(QStringLiteral("VCE_CODE_CEPAGE"), grape);
        const std::optional<QVariant> percent =
            webValue(memdata::FieldType::Float, textOf(web, QStringLiteral("VCE_POURCENTAGE")), m_locale);
        // An unreadable percentage is stored as null.
        local.setValue(QStringLiteral("VCE_POURCENTAGE"), percent ? *percent : QVariant());
        const QString name = textOf(web, QStringLiteral("CEP_NOM"));
        if (!name.isEmpty())
            local.setValue(QStringLiteral("CEP_NOM"), name);
        local.post();
    }
    local.setTag(0);
    WineSaver::Parts parts;
    parts.varieties = &local;
    parts.wineKey = wineKey;
    return WineSaver(m_data.dm()).save(parts);
}

bool WebWineImport::run(const memdata::MemData& wine, memdata::MemData* varieties, memdata::MemData* producer)
{
    // Nothing is imported unless the sheet is being edited.
    if (!m_data.wineEditing())
        return false;
    copyWineFields(wine);
    linkProducer(wine, producer);
    MemData& sheet = m_data.MD_F_Vin;
    const QString mark = QStringLiteral("md_action_record");
    // A row already marked for insert keeps its mark; otherwise the dataset state chooses insert
    // or update.
    if (sheet.hasField(mark) && sheet.value(mark).toString() != QLatin1String("I"))
        sheet.setValue(mark,
                       sheet.state() == memdata::DataSetState::Insert ? QStringLiteral("I") : QStringLiteral("U"));
    // The wine is written now; its first purchase waits for the user's save.
    if (!m_data.postWineAlone())
        return false;
    m_data.noteImportedWine(m_data.wineKey());
    // The sheet goes back into edit so the user keeps working on it after the post.
    m_data.MD_F_Vin.edit();
    // A failed varieties save returns false although the wine is already posted.
    if (hasRow(varieties) && !saveVarieties(*varieties))
        return false;
    // The region and appellation lists are reloaded for the imported country and region codes.
    m_data.LoadRegions(m_data.MD_F_Vin.value(QStringLiteral("VIN_CODE_PAYS")).toInt());
    m_data.LoadRegionAppellations(m_data.MD_F_Vin.value(QStringLiteral("VIN_CODE_REGION")).toInt());
    return true;
}

} // namespace cave::winesheet
