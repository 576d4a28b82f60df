/*
 * Saves a wine and its edited child tables in a fixed order. Keys are drawn and written into the
 * memory rows first, then the SQL for every part is built, then every statement runs in one
 * transaction, and only after it commits are the rows' marks reset to "N". The data module turns
 * the wine row and a purchase into statements; varieties and medals are deleted and reinserted
 * whole; scores are written row by row. A purchase sends the transaction through the stock change,
 * so the stock is recalculated with it.
 */
#include "WineSaver.h"

#include "DM_Objet.h"
#include "DataErrorSink.h"
#include "LangMessageBox.h"
#include "MemDataWriter.h"
#include "MessageBox.h"
#include "ParseNumber.h"
#include "TransactionGuard.h"
#include "WineStock.h"

namespace cave::winesheet {

namespace {

// Name of the row mark field: "I" and "U" are read as pending, and "N" is written once the row is
// saved.
const QString kMark = QStringLiteral("md_action_record");

QString markOf(const memdata::MemData& table)
{
    // A table without the mark field reads as unmarked.
    return table.hasField(kMark) ? table.value(kMark).toString() : QString();
}

bool isBlank(const QVariant& value)
{
    // A null value, or text of only whitespace, counts as blank.
    return value.isNull() || value.toString().trimmed().isEmpty();
}

// Sets and posts values of the current row with the table's rules asleep.
void setQuietly(memdata::MemData& table, const QList<QPair<QString, QVariant>>& values)
{
    const int tag = table.tag();
    // The tag is 1 during the edit and post, and the caller's tag is put back afterwards.
    table.setTag(1);
    table.edit();
    for (const auto& [name, value] : values)
        table.setValue(name, value);
    table.post();
    table.setTag(tag);
}

template <typename F> void forEachRow(memdata::MemData& table, F f)
{
    // Visits rows 1 to the record count and leaves the last row current; an empty table never
    // calls `f`.
    for (int pos = 1; pos <= table.recordCount(); ++pos) {
        table.setRecNo(pos);
        f();
    }
}

} // namespace

bool hasPendingRow(const memdata::MemData& table)
{
    if (!table.isActive())
        return false;
    if (table.state() == memdata::DataSetState::Insert || table.state() == memdata::DataSetState::Edit)
        return true;
    // Outside insert and edit the current row's mark decides, and an empty table has no mark.
    const QString mark = table.isEmpty() ? QString() : markOf(table);
    return mark == QLatin1String("I") || mark == QLatin1String("U");
}

QVariant decimalOrNull(const QVariant& value)
{
    if (isBlank(value))
        return QVariant();
    // Non-text values are taken as doubles; text goes through parseNumber, and text it cannot read
    // becomes null.
    if (value.metaType().id() != QMetaType::QString)
        return value.toDouble();
    const std::optional<double> number = parseNumber(value.toString());
    return number ? QVariant(*number) : QVariant();
}

WineSaver::WineSaver(TDM_Objet& dm, StepHook hook) : m_dm(dm), m_hook(std::move(hook))
{
}

bool WineSaver::drawKeys(const Parts& parts, int wineKey)
{
    const auto draw = [this](memdata::MemData& table, const QString& keyField, const QString& counter,
                             const QString& wineField, int wine) {
        QList<QPair<QString, QVariant>> values{{wineField, wine}};
        // A row that already has a key keeps it, so a second save reuses it; only a null key draws
        // from the counter.
        if (table.isNull(keyField)) {
            const Result<int> key = m_dm.NextCounterValue(counter);
            // A failed counter fails the whole save before any statement is built, though rows
            // posted earlier keep their new keys.
            if (!key)
                return false;
            values.append({keyField, key.value()});
        }
        setQuietly(table, values);
        return true;
    };
    bool ok = true;
    if (parts.purchase)
        ok = draw(*parts.purchase, QStringLiteral("ENT_IDX"), QStringLiteral("ENTREES"), QStringLiteral("ENT_CODE_VIN"),
                  wineKey);
    if (ok && parts.varieties)
        forEachRow(*parts.varieties, [&] {
            // Once one draw fails, `ok && ...` skips the draws for the remaining rows.
            ok = ok && draw(*parts.varieties, QStringLiteral("VCE_IDX"), QStringLiteral("VINS_CEPAGES"),
                            QStringLiteral("VCE_CODE_VIN"), wineKey);
        });
    if (ok && parts.medals)
        forEachRow(*parts.medals, [&] {
            ok = ok && draw(*parts.medals, QStringLiteral("VME_IDX"), QStringLiteral("VINS_MEDAILLES"),
                            QStringLiteral("VME_CODE_VIN"), wineKey);
        });
    if (ok && parts.scores)
        forEachRow(*parts.scores, [&] {
            // Only changed scores that have a note get a key; cleared ones need none.
            if (markOf(*parts.scores) == QLatin1String("U") &&
                !isBlank(parts.scores->value(QStringLiteral("VNOT_NOTE"))))
                ok = ok && draw(*parts.scores, QStringLiteral("VNOT_IDX"), QStringLiteral("VINS_NOTES"),
                                QStringLiteral("VIN_IDX"), wineKey);
        });
    return ok;
}

bool WineSaver::buildStatements(const Parts& parts, int wineKey, std::vector<SqlStatement>& out)
{
    for (auto [table, name, key] : {std::tuple{parts.wine, QStringLiteral("VINS"), QStringLiteral("VIN_IDX")},
                                    std::tuple{parts.purchase, QStringLiteral("ENTREES"), QStringLiteral("ENT_IDX")}}) {
        if (!table)
            continue;
        const auto statement = m_dm.rowStatement(name, *table, key);
        if (!statement) {
            reportDataError({DataErrorReport::Severity::Error, QString(), statement.error()});
            return false;
        }
        // A result that holds no statement adds nothing.
        if (statement.value())
            out.push_back(*statement.value());
    }
    if (parts.varieties) {
        memdata::MemData& v = *parts.varieties;
        // Deleting every variety of the wine before inserting the current rows makes rows removed
        // on the sheet vanish too.
        out.push_back({QStringLiteral("DELETE FROM VINS_CEPAGES WHERE VCE_CODE_VIN = ?"), {wineKey}});
        forEachRow(v, [&] {
            out.push_back({QStringLiteral("INSERT INTO VINS_CEPAGES (VCE_IDX, VCE_CODE_VIN, VCE_CODE_CEPAGE, "
                                          "VCE_POURCENTAGE) VALUES (?, ?, ?, ?)"),
                           {v.value(QStringLiteral("VCE_IDX")), wineKey, v.value(QStringLiteral("VCE_CODE_CEPAGE")),
                            decimalOrNull(v.value(QStringLiteral("VCE_POURCENTAGE")))}});
        });
    }
    if (parts.medals) {
        memdata::MemData& m = *parts.medals;
        out.push_back({QStringLiteral("DELETE FROM VINS_MEDAILLES WHERE VME_CODE_VIN = ?"), {wineKey}});
        forEachRow(m, [&] {
            out.push_back(
                {QStringLiteral("INSERT INTO VINS_MEDAILLES (VME_IDX, VME_CODE_VIN, VME_CODE_MEDAILLE, "
                                "VME_ANNEE_MEDAILLE, VME_CODE_LIEU_MEDAILLE) VALUES (?, ?, ?, ?, ?)"),
                 {m.value(QStringLiteral("VME_IDX")), wineKey, m.value(QStringLiteral("VME_CODE_MEDAILLE")),
                  m.value(QStringLiteral("VME_ANNEE_MEDAILLE")), m.value(QStringLiteral("VME_CODE_LIEU_MEDAILLE"))}});
        });
    }
    if (parts.scores) {
        memdata::MemData& s = *parts.scores;
        forEachRow(s, [&] {
            if (markOf(s) != QLatin1String("U"))
                return;
            const QVariant key = s.value(QStringLiteral("VNOT_IDX"));
            const QVariant note = s.value(QStringLiteral("VNOT_NOTE"));
            // A blank note deletes the stored score by its key; with no key nothing is stored, so
            // no statement is added.
            if (isBlank(note)) {
                if (!key.isNull())
                    out.push_back({QStringLiteral("DELETE FROM VINS_NOTES WHERE VNOT_IDX = ?"), {key}});
            } else {
                // A score whose row was deleted earlier is inserted again under its new key.
                out.push_back({QStringLiteral("UPDATE OR INSERT INTO VINS_NOTES (VNOT_IDX, VNOT_CODE_VIN, "
                                              "VNOT_CODE_NOTE, VNOT_NOTE) VALUES (?, ?, ?, ?) MATCHING (VNOT_IDX)"),
                               {key, wineKey, s.value(QStringLiteral("NOT_IDX")), note.toString().trimmed()}});
            }
        });
    }
    return true;
}

bool WineSaver::run(const std::vector<SqlStatement>& statements, int stockWine)
{
    QString failed;
    const auto runAll = [&](TransactionGuard& guard) {
        int step = 0;
        for (const SqlStatement& statement : statements) {
            // Statements run in order, the first failure stops the rest, and its text is kept for
            // the error report.
            if (!guard.exec(statement.text, statement.values)) {
                failed = statement.text;
                return guard.failure();
            }
            // The hook receives 1 after the first statement, 2 after the second, and so on.
            if (m_hook)
                m_hook(++step);
        }
        return Status::success();
    };
    if (stockWine > 0) {
        // A purchase goes in with the stock it makes, as every stock change does.
        const StockChange change = writeStockChange(m_dm, stockWine, runAll);
        if (change.outcome == StockChange::ChangeFailed)
            reportDataError({DataErrorReport::Severity::Error, failed, change.error});
        else if (!change.ok())
            ShowLangMessage(change.refused() ? ui::mb::IconWarning : ui::mb::IconError, change.messageKey(),
                            change.messageValues());
        return change.ok();
    }
    TransactionGuard guard(m_dm);
    const Status ran = runAll(guard);
    // Commit only when every statement ran; a failed commit is reported with an empty statement
    // text.
    const Status status = ran ? guard.commit() : ran;
    if (!status)
        reportDataError({DataErrorReport::Severity::Error, failed, status.error()});
    return status.ok();
}

void WineSaver::markSaved(const Parts& parts)
{
    // The wine's mark is set directly, in whatever state its table is in, while the children are
    // posted quietly.
    if (parts.wine)
        parts.wine->setValue(kMark, QStringLiteral("N"));
    if (parts.purchase)
        setQuietly(*parts.purchase, {{kMark, QStringLiteral("N")}});
    if (parts.scores) {
        memdata::MemData& s = *parts.scores;
        forEachRow(s, [&] {
            if (markOf(s) != QLatin1String("U"))
                return;
            // A cleared score has no row any more: typed again, it is inserted anew.
            const bool cleared = isBlank(s.value(QStringLiteral("VNOT_NOTE")));
            setQuietly(s, {{kMark, QStringLiteral("N")},
                           {QStringLiteral("VNOT_IDX"), cleared ? QVariant() : s.value(QStringLiteral("VNOT_IDX"))}});
        });
    }
}

bool WineSaver::save(const Parts& parts)
{
    // The key is the wine row's VIN_IDX, or `wineKey` when no wine table is given.
    const int wineKey = parts.wine ? parts.wine->value(QStringLiteral("VIN_IDX")).toInt() : parts.wineKey;
    std::vector<SqlStatement> statements;
    // The stock is recalculated only when a purchase is part of the save.
    if (!drawKeys(parts, wineKey) || !buildStatements(parts, wineKey, statements) ||
        !run(statements, parts.purchase ? wineKey : 0))
        return false;
    // Marks change only after a successful run, so a failed save can be retried with the rows
    // still marked.
    markSaved(parts);
    return true;
}

} // namespace cave::winesheet
