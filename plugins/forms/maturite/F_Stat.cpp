/*
 * Maturity chart window. FormCreate reads the class labels, fills the years (this year and the
 * next twenty), classifies the wines and loads the drink types. Only then are the combo signals
 * connected, so filling them does not reclassify. Each year or type change reruns ClassifyWines,
 * which rebuilds the whole chart. A bar click posts the class and year to the owner window, and
 * the transparency slider's value is stored when the window is destroyed.
 */
#include "F_Stat.h"

#include "CaveMessages.h"
#include "ChartKit.h"
#include "DM_Objet.h"
#include "DataError.h"
#include "DataErrorSink.h"
#include "Language.h"
#include "MemData.h"
#include "Settings.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QStackedBarSeries>
#include <QVBoxLayout>
#include <QValueAxis>

namespace cave::maturite {

namespace {
const QString kSection = QStringLiteral("F_Maturite");
// Index i holds class code i + 1, the same order as ClassCounts.
const char* const kClassKeys[kClassCount] = {"WineAgeYoung", "WineAgeStartToConsume", "WineAgeAtItsBest",
                                             "WineAgeStartToBeTooOld", "WineAgeOld"};
// One colour per class, by the same index.
const QColor kClassColours[kClassCount] = {QColor(0x7f, 0xb3, 0xd5), QColor(0x6a, 0xbf, 0x69), QColor(0xe6, 0xb0, 0x2e),
                                           QColor(0xe0, 0x7b, 0x39), QColor(0xb0, 0x3a, 0x2e)};

QString text(const char* key)
{
    return GetLangText(QLatin1String(key), kSection);
}
} // namespace

TF_Stat::TF_Stat(TDM_Objet& dm, QWidget* parent)
    : TMEM_FS_FicheModele(QStringLiteral("F_Stat"), parent), m_dm(dm), CB_Annee(new QComboBox(this)),
      DBL_Couleur(new QComboBox(this)), DBChart1(new QChartView(this)),
      cxTrackBarTransparence(new QSlider(Qt::Horizontal, this))
{
    setMinimumSize(645, 479);
    resize(760, 560);
    CB_Annee->setObjectName(QStringLiteral("CB_Annee"));
    DBL_Couleur->setObjectName(QStringLiteral("DBL_Couleur"));
    DBChart1->setObjectName(QStringLiteral("DBChart1"));
    DBChart1->setRenderHint(QPainter::Antialiasing);
    cxTrackBarTransparence->setObjectName(QStringLiteral("cxTrackBarTransparence"));
    // The lowest value, 120, keeps the opacity at about 0.47 (120/255), so the window never turns
    // invisible.
    cxTrackBarTransparence->setRange(120, 255);
    auto* choices = new QHBoxLayout;
    choices->setContentsMargins(8, 8, 8, 0);
    choices->setSpacing(6);
    auto* typeLabel = new QLabel(text("AlcoholType"), this);
    typeLabel->setObjectName(QStringLiteral("LblAlcoholType"));
    typeLabel->setBuddy(DBL_Couleur);
    choices->addWidget(CB_Annee);
    choices->addSpacing(16);
    choices->addWidget(typeLabel);
    choices->addWidget(DBL_Couleur, 1);
    auto* info = new QLabel(text("ClickBarShowDetail"), this);
    info->setObjectName(QStringLiteral("TxtClickInfo"));
    info->setContentsMargins(8, 0, 8, 0);
    auto* transparency = new QHBoxLayout;
    transparency->setContentsMargins(8, 0, 8, 0);
    transparency->setSpacing(6);
    transparency->addWidget(new QLabel(text("Transparency"), this));
    transparency->addWidget(cxTrackBarTransparence, 1);
    clientArea()->addLayout(choices);
    clientArea()->addWidget(info);
    clientArea()->addWidget(DBChart1, 1);
    clientArea()->addLayout(transparency);
}

TF_Stat::~TF_Stat()
{
    // The slider's value is stored on each close.
    settings::SetFormTransparency(cxTrackBarTransparence->value());
}

bool TF_Stat::FormCreate()
{
    for (int i = 0; i < kClassCount; ++i)
        m_labels[i] = text(kClassKeys[i]);
    if (!TMEM_FS_FicheModele::FormCreate())
        return false;
    setWindowTitle(text("FormTitle"));
    m_year = QDate::currentDate().year();
    // Twenty-one entries, each holding its year as item data.
    for (int y = m_year; y <= m_year + 20; ++y)
        CB_Annee->addItem(QString::number(y), y);
    // Runs before the types are loaded: DBL_Couleur is still empty, so the type is -1 and every
    // drink counts.
    ClassifyWines();
    loadDrinkTypes();
    connect(CB_Annee, &QComboBox::currentIndexChanged, this, [this] {
        m_year = CB_Annee->currentData().toInt();
        ClassifyWines();
    });
    connect(DBL_Couleur, &QComboBox::currentIndexChanged, this, [this] { ClassifyWines(); });
    connect(cxTrackBarTransparence, &QSlider::valueChanged, this, [this](int v) { setWindowOpacity(v / 255.0); });
    cxTrackBarTransparence->setValue(settings::GetFormTransparency());
    // Set again explicitly because setValue emits nothing when the stored value equals the
    // slider's current one.
    setWindowOpacity(cxTrackBarTransparence->value() / 255.0);
    return true;
}

void TF_Stat::loadDrinkTypes()
{
    // Keeps the items being added from emitting currentIndexChanged.
    const QSignalBlocker block(DBL_Couleur);
    // -1 is the value classifyWines reads as "no type filter".
    DBL_Couleur->addItem(text("All"), -1);
    memdata::MemData types;
    try {
        m_dm.LoadTable(QStringLiteral("L_TYPES_ALCOOLS"), types, false, QStringLiteral("TAL_TYPE"));
        for (int r = 0; r < types.recordCount(); ++r)
            DBL_Couleur->addItem(types.rowValue(r, types.fieldIndex(QStringLiteral("TAL_TYPE"))).toString(),
                                 types.rowValue(r, types.fieldIndex(QStringLiteral("TAL_IDX"))));
    } catch (const DataError& e) {
        // On a load error the list keeps only "All" and the chart stays usable.
        reportDataError({DataErrorReport::Severity::Error, QString(), QString::fromUtf8(e.what())});
    }
    DBL_Couleur->setCurrentIndex(0);
}

void TF_Stat::ClassifyWines()
{
    // With no current item the type falls back to -1, which means all drinks.
    const int type = DBL_Couleur->currentIndex() < 0 ? -1 : DBL_Couleur->currentData().toInt();
    const Result<ClassCounts> counts = classifyWines(m_dm, m_year, type);
    if (!counts)
        reportDataError({DataErrorReport::Severity::Error, QString(), counts.error()});
    // A failed classification shows all-zero bars after the error is reported.
    showCounts(counts.valueOr(ClassCounts{}));
}

// One bar set per class, each with its value at its own place: one colour per bar.
void TF_Stat::showCounts(const ClassCounts& counts)
{
    auto* series = new QStackedBarSeries;
    for (int i = 0; i < kClassCount; ++i) {
        auto* set = new QBarSet(m_labels[i]);
        set->setColor(kClassColours[i]);
        // Each set holds its count only in its own column and 0 elsewhere. The stacked bars
        // therefore show one colour per column: counts {3, 5, …} give set 0 the values {3, 0, 0,
        // 0, 0}.
        for (int j = 0; j < kClassCount; ++j)
            *set << (i == j ? counts[i] : 0);
        series->append(set);
    }
    series->setLabelsVisible(true);
    series->setLabelsFormat(QStringLiteral("@value"));
    connect(series, &QStackedBarSeries::clicked, this, [this](int index, QBarSet*) { barClicked(index); });
    auto* chart = new QChart;
    chart->addSeries(series);
    auto* categories = new QBarCategoryAxis;
    categories->append(QStringList(std::begin(m_labels), std::end(m_labels)));
    chart->addAxis(categories, Qt::AlignBottom);
    series->attachAxis(categories);
    // The axis reaches 10% above the largest count: 40 gives 44.
    QValueAxis* values = forms::countAxis(*std::max_element(counts.begin(), counts.end()) * 1.1);
    chart->addAxis(values, Qt::AlignLeft);
    series->attachAxis(values);
    chart->legend()->setVisible(false);
    QChart* old = DBChart1->chart();
    DBChart1->setChart(chart);
    // QChartView releases the previous chart without deleting it, so it is deleted here, along
    // with its series and that series' click connection.
    delete old;
}

void TF_Stat::barClicked(int index)
{
    // Bar indexes start at 0 and class codes at 1, hence index + 1. Without an owner window,
    // nothing is sent.
    if (OwnerHandle)
        win::postCaveMessage(OwnerHandle, win::CaveMessage::FiltrerMaturite, index + 1,
                             CB_Annee->currentText().toInt());
}

} // namespace cave::maturite
