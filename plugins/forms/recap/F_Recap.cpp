/*
 * Builds and drives the cellar summary window: a form of labelled sums and places, two grids bound
 * to TDM_Recap tables, and a tabbed chart area with period and ordering controls. The constructor
 * lays the widgets out, FormCreate fills texts, default dates and saved period settings and greys
 * the window, and the first showEvent queues the first reads. Every database read goes through
 * readBeside, which counts reads in m_reading so the window stays disabled until each one has
 * ended. done waits for that count to reach zero before it saves the settings. A failing statement
 * or loader is reported through reportDataError and leaves only its own value or table empty.
 */
#include "F_Recap.h"

#include "ActionButton.h"
#include "DataError.h"
#include "DataErrorSink.h"
#include "DateEdit.h"
#include "LangMessageBox.h"
#include "Language.h"
#include "LongWork.h"
#include "MemDataModel.h"
#include "MessageBox.h"
#include "PictureLoader.h"
#include "QuietTables.h"
#include "RecapCharts.h"
#include "RecapRules.h"
#include "Settings.h"

#include <QAction>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace cave::recap {

namespace {
const QString kSection = QStringLiteral("F_Recap");
const QString kSettings = QStringLiteral("Recap");

// Looks a key up in this form's own language section.
QString text(const char* key)
{
    return GetLangText(QLatin1String(key), kSection);
}

// Each sum row holds its label's object name, its statement and whether it shows as money;
// DoSyntheses reads them in this order and pairs results back by index.
const struct {
    const char* label;
    const char* sql;
    bool currency;
} kSums[] = {
    {"LblNbBottles", "SELECT SUM(VIN_QTE) AS NB FROM VINS", false},
    {"LblBuyBottles", "SELECT SUM(ENT_QTE) AS NB FROM ENTREES", false},
    {"LblDrinkBottles", "SELECT SUM(SOR_QTE) AS NB FROM SORTIES", false},
    {"LblValBuyBottles", "SELECT SUM(ENT_QTE * ENT_PRIX_ACHAT) AS NB FROM ENTREES", true},
    {"LblValAvgBottles", "SELECT SUM(VIN_VALEUR_MOYENNE * VIN_QTE) AS NB FROM VINS", true},
    {"LblValTotalActualBottles", "SELECT SUM(VIN_VALEUR_ACTUELLE * VIN_QTE) AS NB FROM VINS", true},
};
// The places rows have no statement of their own; DoSyntheses derives them from the capacity and
// the STOCK_VIN counts.
const char* const kPlaceLabels[] = {"LblPlaceStock", "LblTotalPlacesAvailableStock"};
// The height a window manager's title bar and borders may take.
constexpr int kFrameAllowance = 90;
// The grids' value column: the wine's price, shown as money like the sums.
constexpr int kValueColumn = 3;

// Draws a grid cell through currencyText, ignoring the view's locale; a NULL cell stays blank
// rather than showing a formatted zero.
class MoneyDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QString displayText(const QVariant& value, const QLocale&) const override
    {
        return value.isNull() ? QString() : currencyText(value.toString());
    }
};
} // namespace

TF_Recap::TF_Recap(TDM_Recap& data, QWidget* parent)
    : TMEM_FS_FicheModele(QStringLiteral("F_Recap"), parent), m_data(data)
{
    // The designed minimum, on a screen too small for it what fits there
    // with room for the window manager's frame.
    QSize minimum(1000, 700);
    // The width and height are bounded separately: a screen with 1366x728 available gives
    // min(1000, 1366) by min(700, 728 - 90), so 1000x638.
    if (const QScreen* s = screen())
        minimum = minimum.boundedTo(s->availableGeometry().size() - QSize(0, kFrameAllowance));
    setMinimumSize(minimum);
    resize(minimum);
    auto* left = new QVBoxLayout;
    left->addWidget(buildSummary());
    // The two grids share the left column's spare height equally, while the summary keeps its
    // natural height; the left column and the charts then split the width 2:3.
    left->addWidget(buildGrid("GB_WineToDrink", "WineToDrink", m_toDrink, m_data.MD_ABoire), 1);
    left->addWidget(buildGrid("GB_OldestWine", "OldestWine", m_oldest, m_data.MD_VieuxVins), 1);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(6, 6, 6, 0);
    row->addLayout(left, 2);
    row->addWidget(buildStats(), 3);
    clientArea()->addLayout(row);

    // Checked means "do not show at startup", the inverse of the stored setting; done writes it
    // back.
    CB_DotNotDisplay = new QCheckBox(commandBand());
    CB_DotNotDisplay->setObjectName(QStringLiteral("CB_DotNotDisplay"));
    auto* band = static_cast<QBoxLayout*>(commandBand()->layout());
    band->insertWidget(0, CB_DotNotDisplay);
    auto* print = new forms::ActionButton(A_Imprimer, commandBand());
    print->setFixedSize(120, 38);
    // The print button goes just before the band's last item.
    band->insertWidget(band->count() - 1, print, 0, Qt::AlignTop);
}

// Object names matter here: setTexts finds each caption by its label's name, and showValue and
// shownValue find each value by it, so every name in kSums and kPlaceLabels must be distinct. The
// order of m_values is also the printed order.
QGroupBox* TF_Recap::buildSummary()
{
    auto* box = new QGroupBox(this);
    box->setObjectName(QStringLiteral("GB_Synthese"));
    auto* form = new QFormLayout(box);
    const auto add = [&](const char* name) {
        auto* label = new QLabel(box);
        label->setObjectName(QLatin1String(name));
        auto* value = new QLabel(box);
        value->setObjectName(QLatin1String(name) + QStringLiteral("_Value"));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        form->addRow(label, value);
        m_values << qMakePair(label, value);
    };
    for (const auto& s : kSums)
        add(s.label);
    for (const char* name : kPlaceLabels)
        add(name);
    return box;
}

// The view is handed back through the reference so the caller keeps it; its model reads straight
// from the given MemData, and the value column is drawn as money.
QGroupBox* TF_Recap::buildGrid(const char* name, const char* titleKey, QTableView*& view, memdata::MemData& table)
{
    auto* box = new QGroupBox(text(titleKey), this);
    box->setObjectName(QLatin1String(name));
    view = new QTableView(box);
    view->setObjectName(QLatin1String(name) + QStringLiteral("_Grid"));
    view->setModel(new memdata::MemDataModel(&table, view));
    view->setItemDelegateForColumn(kValueColumn, new MoneyDelegate(view));
    view->verticalHeader()->hide();
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(view);
    return box;
}

QGroupBox* TF_Recap::buildStats()
{
    auto* box = new QGroupBox(this);
    box->setObjectName(QStringLiteral("GB_Stats"));
    PGGraph = new QTabBar(box);
    PGGraph->setObjectName(QStringLiteral("PGGraph"));
    // Tab 0 is the monthly chart; tabs 1 to 3 are cast to ChartColumn, so their order must follow
    // DrinkType, Appellation, Vintage. Their captions come in setTexts.
    for (int i = 0; i < 4; ++i)
        PGGraph->addTab(QString());
    // A chart of many groups grows taller than the box and scrolls, its labels whole.
    auto* chartArea = new QScrollArea(box);
    chartArea->setObjectName(QStringLiteral("ChartArea"));
    // The chart view fills the area's width; the minimum height that PGGraphChange sets is what
    // makes the area scroll vertically.
    chartArea->setWidgetResizable(true);
    chartArea->setFrameShape(QFrame::NoFrame);
    chartArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    DBChart1 = new QChartView;
    DBChart1->setObjectName(QStringLiteral("DBChart1"));
    DBChart1->setRenderHint(QPainter::Antialiasing);
    chartArea->setWidget(DBChart1);

    GB_Periode = new QGroupBox(box);
    GB_Periode->setObjectName(QStringLiteral("GB_Periode"));
    DateDebut = new ui::DateEdit(GB_Periode);
    DateDebut->setObjectName(QStringLiteral("DateDebut"));
    DateFin = new ui::DateEdit(GB_Periode);
    DateFin->setObjectName(QStringLiteral("DateFin"));
    CB_AllDates = new QCheckBox(GB_Periode);
    CB_AllDates->setObjectName(QStringLiteral("CB_AllDates"));
    auto* apply = new QPushButton(GB_Periode);
    apply->setObjectName(QStringLiteral("BtnApply"));
    apply->setIcon(ui::loadGlyph(imagePath(QStringLiteral("search32x32.bmp"))));
    auto* period = new QHBoxLayout(GB_Periode);
    period->addWidget(new QLabel(text("LabelStartDate"), GB_Periode));
    period->addWidget(DateDebut);
    period->addWidget(new QLabel(text("LabelEndDate"), GB_Periode));
    period->addWidget(DateFin);
    period->addWidget(CB_AllDates);
    period->addWidget(apply);

    GB_Options = new QGroupBox(box);
    GB_Options->setObjectName(QStringLiteral("GB_Options"));
    RB_Circle = new QRadioButton(text("Pie"), GB_Options);
    RB_Circle->setObjectName(QStringLiteral("RB_Circle"));
    RB_Circle->setChecked(true);
    RB_Histograms = new QRadioButton(text("Bar"), GB_Options);
    RB_Histograms->setObjectName(QStringLiteral("RB_Histograms"));
    auto* down = new QPushButton(GB_Options);
    down->setObjectName(QStringLiteral("BtnDown"));
    down->setIcon(ui::loadGlyph(imagePath(QStringLiteral("arrow_down_blue.bmp"))));
    auto* up = new QPushButton(GB_Options);
    up->setObjectName(QStringLiteral("BtnUp"));
    up->setIcon(ui::loadGlyph(imagePath(QStringLiteral("arrow_up_blue.bmp"))));
    auto* options = new QHBoxLayout(GB_Options);
    options->addWidget(RB_Circle);
    options->addWidget(RB_Histograms);
    options->addStretch(1);
    options->addWidget(down);
    options->addWidget(up);

    auto* layout = new QVBoxLayout(box);
    layout->addWidget(PGGraph);
    layout->addWidget(chartArea, 1);
    layout->addWidget(GB_Periode);
    layout->addWidget(GB_Options);

    connect(PGGraph, &QTabBar::currentChanged, this, [this] { PGGraphChange(); });
    // Checking the bars button unchecks RB_Circle and fires this same signal, so this one
    // connection covers both style buttons.
    connect(RB_Circle, &QRadioButton::toggled, this, [this] { PGGraphChange(); });
    connect(apply, &QPushButton::clicked, this, [this] { BtnApplyClick(); });
    connect(down, &QPushButton::clicked, this, [this] { reorder(true); });
    connect(up, &QPushButton::clicked, this, [this] { reorder(false); });
    // Greying the dates keeps their contents, so unticking "all dates" brings the earlier period
    // back.
    connect(CB_AllDates, &QCheckBox::toggled, this, [this](bool all) {
        DateDebut->setEnabled(!all);
        DateFin->setEnabled(!all);
    });
    return box;
}

// Needs buildSummary and buildStats to have run: it looks up GB_Synthese by name and uses the
// stored widget pointers.
void TF_Recap::setTexts()
{
    setWindowTitle(text("FormTitle"));
    findChild<QGroupBox*>(QStringLiteral("GB_Synthese"))->setTitle(text("Synthesis"));
    for (const auto& [label, value] : std::as_const(m_values))
        label->setText(GetLangText(label->objectName(), kSection));
    for (int i = 0; i < 4; ++i)
        PGGraph->setTabText(i, GetLangText(QStringLiteral("PGGraph_%1").arg(i), kSection));
    CB_DotNotDisplay->setText(text("DotNotDisplay"));
    CB_AllDates->setText(text("AllDates"));
    GB_Periode->setTitle(text("Period"));
    GB_Options->setTitle(text("Options"));
    A_Imprimer->setText(text("Print"));
    A_Imprimer->setIcon(ui::loadGlyph(imagePath(QStringLiteral("print32x32.bmp"))));
}

// Only DataError is caught and reported; any other exception still propagates to the caller.
template <typename Load> bool TF_Recap::load(Load&& load)
{
    try {
        load();
        return true;
    } catch (const DataError& e) {
        reportDataError({DataErrorReport::Severity::Error, QString(), QString::fromUtf8(e.what())});
        return false;
    }
}

// The current year's first and last days are defaults only; loadPeriodSettings replaces each with
// a stored date when that one is valid.
bool TF_Recap::FormCreate()
{
    if (!TMEM_FS_FicheModele::FormCreate())
        return false;
    setTexts();
    CB_DotNotDisplay->setChecked(!settings::GetDisplayStatsAtStartup());
    const int year = QDate::currentDate().year();
    DateDebut->setValue(QDate(year, 1, 1));
    DateFin->setValue(QDate(year, 12, 31));
    loadPeriodSettings();
    // Greyed until the first figures are read, once the window shows.
    setReading(true);
    // This setReading(true) is balanced by the setReading(false) queued from the first showEvent.
    return true;
}

// A counter rather than a flag, so reads can overlap: the +1 from FormCreate plus a +1 from
// readBeside gives 2, and the window is enabled again only once both have ended.
void TF_Recap::setReading(bool reading)
{
    m_reading += reading ? 1 : -1;
    setEnabled(m_reading == 0);
}

void TF_Recap::readBeside(const std::function<void()>& read, std::vector<memdata::MemData*> tables)
{
    setReading(true);
    // The guard lowers the count even if the read throws.
    const auto done = qScopeGuard([this] { setReading(false); });
    ui::LongWork work(GetLangText(QStringLiteral("PleaseWait"), QStringLiteral("F_Wait")), this);
    // Declared after the wait object, so it is destroyed first: the tables report their new rows
    // before the wait window goes and before the guard re-enables the window.
    const memdata::QuietTables quiet(std::move(tables));
    work.runBeside([&read](const std::atomic<bool>&) { read(); });
}

// Without a stored value "all dates" is on, and the date fields are greyed to match it.
void TF_Recap::loadPeriodSettings()
{
    CB_AllDates->setChecked(settings::IniReadBool(kSettings, QStringLiteral("AllDates"), true));
    DateDebut->setEnabled(!CB_AllDates->isChecked());
    DateFin->setEnabled(!CB_AllDates->isChecked());
    const QDate start = readPeriodDate(settings::IniReadString(kSettings, QStringLiteral("StartDate"), QString()));
    const QDate end = readPeriodDate(settings::IniReadString(kSettings, QStringLiteral("EndDate"), QString()));
    if (start.isValid())
        DateDebut->setValue(start);
    if (end.isValid())
        DateFin->setValue(end);
}

// Returns the first value whose label has that name, or an empty string when none does.
QString TF_Recap::shownValue(const QString& labelName) const
{
    for (const auto& [label, value] : m_values)
        if (label->objectName() == labelName)
            return value->text();
    return QString();
}

// A failed statement is shown and leaves its own value empty; a sum over
// no rows (NULL) shows 0.
void TF_Recap::showValue(const char* labelName, const Result<QString>& value, bool currency)
{
    QString shown;
    if (!value) {
        reportDataError({DataErrorReport::Severity::Error, QString(), value.error()});
    } else {
        // GetValeur gives "" for NULL, so a sum over no rows shows 0 instead of a blank.
        const QString sum = value.value().trimmed().isEmpty() ? QStringLiteral("0") : value.value();
        shown = currency ? currencyText(sum) : sum;
    }
    for (const auto& [label, field] : std::as_const(m_values))
        if (label->objectName() == QLatin1String(labelName))
            field->setText(shown);
}

// Every statement runs off the window's thread and its result is kept in a local; the labels are
// filled only after readBeside returns, back on the window's thread.
void TF_Recap::DoSyntheses()
{
    std::vector<Result<QString>> sums;
    Result<int> capacity = Result<int>::success(0);
    Result<QString> unused = Result<QString>::success(QString());
    Result<QString> occupied = Result<QString>::success(QString());
    readBeside(
        [&] {
            for (const auto& s : kSums)
                sums.push_back(m_data.GetValeur(QLatin1String(s.sql)));
            capacity = m_data.capacity();
            unused = m_data.GetValeur(QStringLiteral("SELECT COUNT(*) AS NB FROM STOCK_VIN WHERE (SV_CODE_VIN < 1)"));
            occupied = m_data.GetValeur(QStringLiteral("SELECT COUNT(*) AS NB FROM STOCK_VIN WHERE (SV_CODE_VIN > 0)"));
            loadGrids();
        },
        {&m_data.MD_ABoire, &m_data.MD_VieuxVins});
    // sums was filled in kSums order, so index i still names the matching label and currency flag.
    for (size_t i = 0; i < sums.size(); ++i)
        showValue(kSums[i].label, sums[i], kSums[i].currency);
    // Example: capacity 120, 10 unused slots (SV_CODE_VIN < 1) and 80 occupied ones give 110
    // places in stock and 30 available. A failing part fails its row with the first error met; the
    // occupied count can only fail the available row.
    const auto places = [&](bool available) -> Result<QString> {
        // A Result whose error text is empty counts as a success here.
        for (const QString& error : {capacity.error(), unused.error(), available ? occupied.error() : QString()})
            if (!error.isEmpty())
                return Result<QString>::failure(error);
        const int n = capacity.value() - unused.value().toInt() - (available ? occupied.value().toInt() : 0);
        return Result<QString>::success(QString::number(n));
    };
    showValue("LblPlaceStock", places(false), false);
    showValue("LblTotalPlacesAvailableStock", places(true), false);
    showGrids();
}

// Read beside the window's thread: the errors reach the user through the sink.
void TF_Recap::loadGrids()
{
    // The two loads are wrapped separately, so a failure in one grid still lets the other load.
    load([this] { m_data.loadOldestWines(); });
    load([this] { m_data.loadWinesToDrink(QDate::currentDate().year()); });
}

// Captions go on the first four fields. Since they change behind the model, headerDataChanged is
// emitted so that each view repaints its headers.
void TF_Recap::showGrids()
{
    const char* const captions[] = {"WineryName", "WineYear", "Stock", "Value"};
    for (memdata::MemData* table : {&m_data.MD_ABoire, &m_data.MD_VieuxVins}) {
        for (int c = 0; c < 4 && c < table->fieldCount(); ++c)
            table->field(c).displayLabel = text(captions[c]);
    }
    // The name takes the room the numbers leave; they are never cut.
    for (QTableView* view : {m_toDrink, m_oldest}) {
        emit view->model()->headerDataChanged(Qt::Horizontal, 0, 3);
        QHeaderView* header = view->horizontalHeader();
        header->setStretchLastSection(false);
        for (int c = 0; c < header->count(); ++c) {
            header->setSectionResizeMode(c, c == 0 ? QHeaderView::Stretch : QHeaderView::ResizeToContents);
            // Columns past the four captioned ones only order the rows.
            view->setColumnHidden(c, c >= 4);
        }
    }
}

// Only the first showing reads anything; later shows only run the base class.
void TF_Recap::showEvent(QShowEvent* event)
{
    TMEM_FS_FicheModele::showEvent(event);
    if (!m_firstActivation)
        return;
    m_firstActivation = false;
    // The window paints first; its figures follow.
    QTimer::singleShot(0, this, [this] {
        DoSyntheses();
        PGGraphChange();
        // Balances the setReading(true) made in FormCreate.
        setReading(false);
    });
}

// Builds a new chart for the current tab on every call, then swaps it into the view.
void TF_Recap::PGGraphChange()
{
    const int tab = PGGraph->currentIndex();
    GB_Periode->setVisible(tab == 0);
    GB_Options->setVisible(tab != 0);
    QChart* chart = nullptr;
    int height = 0;
    if (tab == 0) {
        // While "all dates" is ticked, the remembered period stays as it was, and invalid dates
        // are passed so that neither bound applies.
        if (!CB_AllDates->isChecked()) {
            // An emptied box keeps the date remembered before.
            if (const auto d = DateDebut->value())
                m_periodStart = *d;
            if (const auto d = DateFin->value())
                m_periodEnd = *d;
        }
        const bool all = CB_AllDates->isChecked();
        readBeside(
            [&] { load([&] { m_data.loadMonthly(all ? QDate() : m_periodStart, all ? QDate() : m_periodEnd); }); },
            {&m_data.MD_Achats, &m_data.MD_Consos});
        chart = monthlyChart(m_data.MD_Achats, m_data.MD_Consos, text("StockIn"), text("StockOut"));
    } else {
        // A change of tab drops the order chosen on the previous one.
        if (tab != m_chartTab) {
            m_chartTab = tab;
            m_byCount = false;
        }
        // Bars of types and appellations go largest first; vintages stay in year order.
        const bool vintages = ChartColumn(tab) == ChartColumn::Vintage;
        // Example: opening tab 2 with bars checked resets the order to the query's own, then
        // switches it to by count, largest first. A pie or the vintage tab keeps the query's
        // order.
        if (RB_Histograms->isChecked() && !m_byCount && !vintages) {
            m_byCount = true;
            m_largestFirst = true;
        }
        readBeside([&] { load([&] { m_data.loadChart(ChartColumn(tab), m_largestFirst, m_byCount); }); },
                   {&m_data.MD_Cave});
        const ShareStyle style = RB_Circle->isChecked() ? ShareStyle::Pie
                                 : vintages             ? ShareStyle::Bars
                                                        : ShareStyle::HorizontalBars;
        const QList<ChartGroup> groups = chartGroups(m_data.MD_Cave, text("EmptyGroup"));
        chart = shareChart(groups, GetLangText(QStringLiteral("ChartTitle%1").arg(tab), kSection), style);
        // Bars get 0 from neededHeight, as does the monthly chart, so those charts just fill the
        // visible area.
        height = neededHeight(int(groups.size()), style, DBChart1->fontMetrics().height());
    }
    DBChart1->setMinimumHeight(height);
    QChart* old = DBChart1->chart();
    DBChart1->setChart(chart);
    // setChart does not delete the chart it replaces, so the old one is freed here, after the view
    // has let go of it.
    delete old;
}

// Binding the order to the current tab stops PGGraphChange from resetting it; an explicit choice
// also stops the automatic switch there, since m_byCount is already true.
void TF_Recap::reorder(bool largestFirst)
{
    m_chartTab = PGGraph->currentIndex();
    m_byCount = true;
    m_largestFirst = largestFirst;
    PGGraphChange();
}

void TF_Recap::BtnApplyClick()
{
    const auto start = DateDebut->value();
    const auto end = DateFin->value();
    // Checked only when both dates are filled; an emptied field passes, and PGGraphChange then
    // keeps the date it remembered before.
    if (start && end && *end < *start) {
        ShowLangMessage(ui::mb::IconError, QStringLiteral("BeginDateGreaterEndDateError"), {}, kSection);
        return;
    }
    PGGraphChange();
}

void TF_Recap::A_ImprimerExecute()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    QPrintPreviewDialog preview(&printer, this);
    // Layout per page: a title line, then each label and its value in the left third, and the
    // chart rendered to the right of it. One line is two font heights; on a 3000-wide viewport the
    // summary takes 1000 and the chart starts at 1000 plus one line.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* p) {
        QPainter painter(p);
        const QRect page = painter.viewport();
        const int summaryWidth = page.width() / 3;
        QFont font = painter.font();
        font.setPointSize(10);
        painter.setFont(font);
        int y = 0;
        const int line = painter.fontMetrics().height() * 2;
        painter.drawText(QRect(0, y, page.width(), line), Qt::AlignLeft, windowTitle());
        y += line;
        for (const auto& [label, value] : std::as_const(m_values)) {
            painter.drawText(QRect(0, y, summaryWidth, line), Qt::AlignLeft, label->text());
            painter.drawText(QRect(0, y, summaryWidth, line), Qt::AlignRight, value->text());
            y += line;
        }
        DBChart1->render(&painter,
                         QRectF(summaryWidth + line, line, page.width() - summaryWidth - line, page.height() - line));
    });
    preview.exec();
}

void TF_Recap::done(int result)
{
    // Closed while its figures are read: it closes once they are in.
    if (m_reading > 0) {
        // Tries again every 50 ms until the count reaches zero.
        QTimer::singleShot(50, this, [this, result] { done(result); });
        return;
    }
    settings::SetDisplayStatsAtStartup(!CB_DotNotDisplay->isChecked());
    settings::IniWriteBool(kSettings, QStringLiteral("AllDates"), CB_AllDates->isChecked());
    // An emptied date field is saved as an invalid QDate.
    settings::IniWriteString(kSettings, QStringLiteral("StartDate"),
                             writePeriodDate(DateDebut->value().value_or(QDate())));
    settings::IniWriteString(kSettings, QStringLiteral("EndDate"), writePeriodDate(DateFin->value().value_or(QDate())));
    TMEM_FS_FicheModele::done(result);
}

} // namespace cave::recap
