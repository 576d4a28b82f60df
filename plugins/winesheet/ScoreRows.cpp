/*
 * Builds the table that the scores grid edits: one row for each record of `scales`, filled with
 * that scale's own columns, the scale key, the wine key and, when `scores` holds a row for the
 * scale, that row's key, wine code and score. The target table is closed, given a fixed field
 * list, filled through `appendLoaded`, then opened on its first row. Fields that get no value stay
 * null, so a scale the wine has no score on shows an empty score and an unset mark.
 */
#include "ScoreRows.h"

#include "MemData.h"

namespace cave::winesheet {

namespace {

using memdata::FieldType;
using memdata::MemField;

// Column layout of the rows table; the three string sizes bound the text each field can hold, and
// `md_action_record` is the column the editors use as a mark field.
std::vector<MemField> scoreRowFields()
{
    return {
        {QStringLiteral("VIN_IDX"), FieldType::Integer},
        {QStringLiteral("VNOT_CODE_VIN"), FieldType::Integer},
        {QStringLiteral("VNOT_CODE_NOTE"), FieldType::Integer},
        {QStringLiteral("NOT_LIBELLE"), FieldType::String, 400},
        {QStringLiteral("NOT_TYPE_NOTE"), FieldType::Integer},
        {QStringLiteral("NOTE_CHEMIN_IMAGE"), FieldType::String, 4000},
        {QStringLiteral("NOT_CODE"), FieldType::String, 80},
        {QStringLiteral("NOT_MINI"), FieldType::Float},
        {QStringLiteral("NOT_MAXI"), FieldType::Float},
        {QStringLiteral("VNOT_NOTE"), FieldType::String, 80},
        {QStringLiteral("NOT_IDX"), FieldType::Integer},
        {QStringLiteral("VNOT_IDX"), FieldType::Integer},
        {QStringLiteral("md_action_record"), FieldType::String, memdata::kDefaultStringSize},
    };
}

} // namespace

void buildScoreRows(memdata::MemData& scales, memdata::MemData& scores, int wineKey, memdata::MemData& rows)
{
    // The caller's tag is kept and put back once the table is reopened; during the whole refill
    // the tag reads 1.
    const int tag = rows.tag();
    rows.setTag(1);
    rows.close();
    rows.setFields(scoreRowFields());
    // Scale records are counted from 1 and `setRecNo` makes each one current so `value` reads it;
    // with no scales the table is still reopened, empty.
    for (int pos = 1; pos <= scales.recordCount(); ++pos) {
        scales.setRecNo(pos);
        const QVariant scale = scales.value(QStringLiteral("NOT_IDX"));
        // Sized to the target's field count so every slot exists; those not written below stay
        // null.
        std::vector<QVariant> values(rows.fieldCount());
        for (const char* name :
             {"NOT_LIBELLE", "NOT_TYPE_NOTE", "NOTE_CHEMIN_IMAGE", "NOT_CODE", "NOT_MINI", "NOT_MAXI", "NOT_IDX"})
            values[rows.fieldIndex(QLatin1String(name))] = scales.value(QLatin1String(name));
        values[rows.fieldIndex(QStringLiteral("VNOT_CODE_NOTE"))] = scale;
        values[rows.fieldIndex(QStringLiteral("VIN_IDX"))] = wineKey;
        // The first score row whose `VNOT_CODE_NOTE` equals this scale's key supplies the score;
        // without a match the score columns stay null.
        if (scores.locate({QStringLiteral("VNOT_CODE_NOTE")}, {scale})) {
            for (const char* name : {"VNOT_IDX", "VNOT_CODE_VIN", "VNOT_NOTE"})
                values[rows.fieldIndex(QLatin1String(name))] = scores.value(QLatin1String(name));
        }
        rows.appendLoaded(std::move(values));
    }
    rows.endLoad();
    rows.open();
    rows.first();
    rows.setTag(tag);
}

} // namespace cave::winesheet
