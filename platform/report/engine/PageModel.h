// The generated pages: what each page shows, in millimetres from the page's
// top left corner, independent of any device. The preview paints it, the
// printer and the PDF writer render it, tests compare its dumps.
#pragma once

#include "ReportExport.h"
#include "ReportTypes.h"
#include "TqlComponents.h"

#include <QImage>
#include <QJsonDocument>

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <functional>

#include <iterator>
#include <memory>
#include <vector>

namespace cave::report {

enum class ElementKind { Text = 0, RichText = 1, Image = 2, Shape = 3, Line = 4, BarCode = 5, CheckBox = 6 };
inline constexpr const char* kElementKindNames[] = {"text", "richText", "image",   "shape",
                                                    "line", "barCode",  "checkBox"};

struct CAVE_REPORT_EXPORT PageElement {
    ElementKind kind = ElementKind::Text;
    QString name; // the component that printed it
    QString band; // the band's name, else its kind word
    QRectF rect;  // mm on the page

    // Text: lines as laid out (joined with '\n'), drawn from the top of the
    // box one line height apart; rich text: HTML drawn at the box's width.
    QString text;
    ReportFont font;
    TextAlignment alignment = TextAlignment::Left;
    double lineHeight = 0; // mm
    QColor background;     // invalid: none

    // Image.
    QImage image;
    QString imageSource;
    ImageSizing sizing = ImageSizing::Normal;

    // Shape, line, region frame, check box.
    ShapeType shape = ShapeType::Rectangle;
    LinePosition linePosition = LinePosition::Top;
    QColor brush;        // invalid: not filled
    QColor pen;          // invalid: no outline
    double penWidth = 0; // points
    bool checked = false;

    // Bar code: bar edges as fractions of the box's width (x, width) pairs,
    // and the bar height in mm (the text, when shown, goes below it).
    std::vector<std::pair<double, double>> bars;
    double barHeight = 0;
    bool showText = false;
};

struct CAVE_REPORT_EXPORT Page {
    int number = 1;
    std::vector<PageElement> elements;
};

class PageStore;

// The pages of a document, kept packed: each page added is encoded (names,
// fonts and pictures shared between pages) and the encoded pages move to a
// temporary file once they outgrow a few megabytes, so that a document of
// thousands of pages holds little memory. Reading a page decodes a copy of
// it; a text's page-count mark reads as the number of pages of the list.
// Copies share the packed pages.
class CAVE_REPORT_EXPORT PageList {
  public:
    class const_iterator {
      public:
        using iterator_category = std::input_iterator_tag;
        using value_type = Page;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = Page;
        const_iterator(const PageList* list, int index) : m_list(list), m_index(index) {}
        Page operator*() const { return (*m_list)[m_index]; }
        const_iterator& operator++()
        {
            ++m_index;
            return *this;
        }
        bool operator==(const const_iterator& other) const { return m_index == other.m_index; }

      private:
        const PageList* m_list;
        int m_index;
    };

    PageList();
    ~PageList();
    PageList(const PageList&);
    PageList& operator=(const PageList&);
    PageList(PageList&&) noexcept;
    PageList& operator=(PageList&&) noexcept;

    int size() const { return int(m_entries.size()); }
    bool empty() const { return m_entries.empty(); }
    Page operator[](int index) const;
    Page back() const { return (*this)[size() - 1]; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

    void push_back(const Page& page);
    // Counts a page without keeping what it shows (the first of two passes).
    void pushEmpty(int number);
    void clear();

    // The character a text carries where the page count goes.
    static QChar pageCountMark() { return QChar(0xE000); }

  private:
    struct Entry {
        qint64 offset = 0;
        qint32 size = 0; // 0: a page without elements
        int number = 1;
    };
    std::shared_ptr<PageStore> m_store;
    std::vector<Entry> m_entries;
};

struct CAVE_REPORT_EXPORT ReportDocument {
    QString reportName;
    QString title;             // the report's title, when it has one
    QSizeF pageSize{210, 297}; // mm
    PageList pages;

    int pageCount() const { return int(pages.size()); }

    // The whole model as JSON (format "corkhaven-page-model", version 1):
    // page size, then per page its elements with kind, name, band, box (mm,
    // two decimals) and what they show (text, font, picture source and pixel
    // size, bar code data and bar count, colours).
    QJsonDocument toJson() const;
    // The same JSON written page by page to `write` (indented), so that a
    // long document is never held whole; false as soon as `write` refuses.
    bool writeJson(const std::function<bool(const QByteArray&)>& write) const;
    // One line per element, "p<page> <kind> <name> <x>,<y> <w>x<h> ...":
    // the form golden tests compare.
    QString toText() const;
    // The texts of every page in order (one string per text element).
    QStringList texts() const;
};

} // namespace cave::report
