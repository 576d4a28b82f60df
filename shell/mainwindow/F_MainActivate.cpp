// The first activation of the main window and the first start of the program.
#include "F_Main.h"

#include "VariantText.h"

#include "CaveMessages.h"
#include "DM_Objet.h"
#include "DataGrid.h"
#include "DataModuleSession.h"
#include "DisplayModes.h"
#include "Globals.h"
#include "HostUtils.h"
#include "IntegrityWithWait.h"
#include "Language.h"
#include "LayoutsAndExports.h"
#include "MainRibbon.h"
#include "MaintenanceCommands.h"
#include "MemData.h"
#include "MessageBox.h"
#include "PluginLaunch.h"
#include "Ribbon.h"
#include "Settings.h"
#include "Termination.h"
#include "TransactionGuard.h"
#include "WineGridColumns.h"

#include <QAction>
#include <QDebug>
#include <QFileInfo>
#include <QSqlQuery>

namespace cave::shell {

namespace {

// The file name part of a stored path, written with either separator.
QString fileNamePart(const QString& path)
{
    // The cut is the later of the last '/' and the last '\\'. When neither is found, both give -1,
    // cut + 1 is 0 and the whole text comes back. For example "C:\\pics/a.jpg" cuts at '/' and
    // gives "a.jpg".
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(cut + 1);
}

} // namespace

void TF_Main::FormActivate()
{
    // The body runs at most once. It waits until creation has set created, and the activated flag
    // set just below stops later activations from running it again.
    if (!m_state.created || m_state.activated)
        return;
    m_state.activated = true;
    checkIntegrityWithWait(true, this);
    const bool firstStart = settings::GetFirstStart();
    // On a first start, the label paths stored in the database are pointed at the label-pictures
    // folder before the grid is loaded, so the grid reads the new paths.
    if (firstStart)
        RelinkLabelPictures();
    refreshOrReport();
    LoadCustomFieldCaptions();
    m_display->ApplyWineryStyle();
    m_display->ApplyColourMode();
    m_layouts->BuildRecentGridMenu();
    m_ribbon->setCurrentTab(MainRibbon::RibbonTabBottles);
    m_layouts->restoreSavedGrid();
    m_maintenance->enableCommands();
    finishFirstActivation();
}

void TF_Main::finishFirstActivation()
{
    // Outside French, the first-start flag is cleared here and the last-update mark set, with no
    // message posted. In French, FirstRun is posted instead and both stay as they are. The startup
    // statistics message is posted only when it is not a first start.
    if (settings::GetFirstStart()) {
        if (globals().languageCode.compare(QLatin1String("FR"), Qt::CaseInsensitive) != 0) {
            settings::SetFirstStart(false);
            // The same mark RunFirstStart sets: 30 added to today's date serial.
            settings::SetLastUpdate(settings::todayDateSerial() + 30);
        } else {
            win::postCaveMessage(this, win::CaveMessage::FirstRun);
        }
    } else if (settings::GetDisplayStatsAtStartup()) {
        win::postCaveMessage(this, win::CaveMessage::AfterActivate);
    }
}

void TF_Main::RelinkLabelPictures()
{
    const QString folder = globals().labelPicturesFolder;
    // The folder is joined to the file name with no separator added, so it must end with one:
    // "D:/labels/" + "a.jpg" gives "D:/labels/a.jpg".
    if (folder.isEmpty() || !DM_Objet)
        return;
    try {
        integrity::DataModuleSession session(*DM_Objet);
        memdata::MemData labels;
        DM_Objet->LoadTable(QStringLiteral("SELECT VIN_IDX, VIN_ETIQUETTE FROM VINS"), labels);
        const int key = labels.fieldIndex(QStringLiteral("VIN_IDX"));
        const int label = labels.fieldIndex(QStringLiteral("VIN_ETIQUETTE"));
        for (int row = 0; row < labels.recordCount(); ++row) {
            const QString stored = textOf(labels.rowValue(row, label));
            // Wines with no stored label are left as they are.
            if (stored.isEmpty())
                continue;
            const QString relinked = folder + fileNamePart(stored);
            // A row is rewritten only when a file of that name exists in the folder. Every other
            // row keeps its old path.
            if (QFileInfo(relinked).isFile())
                DM_Objet->ExecSql(QStringLiteral("UPDATE VINS SET VIN_ETIQUETTE = ? WHERE VIN_IDX = ?"),
                                  {relinked, labels.rowValue(row, key)});
        }
    } catch (const DataError& error) {
        // A data error ends the pass at the failing row and is only logged. The first activation
        // goes on.
        qWarning().noquote() << error.message();
    }
}

void TF_Main::RunFirstStart()
{
    // The flag is cleared before the welcome plug-in runs, so a failing or throwing plug-in does
    // not bring the first start back next time.
    settings::SetFirstStart(false);
    try {
        plugin::RunFormDll(this, QStringLiteral("welcome.dll"));
        // Ended by a termination signal: nothing new is opened.
        if (!terminationRequested()) {
            A_HelpExecute();
            m_display->ApplyLabelLayout();
        }
    } catch (const std::exception& error) {
        qWarning() << error.what();
    }
    // This is reached even when the plug-in threw, because the exception is caught above.
    settings::SetLastUpdate(settings::todayDateSerial() + 30);
}

void TF_Main::LoadCustomFieldCaptions()
{
    // With no data module, the custom field captions keep their current text.
    if (!DM_Objet)
        return;
    QStringList names;
    try {
        integrity::DataModuleSession session(*DM_Objet);
        TransactionGuard read(*DM_Objet, TransactionGuard::JoinOrOwn);
        QSqlQuery query = DM_Objet->query();
        // Only the first row of CHAMPS_PERSO is read. If the transaction is inactive, the query
        // fails or the table is empty, names stays empty and no caption changes.
        if (read.active() && query.exec(QStringLiteral("SELECT * FROM CHAMPS_PERSO")) && query.next()) {
            for (const char* field : {"cp_nom1", "cp_nom2", "cp_nom3", "cp_nom4"})
                names << textOf(query.value(QString::fromLatin1(field).toUpper()));
        }
        query.finish();
        // The read changes nothing, so the outcome of the commit is ignored.
        static_cast<void>(read.commit());
    } catch (const DataError& error) {
        qWarning().noquote() << error.message();
    }
    // Each name goes to the column one above its index: names[0] goes to VIN_PERSO1 and names[3]
    // to VIN_PERSO4.
    for (int i = 0; i < names.size(); ++i)
        DBGrid->setColumnCaption(QStringLiteral("VIN_PERSO%1").arg(i + 1), names[i]);
}

} // namespace cave::shell
