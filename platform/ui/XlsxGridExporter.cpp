/*
 * Writes a grid export as an .xlsx workbook through libxlsxwriter. SheetWriter builds one
 * worksheet from GridExportData in a single pass: it sets the column widths, writes a bold caption
 * row that stays frozen, then walks the row nodes recursively (group captions, records with their
 * detail levels, group summaries) and writes the footer last. A node's nesting depth becomes its
 * row's outline level. Number formats are made on first use and cached. writeBook creates and
 * closes a workbook at a path, writeFile writes it beside the target before it replaces the
 * target, and write builds it in a temporary folder and copies its bytes to the device.
 */
#include "XlsxGridExporter.h"

#include "CheckedWrite.h"
#include "DisplayTexts.h"
#include "GridExportData.h"
#include "ValueCompare.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <cerrno>
#include <string>

namespace cave::ui {

namespace {

// startRow clamps depth to this, so nodes nested deeper than seven levels all share outline level
// 7.
constexpr int kMaxOutlineLevel = 7; // the format's deepest outline

bool isPictureDigit(QChar c)
{
    return c == QLatin1Char('0') || c == QLatin1Char('#');
}

QString quoted(QString text)
{
    // Makes the literal part of a number format. Quotes inside the text are dropped because they
    // would end the literal early. Empty text gives an empty string, so no stray "" is added.
    return text.isEmpty() ? QString() : QLatin1Char('"') + text.remove(QLatin1Char('"')) + QLatin1Char('"');
}

// The spreadsheet's number format for a grid picture and a unit: "# ##0.00"
// gives #,##0.00 (grouped by the reader's locale), "0.00 L" gives 0.00" L",
// no picture the general format.
QString sheetFormat(const QString& picture, const QString& unit)
{
    // Finds the first and last '0' or '#'. For "0.00 L" they are at 0 and 3, so the body is "0.00"
    // and the suffix is " L".
    qsizetype first = -1;
    qsizetype last = -1;
    for (qsizetype i = 0; i < picture.size(); ++i) {
        if (isPictureDigit(picture[i])) {
            first = first < 0 ? i : first;
            last = i;
        }
    }
    // A picture with no digits leaves the number unformatted. For example, picture "" with unit "
    // °C" gives General" °C".
    if (first < 0)
        return QStringLiteral("General") + quoted(picture + unit);
    QString body = picture.mid(first, last - first + 1);
    // Spaces inside the digit run become the spreadsheet's ',' group separator: "# ##0.00" becomes
    // #,##0.00, and the reader's locale chooses the grouping character. A ',' in the picture is
    // kept as it is.
    body.replace(QLatin1Char(' '), QLatin1Char(','));
    return quoted(picture.left(first)) + body + quoted(picture.mid(last + 1) + unit);
}

// The display pattern of dates in a spreadsheet's letters: months are m,
// quoted text stays literal.
std::string sheetDateFormat(const QString& qtPattern)
{
    // Qt's single quotes switch literal mode and are written as double quotes. Outside quotes,
    // Qt's month letter 'M' becomes 'm', so "dd.MM.yyyy" gives dd.mm.yyyy.
    QString out;
    bool quoted = false;
    for (const QChar c : qtPattern) {
        if (c == QLatin1Char('\'')) {
            quoted = !quoted;
            out += QLatin1Char('"');
        } else {
            out += !quoted && c == QLatin1Char('M') ? QLatin1Char('m') : c;
        }
    }
    return out.toStdString();
}

lxw_datetime toExcel(const QDateTime& t)
{
    const QDate d = t.date();
    const QTime h = t.time();
    // Milliseconds go into the fractional seconds, so 12 s 250 ms becomes 12.25.
    return {d.year(), d.month(), d.day(), h.hour(), h.minute(), double(h.second()) + h.msec() / 1000.0};
}

// Writes one worksheet of a workbook; call write once. m_row starts at lxw_row_t(-1), so the first
// startRow wraps it to row 0. Every later row goes strictly below the previous one, which the
// workbook's constant-memory mode requires.
class SheetWriter {
  public:
    SheetWriter(lxw_workbook* book, const GridExportData& data) : m_book(book), m_data(data)
    {
        // A null name lets the library name the sheet.
        m_sheet = workbook_add_worksheet(book, nullptr);
        m_bold = workbook_add_format(book);
        format_set_bold(m_bold);
        const std::string date = sheetDateFormat(datePattern());
        m_date = workbook_add_format(book);
        format_set_num_format(m_date, date.c_str());
        m_dateTime = workbook_add_format(book);
        // Date-times get the date pattern plus hours and minutes. The seconds are stored but not
        // shown.
        format_set_num_format(m_dateTime, (date + " hh:mm").c_str());
    }

    void write()
    {
        // A grid width in pixels becomes a width in characters at 7 pixels each: 140 px gives 20.
        for (int c = 0; c < m_data.columns.size(); ++c)
            worksheet_set_column(m_sheet, lxw_col_t(c), lxw_col_t(c), m_data.columns[c].width / 7.0, nullptr);
        textRow(captions(m_data.columns), 0, m_bold);
        // Freezes the caption row so it stays visible while scrolling.
        worksheet_freeze_panes(m_sheet, 1, 0);
        for (const ExportNode& n : m_data.rows)
            node(n, 0);
        if (!m_data.footer.isEmpty())
            typedRow(m_data.footer, 0, 0, true);
    }

  private:
    static QStringList captions(const QList<ExportColumn>& columns)
    {
        QStringList out;
        for (const ExportColumn& c : columns)
            out << c.caption;
        return out;
    }

    void startRow(int level, lxw_format* format = nullptr)
    {
        // Advances to the next row first, so a row's cells are always written on the row this call
        // opened.
        ++m_row;
        const int outline = std::min(level, kMaxOutlineLevel);
        // Row options are set only for outlined or formatted rows. A passed format becomes the
        // row's default, which also covers its empty cells.
        if (outline > 0 || format) {
            lxw_row_col_options options = {LXW_FALSE, uint8_t(outline), LXW_FALSE};
            worksheet_set_row_opt(m_sheet, m_row, LXW_DEF_ROW_HEIGHT, format, &options);
        }
    }

    void text(int column, const QString& value, lxw_format* format = nullptr)
    {
        // An empty text writes nothing, so the cell stays blank instead of holding an empty
        // string.
        if (!value.isEmpty())
            worksheet_write_string(m_sheet, m_row, lxw_col_t(column), value.toUtf8().constData(), format);
    }

    void textRow(const ExportCells& cells, int level, lxw_format* format = nullptr)
    {
        startRow(level, format);
        for (int c = 0; c < cells.size(); ++c)
            text(c, cells.text(c), format);
    }

    // first: the sheet column of the row's first cell; bold: summaries.
    void typedRow(const ExportCells& cells, int level, int first = 0, bool bold = false)
    {
        startRow(level, bold ? m_bold : nullptr);
        for (int c = 0; c < cells.size(); ++c)
            cell(first + c, cells, c, bold);
    }

    // Numbers (with the picture of their text) and dates keep their type;
    // anything else is the text the grid shows. A cell whose text is empty
    // stays empty.
    void cell(int column, const ExportCells& cells, int index, bool bold)
    {
        const QVariant value = cells.value(index);
        const lxw_col_t col = lxw_col_t(column);
        // Dates are recognised by their stored type. Only other values are asked for a number.
        const int type = value.metaType().id();
        const bool typed = type == QMetaType::QDate || type == QMetaType::QDateTime;
        const std::optional<CellNumber> n = typed ? std::nullopt : cells.number(index);
        // A number or date whose export text is empty stays blank. For example, a "#" column shows
        // 0 as nothing, so no 0 is written.
        if ((typed || n) && !cells.hasText(index))
            return;
        if (type == QMetaType::QDate) {
            // A bare date is written as midnight of that day and uses the date-only format.
            lxw_datetime d = toExcel(QDateTime(value.toDate(), QTime(0, 0)));
            worksheet_write_datetime(m_sheet, m_row, col, &d, m_date);
        } else if (type == QMetaType::QDateTime) {
            lxw_datetime d = toExcel(value.toDateTime());
            worksheet_write_datetime(m_sheet, m_row, col, &d, m_dateTime);
        } else if (n) {
            worksheet_write_number(m_sheet, m_row, col, n->value, numberFormat(*n, bold));
        } else {
            // Any other value is written as the text the grid shows, bold in summaries.
            text(column, cells.text(index), bold ? m_bold : nullptr);
        }
    }

    // One format per picture, unit and weight, made when first needed.
    lxw_format* numberFormat(const CellNumber& n, bool bold)
    {
        // A plain number with no unit needs no number format; it takes only the weight.
        if (n.picture.isEmpty() && n.unit.isEmpty())
            return bold ? m_bold : nullptr;
        // The 0x1f separator keeps picture and unit apart, so "0.0"+" L" and "0.0 "+"L" get
        // different keys. The '*' marks the bold variant.
        QString key = n.picture + QChar(0x1f) + n.unit;
        if (bold)
            key += QLatin1Char('*');
        // The reference inserts a null entry on the first lookup. The format is then made once and
        // reused for every later cell with the same key.
        lxw_format*& format = m_numberFormats[key];
        if (!format) {
            format = workbook_add_format(m_book);
            format_set_num_format(format, sheetFormat(n.picture, n.unit).toUtf8().constData());
            if (bold)
                format_set_bold(format);
        }
        return format;
    }

    void node(const ExportNode& n, int depth)
    {
        switch (n.kind) {
        case RowKind::Group:
            // A group is a bold row holding only its caption in the first column. Its children are
            // outlined one level deeper.
            startRow(depth, m_bold);
            text(0, n.text, m_bold);
            for (const ExportNode& c : n.children)
                node(c, depth + 1);
            break;
        case RowKind::GroupFooter:
            typedRow(n.cells, depth, 0, true);
            break;
        case RowKind::Master:
            typedRow(n.cells, depth);
            for (const ExportNode& level : n.children)
                detailLevel(level, depth + 1);
            break;
        // Other node kinds produce no row.
        default:
            break;
        }
    }

    void detailLevel(const ExportNode& level, int depth)
    {
        // A detail node pointing at an unknown level is skipped together with its rows.
        if (level.level < 0 || level.level >= m_data.levels.size())
            return;
        QStringList header = captions(m_data.levels[level.level].columns);
        // The header row puts the level's text in the first column and the level's column captions
        // after it, matching detail cells that start at column 1.
        header.prepend(level.text);
        textRow(header, depth, m_bold);
        for (const ExportNode& row : level.children)
            typedRow(row.cells, depth, 1); // detail cells start under the second column
    }

    lxw_workbook* m_book;
    const GridExportData& m_data;
    QHash<QString, lxw_format*> m_numberFormats;
    lxw_worksheet* m_sheet = nullptr;
    lxw_format* m_bold = nullptr;
    lxw_format* m_date = nullptr;
    lxw_format* m_dateTime = nullptr;
    // Unsigned -1, so the first row written is 0.
    lxw_row_t m_row = lxw_row_t(-1);
};

} // namespace

OpResult XlsxGridExporter::writeFile(const GridExportData& data, const QString& path,
                                     const std::atomic<bool>* stop) const
{
    const QString beside = temporaryPathBeside(path);
    // A failed write removes the partial file beside the target and leaves the target untouched.
    if (const OpResult written = writeBook(data, beside); !written) {
        QFile::remove(beside);
        return written;
    }
    // The library writes the book in one go: a stop asked meanwhile keeps the old file.
    if (stop && *stop) {
        QFile::remove(beside);
        return OpResult::failure(kStoppedText);
    }
    // Only a complete, unstopped book reaches this point and takes the place of path.
    return replaceWithWritten(beside, path);
}

OpResult XlsxGridExporter::writeBook(const GridExportData& data, const QString& path) const
{
    // Its own temporary files go beside the book too, not to a tmpfs.
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    // Constant-memory mode is on, with the library's temporary files in folder. That buffer must
    // stay alive until workbook_close, which it does as a local. The const_cast is needed only
    // because the options struct takes char*.
    lxw_workbook_options options = {LXW_TRUE, const_cast<char*>(folder.constData()), LXW_FALSE};
    lxw_workbook* book = workbook_new_opt(QFile::encodeName(path).constData(), &options);
    if (!book)
        return OpResult::failure(QStringLiteral("The spreadsheet cannot be created."));
    // Everything is written between creating and closing the book. The file itself is produced by
    // workbook_close.
    SheetWriter(book, data).write();
    // Cleared so that an errno left over from earlier calls is not reported as the cause of a
    // close failure.
    errno = 0;
    const lxw_error closed = workbook_close(book);
    if (closed != LXW_NO_ERROR) {
        // The library's text is generic; the system's says what happened (a full disk).
        const QString system = errno != 0 ? systemErrorText() : QString();
        // Gives the system text followed by the library text in parentheses, or the library text
        // alone when errno stayed 0.
        return OpResult::failure(system.isEmpty() ? QString::fromUtf8(lxw_strerror(closed))
                                                  : system + QStringLiteral(" (") +
                                                        QString::fromUtf8(lxw_strerror(closed)) + QLatin1Char(')'));
    }
    return OpResult();
}

OpResult XlsxGridExporter::write(const GridExportData& data, QIODevice& device) const
{
    // The temporary folder and the book inside it are removed when folder goes out of scope, after
    // the bytes have been copied.
    const QTemporaryDir folder;
    if (!folder.isValid())
        return OpResult::failure(folder.errorString());
    const QString path = folder.filePath(QStringLiteral("grid.xlsx"));
    if (const OpResult written = writeBook(data, path); !written)
        return written;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return OpResult::failure(file.errorString());
    const QByteArray bytes = file.readAll();
    // A short write to the device counts as a failure.
    if (device.write(bytes) != bytes.size())
        return OpResult::failure(device.errorString());
    return OpResult();
}

} // namespace cave::ui
