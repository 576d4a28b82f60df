/*
 * Builds and runs the exit form for one wine. The constructor lays out the fields, then load fills
 * the friends grid, the wine's description and the exit's fields from the store, falling back to a
 * new exit of one bottle dated today. BtnOKClick checks the date and quantity, writes the exit
 * with the friends' rows through the store and, for a new exit, starts taking a bottle out of its
 * cellar place before closing with accept.
 */
#include "TF_StockSortie.h"

#include "DateEdit.h"
#include "FormParts.h"
#include "FriendsGroup.h"
#include "LangMessageBox.h"
#include "Language.h"
#include "MessageBox.h"
#include "PlaceRemoval.h"
#include "Settings.h"
#include "StockRecalc.h"
#include "WineDescription.h"
#include "WineDescriptionBox.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace cave::stockout {

TF_StockSortie::TF_StockSortie(TDM_Objet& dm, const StockOutRequest& request)
    : StockForm(QStringLiteral("F_StockSortie")), m_dm(dm), m_request(request), m_store(dm)
{
    // The title is set before buildWidgets because arrange copies windowTitle into the form's
    // large title label.
    setWindowTitle(GetLangText(QStringLiteral("FormTitle"), QStringLiteral("F_StockSortie")));
    buildWidgets();
    load();
    m_date->setFocus(); // the first field, not Cancel, which was made first
}

void TF_StockSortie::buildWidgets()
{
    m_date = new ui::DateEdit(this);
    m_date->setObjectName(QStringLiteral("EdDateSortie"));
    m_quantity = stock::quantityEdit("Ed_SortieQte", this);
    // A caller that handles the place keeps the quantity as loaded.
    m_quantity->setEnabled(!m_request.callerHandlesPlace);
    m_comment = new QLineEdit(this);
    m_comment->setObjectName(QStringLiteral("Ed_Sort_commentaire"));
    m_friends = new FriendsGroup(this);
    m_description = new stock::WineDescriptionBox(this);

    auto* fields = new QFormLayout;
    fields->addRow(GetLangText(QStringLiteral("DrinkDate")), m_date);
    fields->addRow(GetLangText(QStringLiteral("DrinkQty")), m_quantity);
    fields->addRow(GetLangText(QStringLiteral("DrinkComment")), m_comment);
    auto* left = new QVBoxLayout;
    left->addLayout(fields);
    left->addWidget(m_friends, 1);
    arrange(left, m_description);
    resize(900, 520);
}

void TF_StockSortie::load()
{
    const auto friends = m_store.loadFriends();
    const auto rows = m_store.loadFriendRows(m_request.exitKey);
    const auto wine = stock::loadWineDescription(m_dm, m_request.wineKey);
    const auto exit = m_store.loadExit(m_request.exitKey, m_request.wineKey);
    // Each failed read is shown in its own box, but the form still opens with whatever was read.
    for (const QString& error : {friends.error(), rows.error(), wine.error(), exit.error()})
        if (!error.isEmpty())
            ShowLangMessage(ui::mb::IconError, error);
    m_friends->setFriends(friends.valueOr({}), rows.valueOr({}));
    m_description->setWine(wine.valueOr({}));
    m_wineName = wine.value().winery;
    m_stock = wine.value().stock;
    m_exit = exit.value();
    // No stored exit: a new one with key 0, one bottle, dated today.
    if (!exit)
        m_exit = ExitRecord{0, m_request.wineKey, QDate::currentDate(), 1, QString(), 0};
    m_date->setValue(m_exit.date);
    m_quantity->setText(QString::number(m_exit.quantity));
    m_comment->setText(m_exit.comment);
}

void TF_StockSortie::BtnOKClick()
{
    m_friends->postEditing();
    const std::optional<QDate> date = m_date->value();
    if (!date || *date > QDate::currentDate()) {
        ShowLangMessage(0, QStringLiteral("DrinkDateInvalid"));
        return;
    }
    const std::optional<int> quantity = stock::typedQuantity(m_quantity);
    if (!quantity)
        return;
    // An edited exit may take back what it took out.
    if (*quantity > m_stock + m_exit.storedQuantity) {
        // For example, with 5 in stock and an exit stored with 2 bottles, up to 7 passes and 8 is
        // refused.
        ShowLangMessage(0, QStringLiteral("QtyLessThanStock"), {}, objectName());
        return;
    }
    ExitRecord exit = m_exit;
    exit.date = m_date->value();
    exit.quantity = *quantity;
    exit.comment = m_comment->text();
    const StockChange written = m_store.save(exit, m_friends->rows(), m_friends->removedKeys(), m_friends->friends());
    // A failed write leaves the form open with m_saved false, so the plug-in answers "0" if the
    // user then cancels.
    if (!written.ok()) {
        stock::reportStockChange(written);
        return;
    }
    // Set before the place step, so the exit counts as written whatever happens with the place.
    m_saved = true;
    // Only a new exit takes a bottle out of its place.
    if (exit.isNew() && !m_request.callerHandlesPlace)
        stock::removeBottleFromPlace(m_dm, m_request.ownerWindow, m_request.wineKey, m_wineName,
                                     settings::GetAutoRemoveStock());
    accept();
}

} // namespace cave::stockout
