#include "RibbonTab.h"

#include "RibbonGroup.h"

#include <QHBoxLayout>

namespace cave::ui {

RibbonTab::RibbonTab(const QString& name, const QString& caption, QWidget* parent)
    : QScrollArea(parent), m_content(new QWidget), m_row(new QHBoxLayout(m_content)), m_caption(caption)
{
    setObjectName(name);
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_row->setContentsMargins(2, 2, 2, 2);
    m_row->setSpacing(3);
    m_row->addStretch();
    setWidget(m_content);
}

RibbonGroup* RibbonTab::addGroup(const QString& name, const QString& caption)
{
    auto* g = new RibbonGroup(name, caption, m_content);
    m_row->insertWidget(m_row->count() - 1, g);
    return g;
}

RibbonGroup* RibbonTab::group(const QString& name) const
{
    return m_content->findChild<RibbonGroup*>(name, Qt::FindDirectChildrenOnly);
}

QList<RibbonGroup*> RibbonTab::groups() const
{
    QList<RibbonGroup*> out;
    for (int i = 0; i < m_row->count(); ++i) {
        if (auto* g = qobject_cast<RibbonGroup*>(m_row->itemAt(i)->widget()))
            out << g;
    }
    return out;
}

} // namespace cave::ui
