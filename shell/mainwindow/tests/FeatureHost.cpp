/*
 * Implements the test window: the constructor puts a DataGrid with the wine columns and detail
 * levels in the host's widget, creates the actions there and wraps the data module's cellar
 * dataset in a MemDataModel. ReloadGrid loads the cellar through the data module under the given
 * condition and hands the model back to the grid. The lock and refresh calls are only counted, and
 * the widget records cave messages and the lock depth during plug-in calls.
 */
#include "FeatureHost.h"

#include "DataGrid.h"
#include "MemDataModel.h"
#include "TestPluginProtocol.h"
#include "WineGridColumns.h"

#include <QVBoxLayout>

namespace cave::shell::test {

FeatureHost::FeatureHost()
{
    m_widget.setObjectName(QStringLiteral("FeatureHost"));
    m_grid = new ui::DataGrid(&m_widget);
    m_grid->setColumns(wine::columns());
    for (const ui::DetailLevel& level : wine::detailLevels())
        m_grid->addDetailLevel(level);
    (new QVBoxLayout(&m_widget))->addWidget(m_grid);
    m_actions.create(&m_widget);
    m_cellarModel = new memdata::MemDataModel(&m_data.MD_Cave, &m_widget);
}

FeatureHost::~FeatureHost()
{
    m_grid->setModel(nullptr, wine::kKeyField);
}

Result<int> FeatureHost::ReloadGrid(const QString& condition)
{
    m_state.currentWhere = condition;
    const QVariant focused = focusedWineKey();
    // The grid holds no model during the load and stays without one if the load fails.
    m_grid->setModel(nullptr, wine::kKeyField);
    const Result<int> loaded = m_data.LoadCellar(false, false, condition);
    if (loaded) {
        m_grid->setModel(m_cellarModel, wine::kKeyField);
        // A missing or vanished key falls back to the first row.
        if (focused.isNull() || !m_grid->locate(focused))
            m_grid->first();
    }
    return loaded;
}

Result<int> FeatureHost::BuildGridFilter()
{
    return ReloadGrid(condition());
}

void FeatureHost::refreshOrReport()
{
    ++refreshes;
    if (const Result<int> loaded = BuildGridFilter(); !loaded)
        reportError(loaded.error());
}

void FeatureHost::LockGrid()
{
    ++locks;
    ++lockDepth;
}

void FeatureHost::UnlockGrid()
{
    --lockDepth;
}

bool FeatureHost::Widget::event(QEvent* event)
{
    if (win::isCaveMessage(event))
        m_host.messages << static_cast<const win::CaveMessageEvent*>(event)->message();
    if (event->type() == testplugin::kDuringCallEvent)
        m_host.lockDepthDuringCalls << m_host.lockDepth;
    return QWidget::event(event);
}

} // namespace cave::shell::test
