/*
 * Builds the read-only grids for the sheet's child tables and the tabs that hold them. childTable
 * puts a ColumnModel over a MemData, so only the chosen fields show, under translated captions,
 * and it keeps the view's selected row and the table's cursor in step both ways.
 * CommandTab::setCommands fills a tab with a bar of tool buttons, a context menu and a Delete
 * shortcut over its grid. PurchasesTab and ExitsTab create m_bar and table in their constructors,
 * so setCommands must come after construction. Each call adds another set of buttons.
 */
#include "TableTabs.h"

#include "DM_Winesheet.h"
#include "DisplayTexts.h"
#include "Language.h"
#include "MemDataModel.h"
#include "NumberFit.h"

#include <QAction>
#include <QDate>
#include <QHeaderView>
#include <QLabel>
#include <QShortcut>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace cave::winesheet {

namespace {

// Shows only the named columns, under the given captions, in their order.
class ColumnModel : public memdata::MemDataModel {
  public:
    // Field names are kept as raw char pointers, so they must outlive the model, as string
    // literals do.
    ColumnModel(memdata::MemData* table, QList<QPair<const char*, QString>> columns, QObject* parent)
        : MemDataModel(table, parent), m_columns(std::move(columns))
    {
    }
    // One view column per named field, whatever else the table holds.
    int columnCount(const QModelIndex& = QModelIndex()) const override { return int(m_columns.size()); }
    // Only the display, edit and alignment roles are answered. Other roles, unmapped columns and
    // an inactive table give an empty value, and the edit role gets the raw value.
    QVariant data(const QModelIndex& index, int role) const override
    {
        const int field = fieldOf(index.column());
        if (field < 0 || (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::TextAlignmentRole))
            return QVariant();
        const QVariant value = table()->rowValue(index.row(), field);
        if (role == Qt::DisplayRole && value.metaType().id() == QMetaType::QDate)
            return dateText(value.toDate());
        if (role == Qt::DisplayRole && value.metaType().id() == QMetaType::Double) {
            // Prices with their cents, up to the four decimals money keeps.
            const double number = value.toDouble();
            // Fields whose name contains PRIX, such as ENT_PRIX_ACHAT, pass 2 as the least number
            // of decimals and others pass 0, with 4 as the most. The number is written in the
            // default locale.
            return QLocale().toString(number, 'f', decimalsToShow(number, isMoney(field) ? 2 : 0, 4));
        }
        // Double, int and long long values align right. For anything else a null value leaves the
        // view's default alignment.
        if (role == Qt::TextAlignmentRole) {
            const bool number = value.metaType().id() == QMetaType::Double || value.metaType().id() == QMetaType::Int ||
                                value.metaType().id() == QMetaType::LongLong;
            return number ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
        }
        // Text is trimmed for display only. The edit role still gets the stored string.
        if (role == Qt::DisplayRole && value.metaType().id() == QMetaType::QString)
            return value.toString().trimmed();
        return value;
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        // Captions come from the pairs, and any other section or role falls back to the base
        // model.
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < m_columns.size())
            return m_columns[section].second;
        return MemDataModel::headerData(section, orientation, role);
    }

  private:
    // Whether a field is money is decided from its name alone.
    bool isMoney(int field) const { return table()->field(field).name.contains(QLatin1String("PRIX")); }
    // Maps a view column to the table's field by name. A null or inactive table, or a column past
    // the list, gives -1.
    int fieldOf(int column) const
    {
        return table() && table()->isActive() && column < m_columns.size()
                   ? table()->fieldIndex(QLatin1String(m_columns[column].first))
                   : -1;
    }

    QList<QPair<const char*, QString>> m_columns;
};

} // namespace

// The grid selects one whole row at a time, cannot be edited, hides row numbers and stretches its
// last column. The model is parented to the view.
QTableView* childTable(QWidget* parent, const char* name, memdata::MemData* table,
                       const QList<QPair<const char*, QString>>& columns)
{
    auto* view = new QTableView(parent);
    view->setObjectName(QLatin1String(name));
    view->setModel(new ColumnModel(table, columns, view));
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->verticalHeader()->hide();
    view->horizontalHeader()->setStretchLastSection(true);
    // Choosing a row moves the table's cursor, so actions act on it; a
    // reloaded table shows its current row chosen, so what is highlighted
    // is what the commands act on.
    QObject::connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, view,
                     [table](const QModelIndex& current) {
                         // View rows count from 0 and recNo from 1, so selecting row 0 sets recNo
                         // 1.
                         if (current.isValid() && table->isActive())
                             table->setRecNo(current.row() + 1);
                     });
    // Selects the cursor's row in the view: recNo 3 selects row 2. It skips an inactive table, a
    // recNo of 0, and a row that is already current, so a move that came from the view is not
    // pushed back into it.
    const auto showCurrent = [view, table] {
        if (table->isActive() && table->recNo() > 0 && view->currentIndex().row() != table->recNo() - 1)
            view->selectRow(table->recNo() - 1);
    };
    // After each reload the columns are fitted to the new contents and the cursor's row is
    // selected again, since a reset clears the view's selection.
    QObject::connect(view->model(), &QAbstractItemModel::modelReset, view, [view, showCurrent] {
        view->resizeColumnsToContents();
        showCurrent();
    });
    // A cursor move made directly on the table is shown in the grid too.
    QObject::connect(table, &memdata::MemData::currentRowChanged, view, showCurrent);
    return view;
}

void CommandTab::setCommands(const QList<QAction*>& commands, QAction* remove)
{
    for (QAction* command : commands) {
        auto* button = new QToolButton(this);
        // Each button is named Btn plus its action's name, as in BtnA_Nouveau_Achat, and follows
        // that action's text, icon and enabled state.
        button->setObjectName(QStringLiteral("Btn") + command->objectName());
        button->setDefaultAction(command);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setIconSize(QSize(24, 24));
        button->setAutoRaise(true);
        m_bar->addWidget(button);
    }
    // The stretch keeps the buttons packed at the left of the bar.
    m_bar->addStretch();
    // The same actions appear in the grid's right-click menu.
    table->setContextMenuPolicy(Qt::ActionsContextMenu);
    table->addActions(commands);
    // Delete works only while the grid has focus. It triggers remove only when remove is enabled,
    // because the shortcut fires whatever the action's state. remove is the connection's context,
    // so the connection ends with that action.
    auto* key = new QShortcut(QKeySequence::Delete, table, nullptr, nullptr, Qt::WidgetShortcut);
    connect(key, &QShortcut::activated, remove, [remove] {
        if (remove->isEnabled())
            remove->trigger();
    });
}

// The command bar goes above the purchases grid. m_bar is created empty here and filled by
// setCommands.
PurchasesTab::PurchasesTab(TDM_Winesheet& data, QWidget* parent) : CommandTab(parent)
{
    setObjectName(QStringLiteral("TS_Entrees"));
    auto* column = new QVBoxLayout(this);
    m_bar = new QHBoxLayout;
    column->addLayout(m_bar);
    table = childTable(this, "GridEntrees", &data.MD_F_Entrees,
                       {{"ENT_DATE", GetLangText(QStringLiteral("OrderDate"))},
                        {"ENT_QTE", GetLangText(QStringLiteral("OrderQty"))},
                        {"ENT_PRIX_ACHAT", GetLangText(QStringLiteral("OrderPrice"))},
                        {"ADR_NOM_COMPLET", GetLangText(QStringLiteral("Supplier"))},
                        {"ENT_COMMENTAIRE", GetLangText(QStringLiteral("Comment"))}});
    column->addWidget(table);
}

ExitsTab::ExitsTab(TDM_Winesheet& data, QWidget* parent) : CommandTab(parent)
{
    setObjectName(QStringLiteral("TS_Sorties"));
    auto* column = new QVBoxLayout(this);
    m_bar = new QHBoxLayout;
    column->addLayout(m_bar);
    table = childTable(this, "GridSorties", &data.MD_F_Sorties,
                       {{"SOR_DATE", GetLangText(QStringLiteral("DrinkDate"))},
                        {"SOR_QTE", GetLangText(QStringLiteral("DrinkQty"))},
                        {"SOR_COMMENTAIRE", GetLangText(QStringLiteral("DrinkComment"))}});
    // The exits grid gets two thirds of the spare height, and the friends grid, under its own
    // label, gets one third.
    column->addWidget(table, 2);
    column->addWidget(new QLabel(GetLangText(QStringLiteral("Friends")), this));
    friends = childTable(this, "GridAmis", &data.MD_Vins_Amis,
                         {{"AMIS_PRENOMNOM", GetLangText(QStringLiteral("FullName"))},
                          {"VAM_COMMENTAIRE", GetLangText(QStringLiteral("Comment"))}});
    column->addWidget(friends, 1);
}

// Pairings have no commands: a single grid of dish names.
PairingsTab::PairingsTab(TDM_Winesheet& data, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TS_Accord"));
    auto* column = new QVBoxLayout(this);
    column->addWidget(
        childTable(this, "GridAccords", &data.MD_Accords, {{"PLAT_NOM", GetLangText(QStringLiteral("GoodDish"))}}));
}

} // namespace cave::winesheet
