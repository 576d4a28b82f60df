/*
 * Builds the dish-pairing list dialog: a command bar, a title, an alphabet and search bar, and a
 * grid over TDM_AccordsPlatVin::MD_L_Accords. The letter buttons and the search box each replace
 * m_filter and call reload, which reloads the list between the grid's beginUpdate and endUpdate.
 * FormCreate must run after construction: it sets the texts and columns, attaches the model and
 * restores the saved grid layout, and done saves that layout again on every close. Opening a dish
 * runs TF_MAJAccord modally and reloads afterwards, and a RefreshData event posted by that window
 * also reloads.
 */
#include "F_AccordsPlatVin.h"

#include "AlphabetBar.h"
#include "CaveMessages.h"
#include "CommandButtons.h"
#include "DM_AccordsPlatVin.h"
#include "DataError.h"
#include "DataErrorSink.h"
#include "DataGrid.h"
#include "DishSearch.h"
#include "F_MAJAccord.h"
#include "FileErrorBox.h"
#include "Globals.h"
#include "GridView.h"
#include "HostUtils.h"
#include "Language.h"
#include "MEM_FS_FicheModele.h"
#include "MemDataModel.h"
#include "PictureLoader.h"
#include "PluginLaunch.h"
#include "WindowPlacement.h"

#include <QAction>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace cave::dishpairing {

namespace {
const QString kSection = QStringLiteral("F_AccordsPlatVin");

QString text(const char* key)
{
    return GetLangText(QLatin1String(key), kSection);
}
} // namespace

TF_AccordsPlatVin::TF_AccordsPlatVin(TDM_AccordsPlatVin& data, QWidget* owner)
    : QDialog(owner), OwnerHandle(owner), m_data(data)
{
    // The section name is both the object name and the key under which keepWindowPlacement keeps
    // the window's placement.
    setObjectName(kSection);
    resize(900, 600);
    m_commandBar = new QWidget(this);
    auto* bar = new QHBoxLayout(m_commandBar);
    bar->setContentsMargins(4, 4, 4, 4);
    forms::addCommand(m_commandBar, forms::CommandStyle::Large, "A_Select", text("Select"), "select32x32.bmp",
                      [this] { A_SelectExecute(); });
    // Printing is not done here: a PrintAccord message is posted to the application window, and
    // nothing happens when there is none.
    forms::addCommand(m_commandBar, forms::CommandStyle::Large, "A_Print", text("PrintList"), "print32x32.bmp", [] {
        if (QWidget* main = plugin::applicationWindow())
            win::postCaveMessage(main, win::CaveMessage::PrintAccord);
    });
    forms::addEditCommand(
        m_commandBar, forms::CommandStyle::Large, forms::EditCommand::New, [this] { openDish(1); }, kSection);
    forms::addCommand(m_commandBar, forms::CommandStyle::Large, "A_Modifier", GetLangText(QStringLiteral("Edit")),
                      "open32x32.bmp", [this] { openDish(0); });
    forms::addCommand(m_commandBar, forms::CommandStyle::Large, "A_Help", GetLangText(QStringLiteral("Help")),
                      "aide32x32.bmp", [] { ShowHelpFile(); });
    bar->addStretch(1);
    forms::addEditCommand(m_commandBar, forms::CommandStyle::Large, forms::EditCommand::Close, [this] { reject(); });

    auto* title = new QLabel(text("UseGridAndThenClic_FindWine_Button"), this);
    title->setObjectName(QStringLiteral("TitleLabel"));
    m_letters = new forms::AlphabetBar(this);
    connect(m_letters, &forms::AlphabetBar::letterClicked, this, [this](const QString& letter) {
        // An empty letter clears the filter so every dish is listed; any other letter limits the
        // list through letterFilter on PLAT_NOM.
        m_filter = letter.isEmpty() ? forms::BoundFilter{} : forms::letterFilter(QStringLiteral("PLAT_NOM"), letter);
        reload();
    });
    connect(m_letters, &forms::AlphabetBar::searchEdited, this, &TF_AccordsPlatVin::searchEdited);
    m_grid = new ui::DataGrid(this);
    m_grid->view()->setObjectName(QStringLiteral("DBG_Accords"));
    m_grid->setGroupingAllowed(false);
    // The model wraps the list table, so reloading that table is what refreshes the grid.
    m_model = new memdata::MemDataModel(&m_data.MD_L_Accords, this);
    connect(m_grid, &ui::DataGrid::doubleClicked, this, [this](const QPoint& pos) {
        // Double-clicks that are not on a data row, such as on a header or on empty space, open
        // nothing.
        if (m_grid->isDataRowAt(pos))
            openDish(0);
    });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_commandBar);
    layout->addWidget(title);
    layout->addWidget(m_letters);
    layout->addWidget(m_grid, 1);
    ui::keepWindowPlacement(*this, kSection);
}

TF_AccordsPlatVin::~TF_AccordsPlatVin() = default;

QString TF_AccordsPlatVin::layoutPath() const
{
    return globals().dataFolder + QStringLiteral("gridaccord.ini");
}

void TF_AccordsPlatVin::FormCreate()
{
    setWindowTitle(text("FormTitle"));
    m_letters->setTexts(text("All"), text("BarItemFind"));
    m_grid->setColumns({ui::makeColumn(QStringLiteral("PLAT_IDX"), text("Number"), 50),
                        ui::makeColumn(QStringLiteral("PLC_NOM"), text("ReceipeCategory"), 180),
                        ui::makeColumn(QStringLiteral("PLAT_NOM"), text("Receipe"), 300),
                        ui::makeColumn(QStringLiteral("APP_NOM_APPELLATION"), text("Appellation"), 260)});
    m_grid->setModel(m_model);
    if (QFileInfo::exists(layoutPath()))
        (void)m_grid->restoreLayoutFromFile(layoutPath());
}

void TF_AccordsPlatVin::reload()
{
    m_grid->beginUpdate();
    // A DataError from the load is reported and not rethrown, so endUpdate still runs.
    try {
        m_data.loadList(m_filter);
    } catch (const DataError& e) {
        reportDataError({DataErrorReport::Severity::Error, QString(), QString::fromUtf8(e.what())});
    }
    m_grid->endUpdate();
}

void TF_AccordsPlatVin::searchEdited(const QString& typed)
{
    // Clearing the search box calls replayDownButton on the alphabet bar instead of keeping the
    // last text filter.
    if (typed.isEmpty()) {
        m_letters->replayDownButton();
        return;
    }
    // Text shorter than three characters after trimming changes nothing, so the previous filter
    // and list stay.
    if (const std::optional<forms::BoundFilter> filter = dishSearchFilter(typed)) {
        m_filter = *filter;
        reload();
    }
}

void TF_AccordsPlatVin::A_SelectExecute()
{
    // Nothing is sent without a focused data row; otherwise the dish key goes to the owner window
    // as the value of a Sys message.
    if (m_grid->recordCount() < 1 || !m_grid->focusedRow().isValid())
        return;
    const QVariant dish = m_grid->focusedValue(QStringLiteral("PLAT_IDX"));
    if (OwnerHandle && !dish.isNull())
        win::sendCaveMessage(OwnerHandle, win::CaveMessage::Sys, dish.toInt());
}

void TF_AccordsPlatVin::openDish(int mode)
{
    // In mode 1 the key stays -1. In mode 0 nothing opens unless a dish is focused.
    int key = -1;
    if (mode == 0) {
        const QVariant dish = m_grid->focusedValue(QStringLiteral("PLAT_IDX"));
        if (dish.isNull())
            return;
        key = dish.toInt();
    }
    TF_MAJAccord edit(m_data, mode, key, this);
    edit.exec();
    // An expanded focused row is collapsed before the list is reloaded.
    if (mode == 0 && m_grid->isFocusedRowExpanded())
        m_grid->collapseFocusedRow();
    // The list reloads after every edit window closes, whether or not anything was saved.
    reload();
}

void TF_AccordsPlatVin::customEvent(QEvent* event)
{
    // TF_MAJAccord::notifyList posts RefreshData; every other event goes to QDialog.
    if (event->type() == win::eventType(win::CaveMessage::RefreshData)) {
        reload();
        return;
    }
    QDialog::customEvent(event);
}

void TF_AccordsPlatVin::done(int result)
{
    // The layout is saved on every close, including Close through reject; a failed write is shown,
    // but the window still closes.
    if (const ui::OpResult saved = m_grid->saveLayoutToFile(layoutPath()); !saved)
        ui::showFileNotWritten(layoutPath(), saved.error());
    QDialog::done(result);
}

} // namespace cave::dishpairing
