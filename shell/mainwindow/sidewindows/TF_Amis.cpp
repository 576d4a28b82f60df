/*
 * Friends window listing the AMIS table ordered by name, with the key column hidden. The table is
 * loaded once, in the constructor. On the first show the first friend is focused and passed to the
 * filter callback. Only after that are focus changes connected, so moving through the list filters
 * the main grid again. Closing releases the table.
 */
#include "TF_Amis.h"

#include "DataGrid.h"
#include "Globals.h"
#include "Language.h"
#include "MemDataModel.h"
#include "MessageBox.h"
#include "SideTable.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace cave::shell {

TF_Amis::TF_Amis(QWidget* owner, std::function<void(int)> filterByFriend)
    : SideWindow(QStringLiteral("F_Amis"), win::CaveMessage::AmisClose, owner),
      m_filterByFriend(std::move(filterByFriend)), m_group(new QGroupBox), DBGrid(new ui::DataGrid),
      BtnClose(new QPushButton)
{
    DBGrid->setObjectName(QStringLiteral("DBGrid"));
    BtnClose->setObjectName(QStringLiteral("BtnClose"));
    ui::GridColumn key = ui::makeColumn(QStringLiteral("AMIS_IDX"), QStringLiteral("AMIS_IDX"), 40);
    key.visible = false;
    DBGrid->setColumns({ui::makeColumn(QStringLiteral("AMIS_PRENOMNOM"), QStringLiteral("NOM"), 220), key});
    // A failed load is reported in a message box, but the window is still built on whatever
    // MD_Amis holds.
    const Status loaded = loadSideTable(MD_Amis, QStringLiteral("AMIS"), QStringLiteral("AMIS_PRENOMNOM"));
    if (!loaded)
        ui::plainMessageBox(loaded.error(), QStringLiteral("Error"), ui::mb::IconError | ui::mb::TopMost, this);
    DBGrid->setModel(new memdata::MemDataModel(&MD_Amis, this), QStringLiteral("AMIS_IDX"));
    // The close icon is set only when the picture file exists in the images folder.
    const QString picture = globals().imagesFolder + QStringLiteral("15.bmp");
    if (QFileInfo(picture).isFile())
        BtnClose->setIcon(QIcon(picture));
    auto* groupLayout = new QVBoxLayout(m_group);
    groupLayout->addWidget(DBGrid);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BtnClose);
    body()->addWidget(m_group, 1);
    body()->addLayout(buttons);
    connect(BtnClose, &QPushButton::clicked, this, &QWidget::close);
    localise();
}

TF_Amis::~TF_Amis() = default;

void TF_Amis::localise()
{
    SideWindow::localise();
    // The window title stays empty. The localized "Friends" text goes on the group box and the
    // name column instead.
    setWindowTitle(QString());
    const QString friends = GetLangText(QStringLiteral("Friends"));
    m_group->setTitle(friends);
    DBGrid->setColumnCaption(QStringLiteral("AMIS_PRENOMNOM"), friends);
    BtnClose->setText(GetLangText(QStringLiteral("Close")));
    BtnClose->setToolTip(GetLangText(QStringLiteral("BtnClose.Hint"), QStringLiteral("F_Amis")));
}

void TF_Amis::showEvent(QShowEvent* event)
{
    SideWindow::showEvent(event);
    FormActivate();
}

void TF_Amis::FormActivate()
{
    // Runs once per window object, and later shows return here.
    if (m_activated)
        return;
    m_activated = true;
    // With an empty list no filter is applied and no focus is set, but the focus-change connection
    // is still made.
    if (DBGrid->recordCount() > 0) {
        DBGrid->first();
        FilterByFriend(DBGrid->focusedValue(QStringLiteral("AMIS_IDX")).toInt());
        // Focus is deferred to the event loop so that it is set after the show has finished.
        QTimer::singleShot(0, DBGrid, [grid = DBGrid] { grid->setFocus(); });
    }
    // Connected after first(), so the initial focus move does not trigger a second filter call on
    // top of the explicit one above.
    connect(DBGrid, &ui::DataGrid::focusedRowChanged, this, &TF_Amis::DBGridDBTableView1FocusedRecordChanged);
}

void TF_Amis::DBGridDBTableView1FocusedRecordChanged()
{
    // Skipped when the grid has no focused row, which shows as a null key.
    if (!m_activated || DBGrid->focusedKey().isNull())
        return;
    FilterByFriend(DBGrid->focusedValue(QStringLiteral("AMIS_IDX")).toInt());
}

void TF_Amis::FilterByFriend(int friendKey)
{
    if (m_filterByFriend)
        m_filterByFriend(friendKey);
}

void TF_Amis::closeTables()
{
    MD_Amis.close();
}

} // namespace cave::shell
