// The enumerations of the report engine. Their numbers are stored nowhere but
// their names are the words of the template format (*.rtm): keep both in step
// with the name tables in ReportTypes.cpp.
#pragma once

#include "ReportExport.h"

#include <QString>

#include <optional>

namespace cave::report {

enum class BandKind {
    Title = 0,
    PageHeader = 1,
    Detail = 2,
    PageFooter = 3,
    Summary = 4,
    GroupHeader = 5,
    GroupFooter = 6,
    ColumnHeader = 7,
    ColumnFooter = 8,
    PageStyle = 9,
};
inline constexpr int kBandKindCount = 10;

enum class ItemKind {
    Label = 0,
    DBText = 1,
    DBCalc = 2,
    Memo = 3,
    DBMemo = 4,
    RichText = 5,
    Image = 6,
    Shape = 7,
    Line = 8,
    Region = 9,
    BarCode = 10,
    SystemVariable = 11,
    CheckBox = 12,
    SubReport = 13,
};
inline constexpr int kItemKindCount = 14;

enum class EventKind {
    BeforePrint = 0,    // band or report: before it prints
    BeforeGenerate = 1, // band: after BeforePrint, before its items are laid out
    OnPrint = 2,        // item: before it is laid out (pictures, bar code data, visibility)
    OnGetText = 3,      // text item: its text may be replaced
    EndFirstPass = 4,   // report: between the passes of a two-pass run
    AfterPrint = 5,     // report: after generation and output
};
inline constexpr int kEventKindCount = 6;

enum class TextAlignment { Left = 0, Center = 1, Right = 2 };
inline constexpr int kTextAlignmentCount = 3;

// How a text too large for its box is made to fit (no character is drawn
// outside the box, and none is hidden in it). Elide: one line, cut and ended
// with "…". Wrap: broken between words into the lines the box holds (a
// stretching memo grows instead), the last one elided when text is left.
// Shrink: the font goes down by half points to the item's minimum size until
// the text fits (wrapped when word wrap is on), then elides.
enum class TextFit { Elide = 0, Wrap = 1, Shrink = 2 };
inline constexpr int kTextFitCount = 3;

// Normal: at natural size from the top left (clipped); Stretch: fills the
// box; Scale: as large as fits keeping its proportions, centred; Center:
// natural size, centred (clipped).
enum class ImageSizing { Normal = 0, Stretch = 1, Scale = 2, Center = 3 };
inline constexpr int kImageSizingCount = 4;

enum class ShapeType { Rectangle = 0, RoundRect = 1, Ellipse = 2, Circle = 3, Square = 4 };
inline constexpr int kShapeTypeCount = 5;

// Which edge of its box a line runs along.
enum class LinePosition { Top = 0, Bottom = 1, Left = 2, Right = 3 };
inline constexpr int kLinePositionCount = 4;

enum class SystemVariableKind {
    PageNo = 0,        // "3"
    PageCount = 1,     // "12"
    PageNoOfCount = 2, // "Page 3 of 12" in the report's language
    Date = 3,          // print date (display format, else short date)
    Time = 4,          // print time (display format, else long time)
    DateTime = 5,      // print date and time
    RecordNo = 6,      // number of the detail record in its pipeline, from 1
    PageSetDesc = 7,   // "3/12"
};
inline constexpr int kSystemVariableKindCount = 8;

enum class CalcKind { Sum = 0, Count = 1, Min = 2, Max = 3, Average = 4 };
inline constexpr int kCalcKindCount = 5;

// Across: records fill a row of columns, then the next row (label sheets).
// Down: records fill a column to the page bottom, then the next column.
enum class ColumnDirection { Across = 0, Down = 1 };
inline constexpr int kColumnDirectionCount = 2;

enum class Orientation { Portrait = 0, Landscape = 1 };
inline constexpr int kOrientationCount = 2;

enum class PaperKind { A4 = 0, Letter = 1, Custom = 2 };
inline constexpr int kPaperKindCount = 3;

enum class DeviceType { Screen = 0, Printer = 1 };
inline constexpr int kDeviceTypeCount = 2;

enum class ReportUnits { Millimetres = 0, Inches = 1, Points = 2 };
inline constexpr int kReportUnitsCount = 3;

enum class Axis { Horizontal = 0, Vertical = 1 };

// Template words for each enumeration ("detail", "dbText", "beforePrint"...)
// and back. The reverse lookups compare exactly and answer nothing for an
// unknown word.
CAVE_REPORT_EXPORT QString bandKindName(BandKind kind);
CAVE_REPORT_EXPORT std::optional<BandKind> bandKindFromName(const QString& name);
CAVE_REPORT_EXPORT QString itemKindName(ItemKind kind);
CAVE_REPORT_EXPORT std::optional<ItemKind> itemKindFromName(const QString& name);
CAVE_REPORT_EXPORT QString eventKindName(EventKind kind);
CAVE_REPORT_EXPORT std::optional<EventKind> eventKindFromName(const QString& name);

// The generic lookups behind the others: `names` in the enumeration's order.
template <typename E, int N> std::optional<E> enumFromName(const char* const (&names)[N], const QString& name)
{
    for (int i = 0; i < N; ++i) {
        if (name == QLatin1String(names[i]))
            return E(i);
    }
    return std::nullopt;
}

namespace names {
inline constexpr const char* kBandKinds[] = {"title",       "pageHeader",  "detail",       "pageFooter",   "summary",
                                             "groupHeader", "groupFooter", "columnHeader", "columnFooter", "pageStyle"};
inline constexpr const char* kItemKinds[] = {"label",    "dbText",         "dbCalc",   "memo",     "dbMemo",
                                             "richText", "image",          "shape",    "line",     "region",
                                             "barCode",  "systemVariable", "checkBox", "subReport"};
inline constexpr const char* kEventKinds[] = {"beforePrint", "beforeGenerate", "onPrint",
                                              "onGetText",   "endFirstPass",   "afterPrint"};
inline constexpr const char* kTextAlignments[] = {"left", "center", "right"};
inline constexpr const char* kTextFits[] = {"elide", "wrap", "shrink"};
inline constexpr const char* kImageSizings[] = {"normal", "stretch", "scale", "center"};
inline constexpr const char* kShapeTypes[] = {"rectangle", "roundRect", "ellipse", "circle", "square"};
inline constexpr const char* kLinePositions[] = {"top", "bottom", "left", "right"};
inline constexpr const char* kSystemVariableKinds[] = {"pageNo", "pageCount", "pageNoOfCount", "date",
                                                       "time",   "dateTime",  "recordNo",      "pageSetDesc"};
inline constexpr const char* kCalcKinds[] = {"sum", "count", "min", "max", "average"};
inline constexpr const char* kColumnDirections[] = {"across", "down"};
inline constexpr const char* kOrientations[] = {"portrait", "landscape"};
inline constexpr const char* kPaperKinds[] = {"A4", "Letter", "Custom"};
inline constexpr const char* kReportUnits[] = {"mm", "in", "pt"};

static_assert(std::size(kBandKinds) == kBandKindCount);
static_assert(std::size(kItemKinds) == kItemKindCount);
static_assert(std::size(kEventKinds) == kEventKindCount);
static_assert(std::size(kTextAlignments) == kTextAlignmentCount);
static_assert(std::size(kTextFits) == kTextFitCount);
static_assert(std::size(kImageSizings) == kImageSizingCount);
static_assert(std::size(kShapeTypes) == kShapeTypeCount);
static_assert(std::size(kLinePositions) == kLinePositionCount);
static_assert(std::size(kSystemVariableKinds) == kSystemVariableKindCount);
static_assert(std::size(kCalcKinds) == kCalcKindCount);
static_assert(std::size(kColumnDirections) == kColumnDirectionCount);
static_assert(std::size(kOrientations) == kOrientationCount);
static_assert(std::size(kPaperKinds) == kPaperKindCount);
static_assert(std::size(kReportUnits) == kReportUnitsCount);
} // namespace names

} // namespace cave::report
