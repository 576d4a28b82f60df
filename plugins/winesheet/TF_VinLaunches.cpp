// What the sheet opens: the stock plug-ins, the pickers and list editors,
// the reports, the label picture, the attached document and the help.
#include "TF_Vin.h"

#include "ComplementTab.h"
#include "DM_Objet.h"
#include "DM_Winesheet.h"
#include "FileDialog.h"
#include "GeneralTab.h"
#include "Globals.h"
#include "HostUtils.h"
#include "PluginLaunch.h"
#include "Settings.h"
#include "ShellOpen.h"
#include "TextBindings.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QTabWidget>

namespace cave::winesheet {

using plugin::RunFormDll;

int TF_Vin::currentKeyOf(const char* table, const char* field) const
{
    // Any table name other than ENTREES reads the exits. The result is 0 when the table is not
    // loaded or is empty.
    const MemData& t = QLatin1String(table) == QLatin1String("ENTREES") ? m_data.MD_F_Entrees : m_data.MD_F_Sorties;
    return t.isActive() && !t.isEmpty() ? t.value(QLatin1String(field)).toInt() : 0;
}

namespace {

QSet<int> keysOf(const MemData& table, const QString& field)
{
    QSet<int> keys;
    // Column -1 (table closed or field missing) skips the loop and gives an empty set.
    const int column = table.isActive() ? table.fieldIndex(field) : -1;
    for (int row = 0; column >= 0 && row < table.recordCount(); ++row)
        keys.insert(table.rowValue(row, column).toInt());
    return keys;
}

// Makes the row changed (`key`), or else the one row not among `before`, the
// current one: the grid highlights it and the commands act on it.
void highlightRow(MemData& table, const QString& field, int key, const QSet<int>& before)
{
    // With no key given, the largest key absent from `before` is taken. For example, before {4, 7}
    // and now {4, 7, 9, 12} gives 12. No new row leaves the key at 0 and nothing is located.
    if (key <= 0) {
        for (int k : keysOf(table, field))
            if (!before.contains(k))
                key = std::max(key, k);
    }
    if (key > 0)
        table.locate({field}, {key});
}

} // namespace

void TF_Vin::A_Consommer(int exitKey)
{
    // Consuming needs bottles in stock, unless an existing exit is being opened by its key.
    if (m_data.MD_F_Vin.value(QStringLiteral("VIN_QTE")).toInt() <= 0 && exitKey <= 0)
        return;
    m_tabs->setCurrentIndex(0);
    QStringList lines;
    // The wine key is passed only for a stored wine.
    if (m_data.wineKey() > 0)
        lines << QStringLiteral("_CLE=") + QString::number(m_data.wineKey());
    if (exitKey > 0)
        lines << QStringLiteral("_CLESORTIE=") + QString::number(exitKey);
    const QString field = QStringLiteral("SOR_IDX");
    // Taken before the plug-in runs, so that a newly written exit can be told apart afterwards.
    const QSet<int> before = keysOf(m_data.MD_F_Sorties, field);
    const QString answer = RunFormDll(this, QStringLiteral("stockout.dll"), false, lines);
    // The mode goes back to edit whatever the plug-in answers.
    m_state.openMode = 0;
    // Only the answer "1" leads to a recalculation, a reload of the exits and a highlighted row.
    if (answer == QLatin1String("1")) {
        recalculateStock();
        m_data.LoadExits(m_state.wineKey);
        highlightRow(m_data.MD_F_Sorties, field, exitKey, before);
    }
    onWineState();
}

void TF_Vin::A_Nouveau_Achat(int purchaseKey)
{
    // Tab 1 is shown. _CLE is sent even when the wine has no stored key.
    m_tabs->setCurrentWidget(m_tabs->widget(1));
    QStringList lines{QStringLiteral("_CLE=") + QString::number(m_data.wineKey())};
    if (purchaseKey > 0)
        lines << QStringLiteral("_CLEENTREE=") + QString::number(purchaseKey);
    const QString field = QStringLiteral("ENT_IDX");
    const QSet<int> before = keysOf(m_data.MD_F_Entrees, field);
    if (RunFormDll(this, QStringLiteral("stockin.dll"), false, lines) == QLatin1String("1")) {
        recalculateStock();
        m_data.LoadPurchases(m_state.wineKey);
        highlightRow(m_data.MD_F_Entrees, field, purchaseKey, before);
        // Unlike A_Consommer, the mode changes only when the plug-in answers "1".
        m_state.openMode = 0;
    }
    onWineState();
}

void TF_Vin::A_Gerer_Stock()
{
    const MemData& wine = m_data.MD_F_Vin;
    QString name = wine.asString(QStringLiteral("VIN_DOMAINE_CHATEAU"));
    // Parts that are empty or "0" are skipped. For example, winery "Domaine", cuvée "Réserve" and
    // vintage 2015 give "Domaine - Réserve - 2015", and an empty cuvée gives "Domaine - 2015".
    for (const char* part : {"VIN_CUVEE", "VIN_MILLESIME"}) {
        const QString text = wine.asString(QLatin1String(part)).trimmed();
        if (!text.isEmpty() && text != QLatin1String("0"))
            name += QStringLiteral(" - ") + text;
    }
    plugin::OpenStockDll(m_state.owner, m_data.wineKey(), name, false);
    // The wine is reloaded after the stock window, whatever was done there.
    LoadWineData();
}

void TF_Vin::A_Select_Prod()
{
    if (!m_data.wineEditing())
        return;
    MemData& wine = m_data.MD_F_Vin;
    const int key =
        plugin::OpenProducerDll(m_state.owner, wine.value(QStringLiteral("VIN_CODE_PRODUCTEUR")).toInt(), true);
    // Editing is checked again because it can end while the picker is open. A key of 0 or less
    // means nothing was picked.
    if (key <= 0 || !m_data.wineEditing())
        return;
    wine.setValue(QStringLiteral("VIN_CODE_PRODUCTEUR"), key);
    const Result<QVariant> name =
        m_data.dm().scalarValue(QStringLiteral("SELECT PRO_NOM FROM PRODUCTEURS WHERE PRO_IDX = ?"), {key});
    // The producer's name is shown from the database; a failed query leaves it null.
    wine.setValue(QStringLiteral("PRO_NOM"), name ? name.value() : QVariant());
}

void TF_Vin::A_Producteurs()
{
    plugin::OpenProducerDll(m_state.owner,
                            qMax(0, int(m_data.MD_F_Vin.value(QStringLiteral("VIN_CODE_PRODUCTEUR")).toInt())), false);
}

void TF_Vin::A_Fournisseurs()
{
    plugin::OpenRosterbookDll(m_state.owner, 0, false);
}

void TF_Vin::selectSupplier()
{
    // A key of 0 or less means nothing was picked. The supplier list is reloaded so that a
    // supplier just added is found.
    const int key = plugin::OpenRosterbookDll(m_state.owner, 0, true);
    if (key <= 0)
        return;
    m_data.LoadSuppliers();
    MemData& purchase = m_data.MD_F_Entrees;
    // The supplier goes onto the current purchase only when that purchase can be put into edit.
    if (!purchase.isActive() || !purchase.edit())
        return;
    purchase.setValue(QStringLiteral("ENT_CODE_FOURNISSEUR"), key);
    if (m_data.MD_F_Fournisseurs.locate({QStringLiteral("ADR_IDX")}, {key}))
        purchase.setValue(QStringLiteral("ADR_NOM_COMPLET"),
                          m_data.MD_F_Fournisseurs.value(QStringLiteral("ADR_NOM_COMPLET")));
}

void TF_Vin::pickOrigin()
{
    MemData& wine = m_data.MD_F_Vin;
    QStringList lines;
    const struct {
        const char* prefix;
        const char* field;
    } parts[] = {{"p", "VIN_CODE_PAYS"}, {"r", "VIN_CODE_REGION"}, {"a", "VIN_CODE_APPELLATION"}};
    for (const auto& part : parts) {
        // Only non-null codes are sent, one per line, e.g. "p=3" and "r=12", so the picker opens
        // on the current origin.
        if (!wine.isNull(QLatin1String(part.field)))
            lines << QLatin1String(part.prefix) + QLatin1Char('=') +
                         QString::number(wine.value(QLatin1String(part.field)).toInt());
    }
    const QString answer = RunFormDll(this, QStringLiteral("origins.dll"), false, lines);
    if (!m_data.wineEditing())
        return;
    // The answer is read as pairs such as "p=3;r=12;a=40". Unknown names and values that are not
    // numbers are skipped, and nothing is applied once editing has ended.
    for (const QString& pair : answer.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString name = pair.section(QLatin1Char('='), 0, 0).trimmed();
        const QString value = pair.section(QLatin1Char('='), 1).trimmed();
        bool ok = false;
        const int key = value.toInt(&ok);
        for (const auto& part : parts) {
            if (ok && name == QLatin1String(part.prefix))
                wine.setValue(QLatin1String(part.field), key);
        }
    }
    // The region and appellation lists are reloaded from the codes now held, so they match the
    // origin picked.
    m_data.LoadRegions(wine.value(QStringLiteral("VIN_CODE_PAYS")).toInt());
    m_data.LoadRegionAppellations(wine.value(QStringLiteral("VIN_CODE_REGION")).toInt());
}

void TF_Vin::openList(const QString& library)
{
    RunFormDll(m_state.owner, library);
}

void TF_Vin::printReport(const QString& library, bool withWhere, const QString& freeText)
{
    const int key = m_data.wineKey();
    // A report filtered on the wine needs a stored key. Without one, nothing is printed.
    if (withWhere && key <= 0)
        return;
    plugin::OpenReportDll(library, withWhere ? QStringLiteral("VIN_IDX = ") + QString::number(key) : QString(),
                          QString(), freeText);
}

void TF_Vin::chooseLabelPicture()
{
    const QString current = m_data.MD_F_Vin.value(QStringLiteral("VIN_ETIQUETTE")).toString().trimmed();
    // The dialog starts in the current picture's folder, or in the configured labels folder when
    // there is no picture.
    const QString folder = current.isEmpty() ? settings::GetLabelsPicturePath() : QFileInfo(current).absolutePath();
    QString file = current;
    // Each filter entry is a description followed by "|" and its patterns. A cancelled dialog, or
    // a path that is not an existing file, changes nothing.
    if (!FileDialog(this, QStringLiteral("*.jpg"),
                    QStringLiteral("Tous (*.jpg;*.jpeg;*.bmp;*.png)|*.jpg;*.jpeg;*.bmp;*.png|"
                                   "Fichier image JPEG (*.jpg)|*.jpg|Fichier image JPEG (*.jpeg)|*.jpeg|"
                                   "Bitmaps (*.bmp)|*.bmp|PNG (*.png)|*.png"),
                    true, file, QString(), folder) ||
        !QFileInfo(file).isFile())
        return;
    // Editing starts only after a file was chosen, so cancelling never puts the wine into edit.
    if (!m_data.wineEditing() && !startEditing())
        return;
    m_data.MD_F_Vin.setValue(QStringLiteral("VIN_ETIQUETTE"), file);
    showLabelPicture();
}

void TF_Vin::chooseDocument()
{
    QString file = m_data.MD_F_Vin.value(QStringLiteral("VIN_DOCUMENT")).toString().trimmed();
    if (!FileDialog(
            this, QString(),
            QStringLiteral("PDF (*.pdf)|*.pdf|Word (*.doc;*.docx)|*.doc;*.docx|Text (*.txt)|*.txt|"
                           "Wordpad (*.rtf)|*.rtf|Spreadsheet (*.xls;*.xlsx;*.ods)|*.xls;*.xlsx;*.ods|All (*.*)|*.*"),
            true, file, QString(), globals().imagesFolder + QStringLiteral("etiquettes/")) ||
        !QFileInfo(file).isFile())
        return;
    if (!m_data.wineEditing() && !startEditing())
        return;
    // Stored as an absolute path, so viewDocument finds the file wherever the sheet runs from.
    m_data.MD_F_Vin.setValue(QStringLiteral("VIN_DOCUMENT"), QFileInfo(file).absoluteFilePath());
}

void TF_Vin::viewDocument()
{
    // Only an existing local file, through the desktop: never a command.
    const QString file = m_data.MD_F_Vin.value(QStringLiteral("VIN_DOCUMENT")).toString().trimmed();
    if (QFileInfo(file).isFile())
        win::openLocalFile(QFileInfo(file).absoluteFilePath());
}

void TF_Vin::editCustomCaptions()
{
    RunFormDll(this, QStringLiteral("options.dll"));
    // The captions are reloaded after the options window, so a change made there shows at once.
    loadCustomCaptions();
}

void TF_Vin::A_Help()
{
    ShowHelpFile();
}

} // namespace cave::winesheet
