/*
 * A tool dialog listing the dishes paired with one appellation code. The grid views the caller's
 * MemData through a MemDataModel. reload refills that MemData from V_ACCORDS, filtered on the
 * code, each time the window is shown and each time a ShowAppellation message arrives. A slider
 * changes the window's opacity, and a database error during a load is reported while the dialog
 * stays open.
 */
#include "F_Accords.h"

#include "CaveMessages.h"
#include "DM_Objet.h"
#include "DataError.h"
#include "DataErrorSink.h"
#include "Language.h"
#include "MemData.h"
#include "MemDataModel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTableView>
#include <QVBoxLayout>

namespace cave::accord {

namespace {
// The opening opacity, out of 255 (about 86%).
constexpr int kOpacity = 220;
}

// Qt::Tool together with the stays-on-top hint keeps the window above the host.
TF_Accords::TF_Accords(TDM_Objet& dm, memdata::MemData& pairings, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint), m_dm(dm), m_pairings(pairings),
      m_transparency(new QSlider(Qt::Horizontal, this))
{
    setObjectName(QStringLiteral("F_Accords"));
    resize(329, 501);
    setWindowTitle(GetLangText(QStringLiteral("FormTitle"), QStringLiteral("F_Accords")));
    setWindowOpacity(kOpacity / 255.0);
    auto* grid = new QTableView(this);
    grid->setObjectName(QStringLiteral("DBGrid"));
    // The model is parented to the grid and reads m_pairings, which the caller owns, so the
    // MemData must outlive the dialog.
    auto* model = new memdata::MemDataModel(&m_pairings, grid);
    grid->setModel(model);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    auto* caption = new QLabel(GetLangText(QStringLiteral("Transparency"), QStringLiteral("F_Accords")), this);
    m_transparency->setObjectName(QStringLiteral("cxTrackBarTransparence"));
    // With a floor of 120, the opacity never drops below 120/255, about 47%.
    m_transparency->setRange(120, 255);
    // This is set before the connect below, so it does not change the opacity set from kOpacity.
    m_transparency->setValue(120);
    connect(m_transparency, &QSlider::valueChanged, this, [this](int v) { setWindowOpacity(v / 255.0); });
    auto* close = new QPushButton(GetLangText(QStringLiteral("Close"), QStringLiteral("F_Accords")), this);
    close->setObjectName(QStringLiteral("cxButton1"));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto* status = new QHBoxLayout;
    status->addWidget(caption);
    status->addWidget(m_transparency, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid, 1);
    layout->addWidget(close, 0, Qt::AlignRight);
    layout->addLayout(status);
}

void TF_Accords::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Loading on show means the code given to setFilterCode before exec is the first one listed.
    reload();
}

void TF_Accords::customEvent(QEvent* event)
{
    if (event->type() == win::eventType(win::CaveMessage::ShowAppellation)) {
        // wParam is turned into text. A wParam of 0 gives "0", which the tests show matching no
        // dish, so the grid empties.
        const QString code = QString::number(static_cast<win::CaveMessageEvent*>(event)->wParam());
        if (!code.isEmpty()) {
            m_filterCode = code;
            reload();
        }
        return;
    }
    QDialog::customEvent(event);
}

void TF_Accords::reload()
{
    try {
        // The code is bound as an integer parameter, so the default "-1" binds -1.
        m_dm.LoadTable(QStringLiteral("SELECT PLAT_NOM FROM V_ACCORDS"), m_pairings, false, QStringLiteral("PLAT_NOM"),
                       QStringLiteral("ACC_CODE_APP = ?"), {m_filterCode.toInt()});
        if (m_pairings.fieldCount() > 0)
            m_pairings.field(0).displayLabel = GetLangText(QStringLiteral("Dish"), QStringLiteral("F_Accords"));
    } catch (const DataError& e) {
        // The error is shown, and the dialog stays open.
        reportDataError({DataErrorReport::Severity::Error, QString(), QString::fromUtf8(e.what())});
    }
}

} // namespace cave::accord
