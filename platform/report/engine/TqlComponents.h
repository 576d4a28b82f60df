// The printable items of a report layout, named after the classes the report
// plug-ins use (TqlLabel, TqlDBText, ...). Positions and sizes are in report units
// (millimetres unless the report says otherwise), relative to the band, or to
// the region that holds the item.
//
// The run-time operations keep the names the plug-ins call (SetVisible, SetTop,
// GetWidth, SetData, GetDisplayFormat, ...); the engine's own accessors are
// lowerCamelCase. A change made from a handler stays on the component: the
// next print of the band sees it (as the original engine did).
#pragma once

#include "ReportEvents.h"
#include "ReportExport.h"
#include "ReportTypes.h"

#include <QColor>
#include <QImage>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <memory>
#include <vector>

namespace cave::report {

class TqlBand;
class TqlChildReport;
class TqlCustomReport;
class TqlRegion;
class TqlReport;

struct CAVE_REPORT_EXPORT ReportFont {
    QString family = QStringLiteral("DejaVu Sans");
    double size = 10; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QColor colour = Qt::black;

    bool operator==(const ReportFont&) const = default;
};

// Anything with a name in a report: bands, groups, items.
class CAVE_REPORT_EXPORT TqlComponent {
  public:
    virtual ~TqlComponent();
    TqlComponent(const TqlComponent&) = delete;
    TqlComponent& operator=(const TqlComponent&) = delete;

    const QString& name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }

    // The handler name of an event ("" when none) and a handler bound in code
    // (used before the name).
    const QString& eventHandlerName(EventKind kind) const { return m_eventNames[int(kind)]; }
    void setEventHandlerName(EventKind kind, const QString& handlerName) { m_eventNames[int(kind)] = handlerName; }
    void setEventHandler(EventKind kind, EventHandler handler) { m_handlers[int(kind)] = std::move(handler); }
    const EventHandler& boundHandler(EventKind kind) const { return m_handlers[int(kind)]; }

    // The report (main or child) whose layout holds this component, and the
    // main report above it.
    TqlCustomReport* ownerReport() const { return m_owner; }
    TqlReport* rootReport() const;
    void setOwnerReport(TqlCustomReport* owner) { m_owner = owner; }

  protected:
    TqlComponent() = default;

  private:
    QString m_name;
    std::array<QString, kEventKindCount> m_eventNames;
    std::array<EventHandler, kEventKindCount> m_handlers;
    TqlCustomReport* m_owner = nullptr;
};

// An item with a box in its band.
class CAVE_REPORT_EXPORT TqlPrintable : public TqlComponent {
  public:
    virtual ItemKind kind() const = 0;

    double left() const { return m_left; }
    double top() const { return m_top; }
    double width() const { return m_width; }
    double height() const { return m_height; }
    void setLeft(double v) { m_left = v; }
    void setTop(double v) { m_top = v; }
    void setWidth(double v) { m_width = v; }
    void setHeight(double v) { m_height = v; }
    void setGeometry(double left, double top, double width, double height);
    bool visible() const { return m_visible; }

    // Run-time operations of the handlers.
    void SetVisible(bool visible) { m_visible = visible; }
    void SetTop(double top) { m_top = top; }
    double GetWidth() const { return m_width; }
    double GetHeight() const { return m_height; }

    // The band that holds the item (through its regions).
    TqlBand* band() const { return m_band; }
    TqlRegion* region() const { return m_region; }
    void setBand(TqlBand* band) { m_band = band; }
    void setRegion(TqlRegion* region) { m_region = region; }

    // The pipeline and field of a data-aware item ("" pipeline: the report's).
    QString dataPipeline() const { return m_dataPipeline; }
    QString dataField() const { return m_dataField; }
    void setDataPipeline(const QString& name) { m_dataPipeline = name; }
    void setDataField(const QString& field) { m_dataField = field; }
    virtual bool isDataAware() const { return false; }

  private:
    double m_left = 0;
    double m_top = 0;
    double m_width = 20;
    double m_height = 5;
    bool m_visible = true;
    TqlBand* m_band = nullptr;
    TqlRegion* m_region = nullptr;
    QString m_dataPipeline;
    QString m_dataField;
};

// An item that prints text in one font.
class CAVE_REPORT_EXPORT TqlCustomText : public TqlPrintable {
  public:
    const ReportFont& font() const { return m_font; }
    ReportFont& font() { return m_font; }
    void setFont(const ReportFont& font) { m_font = font; }
    TextAlignment alignment() const { return m_alignment; }
    void setAlignment(TextAlignment a) { m_alignment = a; }
    // A colour fills the box behind the text; an invalid colour leaves it transparent.
    QColor background() const { return m_background; }
    void setBackground(const QColor& c) { m_background = c; }
    bool wordWrap() const { return m_wordWrap; }
    void setWordWrap(bool on) { m_wordWrap = on; }
    // What is done with a text too large for the box (ReportTypes.h); wrap
    // also when word wrap is on. Shrink goes no lower than minFontSize().
    TextFit fit() const { return m_fit; }
    void setFit(TextFit fit) { m_fit = fit; }
    double minFontSize() const { return m_minFontSize; } // points
    void setMinFontSize(double points) { m_minFontSize = points; }
    // Single-line texts: the width follows the text (growing away from the alignment side).
    bool autoSize() const { return m_autoSize; }
    void setAutoSize(bool on) { m_autoSize = on; }

    // Display format of numbers and dates (see DisplayFormat.h).
    QString GetDisplayFormat() const { return m_displayFormat; }
    void SetDisplayFormat(const QString& format) { m_displayFormat = format; }

  private:
    ReportFont m_font;
    TextAlignment m_alignment = TextAlignment::Left;
    QColor m_background;
    bool m_wordWrap = false;
    bool m_autoSize = false;
    TextFit m_fit = TextFit::Elide;
    double m_minFontSize = 6;
    QString m_displayFormat;
};

class CAVE_REPORT_EXPORT TqlLabel : public TqlCustomText {
  public:
    ItemKind kind() const override { return ItemKind::Label; }
    QString Caption() const { return m_caption; }
    void SetCaption(const QString& caption) { m_caption = caption; }

  private:
    QString m_caption;
};

class CAVE_REPORT_EXPORT TqlDBText : public TqlCustomText {
  public:
    ItemKind kind() const override { return ItemKind::DBText; }
    bool isDataAware() const override { return true; }
};

// A running figure over the records of its report's pipeline: sum, count,
// minimum, maximum or average of a field. It restarts when its reset group
// breaks (after that group's footer printed); without one it runs over the
// whole report (a sub-report's restarts with each run of the sub-report).
class CAVE_REPORT_EXPORT TqlDBCalc : public TqlDBText {
  public:
    ItemKind kind() const override { return ItemKind::DBCalc; }
    CalcKind calcKind() const { return m_calcKind; }
    void setCalcKind(CalcKind k) { m_calcKind = k; }
    QString resetGroup() const { return m_resetGroup; }
    void setResetGroup(const QString& group) { m_resetGroup = group; }
    bool isDataAware() const override { return m_calcKind != CalcKind::Count || !dataField().isEmpty(); }

    // The figure so far (null before any value).
    QVariant value() const;
    void reset();
    void accumulate(const QVariant& fieldValue);

  private:
    CalcKind m_calcKind = CalcKind::Sum;
    QString m_resetGroup;
    double m_sum = 0;
    double m_min = 0;
    double m_max = 0;
    int m_count = 0;      // records seen
    int m_valueCount = 0; // non-null values seen
};

// Lines of text; with stretch on, the box grows to hold every line (pushing
// the items below it down) and may continue on the next page.
class CAVE_REPORT_EXPORT TqlMemo : public TqlCustomText {
  public:
    ItemKind kind() const override { return ItemKind::Memo; }
    QStringList& Lines() { return m_lines; }
    const QStringList& Lines() const { return m_lines; }
    void setLines(const QStringList& lines) { m_lines = lines; }
    bool stretch() const { return m_stretch; }
    void setStretch(bool on) { m_stretch = on; }

  private:
    QStringList m_lines;
    bool m_stretch = false;
};

class CAVE_REPORT_EXPORT TqlDBMemo : public TqlMemo {
  public:
    ItemKind kind() const override { return ItemKind::DBMemo; }
    bool isDataAware() const override { return true; }
};

// HTML text (Qt's rich-text subset) from the item or a field; with stretch
// on, the box grows to the text's height. It does not split across pages.
class CAVE_REPORT_EXPORT TqlRichText : public TqlCustomText {
  public:
    ItemKind kind() const override { return ItemKind::RichText; }
    QString html() const { return m_html; }
    void setHtml(const QString& html) { m_html = html; }
    bool stretch() const { return m_stretch; }
    void setStretch(bool on) { m_stretch = on; }
    bool isDataAware() const override { return !dataField().isEmpty(); }

  private:
    QString m_html;
    bool m_stretch = false;
};

class CAVE_REPORT_EXPORT TqlSystemVariable : public TqlCustomText {
  public:
    ItemKind kind() const override { return ItemKind::SystemVariable; }
    SystemVariableKind variable() const { return m_variable; }
    void setVariable(SystemVariableKind v) { m_variable = v; }

  private:
    SystemVariableKind m_variable = SystemVariableKind::PageNo;
};

class CAVE_REPORT_EXPORT TqlImage : public TqlPrintable {
  public:
    ItemKind kind() const override { return ItemKind::Image; }
    ImageSizing sizing() const { return m_sizing; }
    void setSizing(ImageSizing s) { m_sizing = s; }

    // The picture. A zero-sized or unreadable picture leaves the image empty.
    const QImage& Picture() const { return m_picture; }
    // Loads a file in any format Qt reads; false (and an empty image) when it cannot.
    bool LoadPicture(const QString& file);
    // Assigns a bitmap; `source` names it in page dumps ("" for a drawn one).
    void SetPicture(const QImage& picture, const QString& source = QString());
    void ClearPicture();
    bool hasPicture() const { return !m_picture.isNull(); }
    // The file the picture came from, or the name given with SetPicture.
    QString pictureSource() const { return m_source; }

    // A file loaded at generation start when no handler set a picture
    // (relative names resolve against the report's picture folder).
    QString fileName() const { return m_fileName; }
    void setFileName(const QString& file) { m_fileName = file; }

  private:
    ImageSizing m_sizing = ImageSizing::Normal;
    QImage m_picture;
    QString m_source;
    QString m_fileName;
};

class CAVE_REPORT_EXPORT TqlShape : public TqlPrintable {
  public:
    ItemKind kind() const override { return ItemKind::Shape; }
    ShapeType shapeType() const { return m_type; }
    void setShapeType(ShapeType t) { m_type = t; }
    // Invalid brush colour: not filled. Pen width in points; 0: no outline.
    QColor brushColour() const { return m_brush; }
    void setBrushColour(const QColor& c) { m_brush = c; }
    QColor penColour() const { return m_pen; }
    void setPenColour(const QColor& c) { m_pen = c; }
    double penWidth() const { return m_penWidth; }
    void setPenWidth(double points) { m_penWidth = points; }

  private:
    ShapeType m_type = ShapeType::Rectangle;
    QColor m_brush = Qt::white;
    QColor m_pen = Qt::black;
    double m_penWidth = 0.5;
};

class CAVE_REPORT_EXPORT TqlLine : public TqlPrintable {
  public:
    ItemKind kind() const override { return ItemKind::Line; }
    LinePosition position() const { return m_position; }
    void setPosition(LinePosition p) { m_position = p; }
    QColor penColour() const { return m_pen; }
    void setPenColour(const QColor& c) { m_pen = c; }
    double penWidth() const { return m_penWidth; } // points
    void setPenWidth(double points) { m_penWidth = points; }

  private:
    LinePosition m_position = LinePosition::Top;
    QColor m_pen = Qt::black;
    double m_penWidth = 0.5;
};

// A box holding items (positioned relative to it). Hiding the region hides
// them all; a stretching item inside makes the region grow.
class CAVE_REPORT_EXPORT TqlRegion : public TqlPrintable {
  public:
    ItemKind kind() const override { return ItemKind::Region; }
    QColor brushColour() const { return m_brush; }
    void setBrushColour(const QColor& c) { m_brush = c; }
    QColor penColour() const { return m_pen; }
    void setPenColour(const QColor& c) { m_pen = c; }
    double penWidth() const { return m_penWidth; }
    void setPenWidth(double points) { m_penWidth = points; }

    const std::vector<std::unique_ptr<TqlPrintable>>& items() const { return m_items; }
    // Takes the item; answers it.
    TqlPrintable* addItem(std::unique_ptr<TqlPrintable> item);

  private:
    QColor m_brush;
    QColor m_pen;
    double m_penWidth = 0;
    std::vector<std::unique_ptr<TqlPrintable>> m_items;
};

// A Code 39 bar code (libzint) of its data, or of a field; the bars fill the
// box's width, with the text below them when showText is on.
class CAVE_REPORT_EXPORT TqlCustomBarCode : public TqlPrintable {
  public:
    QString Data() const { return m_data; }
    void SetData(const QString& data) { m_data = data; }
    bool showText() const { return m_showText; }
    void setShowText(bool on) { m_showText = on; }
    QColor barColour() const { return m_barColour; }
    void setBarColour(const QColor& c) { m_barColour = c; }
    const ReportFont& font() const { return m_font; }
    ReportFont& font() { return m_font; }

  private:
    QString m_data;
    bool m_showText = true;
    QColor m_barColour = Qt::black;
    ReportFont m_font{QStringLiteral("DejaVu Sans Mono"), 8};
};

class CAVE_REPORT_EXPORT TqlBarCode : public TqlCustomBarCode {
  public:
    ItemKind kind() const override { return ItemKind::BarCode; }
    bool isDataAware() const override { return !dataField().isEmpty(); }
};

// A tick box, ticked when `checked`, or when its field's text equals the
// checked value (any non-zero number or "True" when that is empty).
class CAVE_REPORT_EXPORT TqlCheckBox : public TqlPrintable {
  public:
    ItemKind kind() const override { return ItemKind::CheckBox; }
    bool checked() const { return m_checked; }
    void setChecked(bool on) { m_checked = on; }
    QString checkedValue() const { return m_checkedValue; }
    void setCheckedValue(const QString& v) { m_checkedValue = v; }
    QColor colour() const { return m_colour; }
    void setColour(const QColor& c) { m_colour = c; }
    bool isDataAware() const override { return !dataField().isEmpty(); }

  private:
    bool m_checked = false;
    QString m_checkedValue;
    QColor m_colour = Qt::black;
};

// A sub-report: a child report printed where the item stands, as long as its
// records need; the items below it in the band follow its end (with no
// records it prints nothing and takes no space).
class CAVE_REPORT_EXPORT TqlSubReport : public TqlPrintable {
  public:
    TqlSubReport();
    ~TqlSubReport() override;
    ItemKind kind() const override { return ItemKind::SubReport; }
    TqlChildReport& report() { return *m_report; }
    const TqlChildReport& report() const { return *m_report; }

  private:
    std::unique_ptr<TqlChildReport> m_report;
};

// Creates an empty item of a kind.
CAVE_REPORT_EXPORT std::unique_ptr<TqlPrintable> createItem(ItemKind kind);

} // namespace cave::report
