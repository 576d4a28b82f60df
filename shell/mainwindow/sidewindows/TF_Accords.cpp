/*
 * Dish-pairing window showing V_ACCORDS rows, ordered by dish name, through a grid over a MemData.
 * The table loads on the first show and reloads when the appellation code changes after that. Both
 * buttons and a double-click forward to callbacks supplied by the owner. Closing drops the table
 * and clears m_loaded, so the next show loads again.
 */
#include "TF_Accords.h"

#include "DataGrid.h"
#include "Language.h"
#include "MainWindowState.h"
#include "MemDataModel.h"
#include "MessageBox.h"
#include "SideTable.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace cave::shell {

namespace {
const QString kSection = QStringLiteral("F_Accords");
}

TF_Accords::TF_Accords(QWidget* owner, Commands commands)
    : SideWindow(QStringLiteral("F_Accords"), win::CaveMessage::AccordClose, owner), m_commands(std::move(commands)),
      DBGrid(new ui::DataGrid), BtnFindWineForSelected(new QPushButton), BtnRAZFilterAccord(new QPushButton),
      m_close(new QPushButton)
{
    BtnFindWineForSelected->setObjectName(QStringLiteral("BtnFindWineForSelected"));
    BtnRAZFilterAccord->setObjectName(QStringLiteral("BtnRAZFilterAccord"));
    m_close->setObjectName(QStringLiteral("cxButton1"));
    DBGrid->setObjectName(QStringLiteral("DBGrid"));
    DBGrid->setColumns({ui::makeColumn(QStringLiteral("PLAT_NOM"), QStringLiteral("Plat"), 220)});
    DBGrid->setModel(new memdata::MemDataModel(&MD_Accords, this), QStringLiteral("PLAT_IDX"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BtnFindWineForSelected, 1);
    buttons->addWidget(BtnRAZFilterAccord);
    buttons->addWidget(m_close);
    body()->addWidget(DBGrid, 1);
    body()->addLayout(buttons);
    connect(BtnFindWineForSelected, &QPushButton::clicked, this, &TF_Accords::BtnFindWineForSelectedClick);
    connect(BtnRAZFilterAccord, &QPushButton::clicked, this, &TF_Accords::BtnRAZFilterAccordClick);
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    connect(DBGrid, &ui::DataGrid::doubleClicked, this, [this] { BtnFindWineForSelectedClick(); });
    localise();
}

TF_Accords::~TF_Accords() = default;

void TF_Accords::localise()
{
    SideWindow::localise();
    setWindowTitle(GetLangText(QStringLiteral("FormTitle"), kSection));
    BtnFindWineForSelected->setText(GetLangText(QStringLiteral("FindAlcoholInCellar"), kSection));
    BtnRAZFilterAccord->setText(GetLangText(QStringLiteral("ClearFilter")));
    BtnRAZFilterAccord->setToolTip(GetLangText(QStringLiteral("ClearFilter")));
    m_close->setText(GetLangText(QStringLiteral("Close")));
    DBGrid->setColumnCaption(QStringLiteral("PLAT_NOM"), GetLangText(QStringLiteral("PLAT_NOM"), kSection));
}

void TF_Accords::setAppellationCode(const QString& code)
{
    m_appellationCode = code;
    // Before the first load this only stores the code. Afterwards it reloads only when the code
    // differs from the one last loaded.
    if (m_loaded && code != m_loadedCode)
        LoadPairings();
}

void TF_Accords::showEvent(QShowEvent* event)
{
    SideWindow::showEvent(event);
    // closeTables() resets m_loaded, so showing the window again after a close reloads it.
    if (!m_loaded)
        LoadPairings();
}

void TF_Accords::LoadPairings()
{
    bool isNumber = false;
    const int code = m_appellationCode.toInt(&isNumber);
    // An empty or non-numeric code gives an empty condition, which loads every pairing. "12" gives
    // "ACC_CODE_APP = 12", rebuilt from the parsed int rather than the raw text.
    const QString where = isNumber ? QStringLiteral("ACC_CODE_APP = ") + QString::number(code) : QString();
    // The grid's updates are bracketed with beginUpdate/endUpdate only when gridRefreshLock()
    // returns true.
    const bool locked = gridRefreshLock();
    if (locked)
        DBGrid->beginUpdate();
    const Status loaded = loadSideTable(MD_Accords, QStringLiteral("V_ACCORDS"), QStringLiteral("PLAT_NOM"), where);
    if (locked)
        DBGrid->endUpdate();
    DBGrid->first();
    // Marked loaded and the code recorded even when the load failed. A later show, or the same
    // code set again, therefore does not retry.
    m_loaded = true;
    m_loadedCode = m_appellationCode;
    if (!loaded)
        ui::plainMessageBox(loaded.error(), QStringLiteral("Error"), ui::mb::IconError | ui::mb::TopMost, this);
}

void TF_Accords::BtnFindWineForSelectedClick()
{
    const QVariant dish = DBGrid->focusedValue(QStringLiteral("PLAT_IDX"));
    // Nothing happens when no row is focused (null value) or when no findWines callback was given.
    if (!dish.isNull() && m_commands.findWines)
        m_commands.findWines(dish.toInt());
}

void TF_Accords::BtnRAZFilterAccordClick()
{
    if (m_commands.clearFilter)
        m_commands.clearFilter();
}

void TF_Accords::closeTables()
{
    // Clearing m_loaded here is what makes the next showEvent reload the table.
    MD_Accords.close();
    m_loaded = false;
}

} // namespace cave::shell
