/*
 * Loads one wine and its children (purchases, exits, friends, varieties, medals, scores) and the
 * reference lists into in-memory tables, and writes them back through stored procedures, plain
 * statements and a WineSaver. The constructor attaches rules to the tables' events, so posting the
 * wine row runs prepareAndSaveWine: checks, key, stars and values, then the wine with its changed
 * children in one save. A table whose tag is 1 counts as loading and every rule skips it. The
 * variety and medal change flags are cleared on load and after a save, and each successful write
 * calls onWritten.
 */
#include "DM_Winesheet.h"

#include "DM_Objet.h"
#include "DataErrorSink.h"
#include "Globals.h"
#include "LangMessageBox.h"
#include "Language.h"
#include "MessageBox.h"
#include "NameCollation.h"
#include "ScoreRows.h"
#include "SqlLiteral.h"
#include "TransactionGuard.h"
#include "VintageChartFile.h"
#include "WineRules.h"

#include <QDate>
#include <QScopedValueRollback>
#include <QSqlError>
#include <QSqlQuery>

namespace cave::winesheet {

namespace {

// Action column: "I" on rows appended for insertion, "U" on score rows edited by the user.
const QString kMark = QStringLiteral("md_action_record");
const QString kSection = QStringLiteral("F_Vin");

// A WHERE condition on one integer column, e.g. column VIN_IDX and key 42 give VIN_IDX, then " =
// ", then the integer literal of 42.
QString equalsKey(const char* column, int key)
{
    return QLatin1String(column) + QStringLiteral(" = ") + sql::literal(key, sql::ValueKind::Integer);
}

// Tag 1 is set by this code while it rewrites rows itself (see LoadSuppliers), so the event rules
// attached below leave such posts alone.
bool loading(const MemData& table)
{
    return table.tag() == 1;
}

// Why a procedure call failed: the engine's text, else `otherwise`.
QString failureOf(const QSqlQuery& query, const QString& otherwise)
{
    return query.lastError().isValid() ? sqlErrorText(query.lastError()) : otherwise;
}

// A selectable procedure answering RETOUR, in the caller's open transaction
// or in one of its own: its work stands when RETOUR is 1; otherwise it is
// rolled back (or the caller's work is marked failed).
Status runReturnProcedure(TDM_Objet& dm, const QString& sql, int key)
{
    TransactionGuard guard(dm, TransactionGuard::JoinOrOwn);
    QSqlQuery query = dm.query();
    bool ok = guard.active() && query.prepare(sql);
    if (ok) {
        query.addBindValue(key);
        // Success needs a row whose first column is exactly 1; a failed prepare or exec, no row at
        // all, or any other value all count as refused.
        ok = query.exec() && query.next() && query.value(0).toInt() == 1;
    }
    // Read before finish() while the query still holds its error; with no active guard no text is
    // kept here.
    const QString error = guard.active() ? failureOf(query, sql + QStringLiteral(": refused")) : QString();
    query.finish();
    if (!ok)
        guard.fail(error);
    return guard.commit();
}

} // namespace

TDM_Winesheet::TDM_Winesheet(TDM_Objet& dm, QObject* parent) : QObject(parent), m_dm(dm)
{
    attachRules();
}

int TDM_Winesheet::wineKey() const
{
    // A closed table, or an open one with no row and no pending edit, gives 0; a new row not yet
    // keyed also gives 0, since its blank VIN_IDX converts to 0.
    return MD_F_Vin.isActive() && (!MD_F_Vin.isEmpty() || wineEditing())
               ? MD_F_Vin.value(QStringLiteral("VIN_IDX")).toInt()
               : 0;
}

bool isEditing(const MemData& table)
{
    // Browse and closed states are not editing; only an edit or an insert not yet posted counts.
    return table.state() == memdata::DataSetState::Edit || table.state() == memdata::DataSetState::Insert;
}

bool TDM_Winesheet::wineEditing() const
{
    return isEditing(MD_F_Vin);
}

// ---- loading ------------------------------------------------------------------------------------

void TDM_Winesheet::loadChild(MemData& table, const QString& source, const QString& where, const QString& order,
                              const QVariantList&)
{
    // Child tables pass true to LoadTable where the reference lists pass false.
    m_dm.LoadTable(source, table, true, order, where);
}

void TDM_Winesheet::LoadWine(int key)
{
    // A freshly loaded wine has nothing pending, so all three change flags start cleared;
    // varieties and medals also clear their own flag when reloaded alone.
    m_webChanged = false;
    m_varietiesChanged = m_medalsChanged = false;
    m_dm.LoadTable(QStringLiteral("V_F_VINS"), MD_F_Vin, true, QString(), equalsKey("VIN_IDX", key));
}

void TDM_Winesheet::LoadPurchases(int key)
{
    loadChild(MD_F_Entrees, QStringLiteral("V_ENTREES"), equalsKey("ENT_CODE_VIN", key), QStringLiteral("ENT_DATE"));
}

void TDM_Winesheet::LoadExits(int key)
{
    loadChild(MD_F_Sorties, QStringLiteral("SORTIES"), equalsKey("SOR_CODE_VIN", key), QStringLiteral("SOR_DATE"));
    // The friends linked to the wine are loaded alongside its exits, ordered by name.
    m_dm.LoadTable(QStringLiteral("V_VINS_AMIS"), MD_Vins_Amis, false, QStringLiteral("AMIS_PRENOMNOM"),
                   equalsKey("VAM_CODE_VIN", key));
}

void TDM_Winesheet::LoadVarieties(int key)
{
    m_varietiesChanged = false;
    loadChild(MD_F_Cepages, QStringLiteral("V_VINS_CEPAGES"), equalsKey("VCE_CODE_VIN", key),
              QStringLiteral("CEP_NOM"));
}

void TDM_Winesheet::LoadMedals(int key)
{
    m_medalsChanged = false;
    loadChild(MD_F_Vins_Medailles, QStringLiteral("V_VINS_MEDAILLES"), equalsKey("VME_CODE_VIN", key),
              QStringLiteral("VME_ANNEE_MEDAILLE"));
}

void TDM_Winesheet::LoadPairings(int appellation)
{
    m_dm.LoadTable(QStringLiteral("V_ACCORDS"), MD_Accords, false, QStringLiteral("PLAT_NOM"),
                   equalsKey("ACC_CODE_APP", appellation));
}

void TDM_Winesheet::LoadReferenceLists()
{
    // Each list by name in the language's collation (classifications too).
    const struct {
        MemData& table;
        const char* source;
        const char* key;
        const char* order;
    } lists[] = {
        {MD_F_L_Pays, "L_PAYS", "PAY_IDX", "PAY_NOM"},
        {MD_F_L_Classements, "L_CLASSEMENTS", "CLA_IDX", "CLA_NOM"},
        {MD_F_L_Type_Alcool, "L_TYPES_ALCOOLS", "TAL_IDX", "TAL_TYPE"},
        {MD_F_L_Formats, "L_FORMATS", "FOR_IDX", "FOR_NOM"},
        {MD_F_L_Medailles, "L_MEDAILLES", "LME_IDX", "LME_NOM"},
        {MD_F_L_Concours, "L_CONCOURS", "CON_IDX", "CON_LIBELLE"},
        {MD_F_L_Cepages, "L_CEPAGES", "CEP_IDX", "CEP_NOM"},
    };
    // The "> 0" filter leaves out every row whose key is 0 or negative.
    for (const auto& list : lists) {
        m_dm.LoadTable(QLatin1String(list.source), list.table, false, QLatin1String(list.order),
                       QLatin1String(list.key) + QStringLiteral(" > 0"));
    }
    // Suppliers are reloaded with the other lists, so each call also re-trims and re-sorts them.
    LoadSuppliers();
}

void TDM_Winesheet::LoadSuppliers()
{
    // Every address is loaded, with no filter or order; names are trimmed and sorted here
    // afterwards.
    m_dm.LoadTable(QStringLiteral("V_ADRESSES"), MD_F_Fournisseurs);
    MemData& s = MD_F_Fournisseurs;
    const int tag = s.tag();
    // Tag 1 for the duration of the edit/post loop so each post is treated as loading; the
    // previous tag is put back after.
    s.setTag(1);
    // Record numbers run 1 to recordCount, unlike the 0-based rowValue rows.
    for (int pos = 1; pos <= s.recordCount(); ++pos) {
        s.setRecNo(pos);
        s.edit();
        s.setValue(QStringLiteral("ADR_NOM_COMPLET"), s.asString(QStringLiteral("ADR_NOM_COMPLET")).trimmed());
        s.post();
    }
    s.setTag(tag);
    // Sorting after trimming keeps a name with leading spaces from sorting ahead of the rest.
    sortByName(s, QStringLiteral("ADR_NOM_COMPLET"));
}

void TDM_Winesheet::LoadRegions(int country)
{
    m_dm.LoadTable(QStringLiteral("L_REGIONS"), MD_F_L_Regions, false, QStringLiteral("REG_NOM"),
                   equalsKey("REG_CODE_PAYS", country) + QStringLiteral(" AND REG_IDX > 0"));
}

void TDM_Winesheet::LoadRegionAppellations(int region)
{
    m_dm.LoadTable(QStringLiteral("L_APPELLATIONS"), MD_F_L_Appellations, false, QStringLiteral("APP_NOM_APPELLATION"),
                   equalsKey("APP_CODE_REGION", region) + QStringLiteral(" AND APP_IDX > 0"));
}

void TDM_Winesheet::LoadWineryNames()
{
    // Distinct winery names of all wines, from a query given as the source; ordering is done in
    // memory.
    m_dm.LoadTable(QStringLiteral("SELECT DISTINCT vin_domaine_chateau FROM VINS"), MD_IncSearch);
    sortByName(MD_IncSearch, QStringLiteral("VIN_DOMAINE_CHATEAU"));
}

void TDM_Winesheet::BuildScores(int key)
{
    // Only scales marked NOT_DISPO = 'O' are offered; buildScoreRows then merges the wine's scores
    // into one editable row per scale in MD_EditNotes.
    m_dm.LoadTable(QStringLiteral("L_NOTES"), MD_L_Notes, false, QStringLiteral("NOT_LIBELLE"),
                   QStringLiteral("NOT_DISPO = 'O' AND NOT_IDX > 0"));
    m_dm.LoadTable(QStringLiteral("V_VINS_NOTES"), MD_Vins_Notes, false, QStringLiteral("NOT_LIBELLE"),
                   equalsKey("VNOT_CODE_VIN", key));
    buildScoreRows(MD_L_Notes, MD_Vins_Notes, key, MD_EditNotes);
}

int TDM_Winesheet::ScorePictureWidth()
{
    const Result<QVariant> most =
        m_dm.scalarValue(QStringLiteral("SELECT MAX(NOT_MAXI) AS MAXI FROM L_NOTES WHERE NOT_TYPE_NOTE = 3"));
    const int pictures = most ? most.value().toInt() : 0;
    // E.g. a longest picture scale of 7 gives 140; a failed query, no type-3 scale or a maximum of
    // 0 gives 100.
    return pictures > 0 ? 20 * pictures : 100;
}

// ---- stored procedures ------------------------------------------------------------------------

bool TDM_Winesheet::DeleteWine()
{
    // Deletes the wine shown (key 0 when there is none); onWritten runs only when RETOUR was 1 and
    // the work was committed.
    const bool ok = runReturnProcedure(m_dm, QStringLiteral("SELECT RETOUR FROM SPU_VINS_DELETE (?)"), wineKey()).ok();
    if (ok)
        written();
    return ok;
}

bool TDM_Winesheet::TakeBackImport()
{
    // The wine deletion joins this guard's transaction, so a failed producer deletion or commit
    // takes the wine deletion back with it.
    TransactionGuard guard(m_dm);
    if (m_imported.wine > 0 && guard.active()) {
        const Status deleted =
            runReturnProcedure(m_dm, QStringLiteral("SELECT RETOUR FROM SPU_VINS_DELETE (?)"), m_imported.wine);
        if (!deleted)
            guard.fail(deleted.error());
    }
    for (const int producer : std::as_const(m_imported.producers)) {
        // A producer is deleted only when no wine names it, hence the same key bound twice; the
        // loop stops at the first statement that fails.
        if (!guard.exec(QStringLiteral("DELETE FROM PRODUCTEURS WHERE PRO_IDX = ? AND NOT EXISTS "
                                       "(SELECT 1 FROM VINS WHERE VIN_CODE_PRODUCTEUR = ?)"),
                        {producer, producer}))
            break;
    }
    if (const Status done = guard.commit(); !done) {
        reportDataError({DataErrorReport::Severity::Error, QString(), done.error()});
        return false;
    }
    // The record of imports is cleared only after a successful commit, so a failed takeback can be
    // tried again.
    m_imported = {};
    return true;
}

int TDM_Winesheet::wineOfRow(const QString& sql, int key)
{
    const Result<QVariant> wine = m_dm.scalarValue(sql, {key});
    // A missing row, a failed query or a key of 0 or less falls back to the wine shown.
    return wine && wine.value().toInt() > 0 ? wine.value().toInt() : wineKey();
}

StockChange TDM_Winesheet::DeleteExit(int exitKey)
{
    const int wine = wineOfRow(QStringLiteral("SELECT SOR_CODE_VIN FROM SORTIES WHERE SOR_IDX = ?"), exitKey);
    const StockChange change = writeStockChange(m_dm, wine, [&](TransactionGuard&) {
        return runReturnProcedure(m_dm, QStringLiteral("SELECT RETOUR FROM SPU_SORTIES_SUPPRIMER (?)"), exitKey);
    });
    if (change.ok())
        written();
    return change;
}

StockChange TDM_Winesheet::DeletePurchase(int purchaseKey)
{
    const int wine = wineOfRow(QStringLiteral("SELECT ENT_CODE_VIN FROM ENTREES WHERE ENT_IDX = ?"), purchaseKey);
    const StockChange change = writeStockChange(m_dm, wine, [&](TransactionGuard& guard) {
        // A purchase is removed with a plain statement; a failure returns the guard's own status
        // inside the stock change.
        return guard.exec(QStringLiteral("DELETE FROM ENTREES WHERE ENT_IDX = ?"), {purchaseKey}) ? Status::success()
                                                                                                  : guard.failure();
    });
    if (change.ok())
        written();
    return change;
}

std::optional<StockFigures> TDM_Winesheet::CalculateStock(int key)
{
    // The procedure stores the stock: in the caller's open work, or committed on its own.
    TransactionGuard guard(m_dm, TransactionGuard::JoinOrOwn);
    const Result<StockFigures> figures =
        guard.active() ? runStockProcedure(m_dm, key) : Result<StockFigures>::failure(guard.failure());
    if (!figures)
        guard.fail(figures.error());
    // onWritten is registered with the guard rather than called here, so it runs only once the
    // commit has gone through.
    guard.afterCommit([this] { written(); });
    if (!guard.commit())
        return std::nullopt;
    return figures.value();
}

double TDM_Winesheet::AverageValue(int key)
{
    const Result<QVariant> value = m_dm.scalarValue(
        QStringLiteral("SELECT ENT_VALEUR_MOYENNE FROM V_CALC_VALEUR_MOYENNE WHERE ENT_CODE_VIN = ?"), {key});
    // -1 marks a failed query; applyValues stores it as a null average.
    return value ? value.value().toDouble() : -1;
}

int TDM_Winesheet::ChartStars(int region, int type, int vintage) const
{
    // The chart file is read again on each call, from the application folder.
    return vintage::chartFileStars(globals().applicationFolder + QStringLiteral("vintage_code.csv"), region, type,
                                   vintage);
}

// ---- new wine and duplication --------------------------------------------------------------------

void TDM_Winesheet::AppendFirstPurchase()
{
    // The purchase table must be open; the row is left pending, marked "I", for the wine save to
    // write.
    MD_F_Entrees.append();
    MD_F_Entrees.setValue(QStringLiteral("ENT_QTE"), 1);
    MD_F_Entrees.setValue(QStringLiteral("ENT_DATE"), QDate::currentDate());
    MD_F_Entrees.setValue(kMark, QStringLiteral("I"));
}

bool TDM_Winesheet::DuplicateWine()
{
    // Nothing to copy without a current wine row.
    if (!MD_F_Vin.isActive() || MD_F_Vin.isEmpty())
        return false;
    // Values are copied by field index before append, which moves to a new blank row.
    std::vector<QVariant> copy;
    for (int i = 0; i < MD_F_Vin.fieldCount(); ++i)
        copy.push_back(MD_F_Vin.value(i));
    const memdata::MemDataEvents events = MD_F_Vin.events();
    // Events are detached while the copy is built so no handler of the wine table reacts to the
    // half-filled row; they are put back whether or not append succeeded.
    MD_F_Vin.events() = {};
    const bool appended = MD_F_Vin.append();
    if (appended) {
        for (int i = 0; i < MD_F_Vin.fieldCount(); ++i)
            MD_F_Vin.setValue(i, copy[i]);
        // The key is cleared so assignWineKey draws a new one on posting; vintage and stock counts
        // start blank for the new vintage.
        for (const char* cleared : {"VIN_IDX", "VIN_MILLESIME", "VIN_QTE", "VIN_ENTREES", "VIN_SORTIES"})
            MD_F_Vin.setValue(QLatin1String(cleared), QVariant());
        MD_F_Vin.setValue(kMark, QStringLiteral("I"));
    }
    MD_F_Vin.events() = events;
    if (!appended)
        return false;
    // The new vintage starts without exits, varieties, medals or scores.
    MD_F_Sorties.close();
    MD_Vins_Amis.close();
    // "0 = 1" matches no row: open child tables stay open but empty, closed ones stay closed.
    for (MemData* child : {&MD_F_Cepages, &MD_F_Vins_Medailles})
        if (child->isActive())
            loadChild(*child,
                      child == &MD_F_Cepages ? QStringLiteral("V_VINS_CEPAGES") : QStringLiteral("V_VINS_MEDAILLES"),
                      QStringLiteral("0 = 1"), QString());
    if (MD_EditNotes.isActive())
        BuildScores(-1);
    // Purchases are emptied the same way, then one pending first purchase is appended for
    // prepareAndSaveWine to write with the wine.
    LoadPurchases(-1);
    AppendFirstPurchase();
    return true;
}

// ---- rules ------------------------------------------------------------------------------------------

void TDM_Winesheet::attachRules()
{
    // Posting the wine row runs the whole save; a false result throws AbortOperation, so the post
    // is abandoned and the row stays in edit.
    MD_F_Vin.events().beforePost = [this](MemData& t) {
        if (!loading(t) && !prepareAndSaveWine())
            throw memdata::AbortOperation();
    };
    // Each purchase posted takes the current wine key when there is one; before the wine has a key
    // ENT_CODE_VIN is left as it is.
    MD_F_Entrees.events().beforePost = [this](MemData& t) {
        if (!loading(t) && wineKey() > 0)
            t.setValue(QStringLiteral("ENT_CODE_VIN"), wineKey());
    };
    // A variety row with a blank or spaces-only percentage is refused.
    MD_F_Cepages.events().beforePost = [](MemData& t) {
        if (!loading(t) && t.value(QStringLiteral("VCE_POURCENTAGE")).toString().trimmed().isEmpty())
            throw memdata::AbortOperation();
    };
    // A variety change also sets the web flag; medal changes below do not.
    const auto varietiesChanged = [this](MemData& t) {
        if (!loading(t))
            m_varietiesChanged = m_webChanged = true;
    };
    MD_F_Cepages.events().afterPost = varietiesChanged;
    MD_F_Cepages.events().afterDelete = varietiesChanged;
    const auto medalsChanged = [this](MemData& t) {
        if (!loading(t))
            m_medalsChanged = true;
    };
    MD_F_Vins_Medailles.events().afterPost = medalsChanged;
    MD_F_Vins_Medailles.events().afterDelete = medalsChanged;
    // Marks an edited score row for updating by the saver.
    MD_EditNotes.events().beforePost = [](MemData& t) {
        if (!loading(t))
            t.setValue(kMark, QStringLiteral("U"));
    };
}

bool TDM_Winesheet::checkWinery()
{
    // A name of spaces only counts as missing.
    if (!MD_F_Vin.asString(QStringLiteral("VIN_DOMAINE_CHATEAU")).trimmed().isEmpty())
        return true;
    ShowLangMessage(ui::mb::IconInformation, QStringLiteral("FNWineryNameRequired"), {}, kSection);
    return false;
}

bool TDM_Winesheet::checkSeparators()
{
    for (const MemData* table : {&MD_F_Vin, &MD_F_Entrees, &MD_F_Sorties}) {
        // Only a table with a current row or a pending insert is checked; the first with a
        // separator shows the message and stops the save.
        if (table->isActive() && (!table->isEmpty() || table->state() == memdata::DataSetState::Insert) &&
            hasSeparator(*table)) {
            ShowLangMessage(ui::mb::IconInformation, QStringLiteral("SeparatorPVNotAllowed"), {}, kSection);
            return false;
        }
    }
    return true;
}

bool TDM_Winesheet::assignWineKey()
{
    // An existing key is kept; only a blank one takes the next CAVE counter value, and a failed
    // counter read aborts the post.
    if (!MD_F_Vin.value(QStringLiteral("VIN_IDX")).toString().trimmed().isEmpty())
        return true;
    const Result<int> key = m_dm.NextCounterValue(QStringLiteral("CAVE"));
    if (key)
        MD_F_Vin.setValue(QStringLiteral("VIN_IDX"), key.value());
    return key.ok();
}

void TDM_Winesheet::applyAutomaticStars()
{
    const StarsInput in{MD_F_Vin.value(QStringLiteral("VIN_MAJ_ETOILES")),
                        MD_F_Vin.value(QStringLiteral("VIN_CODE_REGION")),
                        MD_F_Vin.value(QStringLiteral("VIN_CODE_TYPE_ALCOOL")),
                        MD_F_Vin.value(QStringLiteral("VIN_MILLESIME")), automaticStars};
    // When qualifiesForChartStars accepts the input, the stars come from the chart and
    // VIN_MAJ_ETOILES is set to "O".
    if (!qualifiesForChartStars(in))
        return;
    MD_F_Vin.setValue(QStringLiteral("VIN_NOTE_ETOILES"),
                      ChartStars(in.region.toInt(), in.type.toInt(), in.vintage.toInt()));
    MD_F_Vin.setValue(QStringLiteral("VIN_MAJ_ETOILES"), QStringLiteral("O"));
}

void TDM_Winesheet::applyValues()
{
    const QString average = QStringLiteral("VIN_VALEUR_MOYENNE");
    const QString current = QStringLiteral("VIN_VALEUR_ACTUELLE");
    // An existing wine takes its average from the stored purchases; a failed query (-1) stores
    // null.
    if (MD_F_Vin.state() == memdata::DataSetState::Edit) {
        const double value = AverageValue(wineKey());
        MD_F_Vin.setValue(average, value > -1 ? QVariant(value) : QVariant());
        return;
    }
    // A new wine takes both values from the pending purchase price, 0 when there is none; the
    // current value is only filled while blank.
    QVariant price;
    if (MD_F_Entrees.isActive() && (!MD_F_Entrees.isEmpty() || MD_F_Entrees.state() == memdata::DataSetState::Insert))
        price = decimalOrNull(MD_F_Entrees.value(QStringLiteral("ENT_PRIX_ACHAT")));
    MD_F_Vin.setValue(average, price.isNull() ? QVariant(0) : price);
    if (MD_F_Vin.value(current).toString().trimmed().isEmpty())
        MD_F_Vin.setValue(current, price.isNull() ? QVariant(0) : price);
}

void TDM_Winesheet::postPendingChildren()
{
    // A pending child edit that fails to post, such as a variety with no percentage, is cancelled
    // rather than blocking the wine save.
    for (MemData* child : {&MD_F_Cepages, &MD_F_Vins_Medailles, &MD_EditNotes}) {
        if (isEditing(*child)) {
            if (!child->post())
                child->cancel();
        }
    }
}

void TDM_Winesheet::noteWebChanges()
{
    // A new wine always counts as a web change; otherwise each web field's edited value is
    // compared with the row's stored value.
    if (MD_F_Vin.state() == memdata::DataSetState::Insert) {
        m_webChanged = true;
        return;
    }
    const int row = MD_F_Vin.currentRow();
    for (const QString& name : webFields()) {
        const int field = MD_F_Vin.fieldIndex(name);
        // A web field missing from the table (index -1) is skipped.
        if (field >= 0 && MD_F_Vin.value(field) != MD_F_Vin.rowValue(row, field))
            m_webChanged = true;
    }
}

bool TDM_Winesheet::prepareAndSaveWine()
{
    // The checks run before the key, so no counter value is drawn for a row that fails a check.
    if (!checkWinery() || !checkSeparators() || !assignWineKey())
        return false;
    applyAutomaticStars();
    applyValues();
    postPendingChildren();
    noteWebChanges();
    const bool purchasePending = hasPendingRow(MD_F_Entrees);
    WineSaver::Parts parts;
    parts.wine = &MD_F_Vin;
    // While postWineAlone runs the pending purchase is left out and stays pending.
    parts.purchase = purchasePending && !m_wineAlone ? &MD_F_Entrees : nullptr;
    // Varieties and medals are written only when changed since their load or last save; scores are
    // written whenever their table is open.
    parts.varieties = m_varietiesChanged && MD_F_Cepages.isActive() ? &MD_F_Cepages : nullptr;
    parts.medals = m_medalsChanged && MD_F_Vins_Medailles.isActive() ? &MD_F_Vins_Medailles : nullptr;
    parts.scores = MD_EditNotes.isActive() ? &MD_EditNotes : nullptr;
    if (!WineSaver(m_dm, saveStepHook).save(parts))
        return false;
    // Flags are cleared only after a successful save; the web flag is kept for its reader.
    m_varietiesChanged = m_medalsChanged = false;
    written();
    return true;
}

bool TDM_Winesheet::savePendingPurchase()
{
    // Nothing to write, and no failure, when there is no pending purchase or the wine has no key
    // yet.
    if (!hasPendingRow(MD_F_Entrees) || wineKey() <= 0)
        return true;
    WineSaver::Parts parts;
    parts.purchase = &MD_F_Entrees;
    parts.wineKey = wineKey();
    if (!WineSaver(m_dm, saveStepHook).save(parts))
        return false;
    written();
    return true;
}

bool TDM_Winesheet::postWineAlone()
{
    // The flag is restored when this scope ends, also when the post throws.
    const QScopedValueRollback<bool> alone(m_wineAlone, true);
    return MD_F_Vin.post();
}

void TDM_Winesheet::written()
{
    // onWritten is optional; unset, writes go unannounced.
    if (onWritten)
        onWritten();
}

} // namespace cave::winesheet
