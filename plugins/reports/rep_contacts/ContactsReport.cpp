// The address list of suppliers and contacts.
#include "DllCommon.h"
#include "ImprimeEtat.h"
#include "Language.h"

#include <QRegularExpression>

using namespace cave::reports;

namespace {

void printContacts(TDM_Report& dm)
{
    dm.loadQuery(QStringLiteral("Cave"), QStringLiteral("SELECT * FROM V_ADRESSES\nORDER BY ADR_NOM"));
    dm.DisconnectReportDatabase();
    // "LblPhone" and "HeaderInternet" show the common texts "Phone" and "Internet".
    dm.qlReportbase().handlers().add(QStringLiteral("ShortCaptionGetText"), [](cave::report::ReportEvent& e) {
        QString key = e.sender.name();
        key.remove(QRegularExpression(QStringLiteral("^(Lbl|Header)")));
        *e.text = cave::GetLangText(key, QStringLiteral("CommonMessages"));
    });
    dm.qlReportbase().loadTemplate(QStringLiteral(":/rep_contacts/rep_contacts.rtm"));
    dm.print();
}

} // namespace

// Every failure is caught by the frame, shown, and answers false.
CAVE_PLUGIN_ENTRY bool ImprimeEtat(QWidget* appWindow, const char* block)
{
    ReportPlugin plugin;
    plugin.library = QStringLiteral("rep_contacts");
    plugin.section = QStringLiteral("rep_contacts");
    plugin.order = DialogOrder::NoDialog;
    plugin.print = printContacts;
    return runReportPlugin(appWindow, block, plugin);
}
