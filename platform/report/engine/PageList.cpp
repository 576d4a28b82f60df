// The pages of a document packed in a PageStore. A page is encoded as its
// element count, then per element its kind and a mask of the fields that
// differ from a default element, followed by those fields in mask order.
#include "PageModel.h"

#include "PageStore.h"

#include <cstring>

namespace cave::report {

namespace {

// Every field of PageElement is encoded below: a field added there needs its
// bit, its writer and its reader here.
static_assert(sizeof(PageElement) == 352, "PageElement changed: encode the new field in PageList.cpp");

// Bits of the per-element mask. writeElement and readElement handle the fields in this same order,
// which is their order in the bytes.
enum Field : quint32 {
    Name = 1u << 0,
    Band = 1u << 1,
    Rect = 1u << 2,
    Text = 1u << 3,
    Font = 1u << 4,
    Alignment = 1u << 5,
    LineHeight = 1u << 6,
    Background = 1u << 7,
    Image = 1u << 8,
    ImageSource = 1u << 9,
    Sizing = 1u << 10,
    Shape = 1u << 11,
    LinePos = 1u << 12,
    Brush = 1u << 13,
    Pen = 1u << 14,
    PenWidth = 1u << 15,
    Checked = 1u << 16,
    Bars = 1u << 17,
    BarHeight = 1u << 18,
    ShowText = 1u << 19,
};

class Writer {
  public:
    explicit Writer(PageStore& store) : m_store(store) {}
    QByteArray bytes;

    void u8(quint8 v) { bytes.append(char(v)); }
    // Writes 7 bits at a time, low bits first, with the high bit marking that more follow: 300
    // becomes 0xAC 0x02.
    void varint(quint64 v)
    {
        while (v >= 0x80) {
            u8(quint8(v | 0x80));
            v >>= 7;
        }
        u8(quint8(v));
    }
    // Doubles are copied as raw bytes, so they follow the host's byte order.
    void real(double v) { bytes.append(reinterpret_cast<const char*>(&v), sizeof v); }
    void text(const QString& s)
    {
        // Inline strings are a UTF-16 code unit count followed by the raw code units.
        varint(quint64(s.size()));
        bytes.append(reinterpret_cast<const char*>(s.constData()), s.size() * qsizetype(sizeof(QChar)));
    }
    // Shared strings go into the store's string table, and only their id is written.
    void shared(const QString& s) { varint(m_store.stringId(s)); }
    void colour(const QColor& c)
    {
        // One tag byte: 0 for an invalid colour, or 1 followed by the four 16-bit channels as
        // varints.
        if (!c.isValid()) {
            u8(0);
            return;
        }
        u8(1);
        const QRgba64 v = c.rgba64();
        for (quint16 part : {v.red(), v.green(), v.blue(), v.alpha()})
            varint(part);
    }
    void image(const QImage& img) { varint(m_store.imageId(img)); }

  private:
    PageStore& m_store;
};

class Reader {
  public:
    Reader(const QByteArray& bytes, const PageStore& store) : m_bytes(bytes), m_store(store) {}

    bool ok() const { return m_ok; }
    quint8 u8()
    {
        // Reading past the end marks the reader failed and yields 0, so callers can check ok()
        // after a run of reads instead of after each.
        if (m_pos >= m_bytes.size()) {
            m_ok = false;
            return 0;
        }
        return quint8(m_bytes[m_pos++]);
    }
    quint64 varint()
    {
        quint64 v = 0;
        // Stops at the first byte without the continuation bit, after 64 bits, or on failure; a
        // failed u8 returns 0, whose clear high bit also ends the loop.
        for (int shift = 0; shift < 64 && m_ok; shift += 7) {
            const quint8 b = u8();
            v |= quint64(b & 0x7f) << shift;
            if (!(b & 0x80))
                break;
        }
        return v;
    }
    double real()
    {
        double v = 0;
        if (m_pos + qsizetype(sizeof v) > m_bytes.size()) {
            m_ok = false;
            return 0;
        }
        std::memcpy(&v, m_bytes.constData() + m_pos, sizeof v);
        m_pos += sizeof v;
        return v;
    }
    QString text()
    {
        const auto n = qsizetype(varint());
        const qsizetype bytes = n * qsizetype(sizeof(QChar));
        // The length is checked against the bytes left before allocating, so a corrupt count fails
        // instead of reading past the buffer.
        if (n < 0 || m_pos + bytes > m_bytes.size()) {
            m_ok = false;
            return {};
        }
        QString s(n, Qt::Uninitialized);
        std::memcpy(s.data(), m_bytes.constData() + m_pos, size_t(bytes));
        m_pos += bytes;
        return s;
    }
    // Ids index the PageStore's tables, which must be the store the page was written with.
    QString shared() { return m_store.string(quint32(varint())); }
    QColor colour()
    {
        if (u8() == 0)
            return {};
        quint16 parts[4];
        for (quint16& p : parts)
            p = quint16(varint());
        return QColor::fromRgba64(parts[0], parts[1], parts[2], parts[3]);
    }
    QImage image() { return m_store.image(quint32(varint())); }

  private:
    const QByteArray& m_bytes;
    const PageStore& m_store;
    qsizetype m_pos = 0;
    bool m_ok = true;
};

quint32 fieldsOf(const PageElement& e)
{
    // A field is written only when it differs from a default-constructed element; strings, images
    // and bars are judged by emptiness rather than by comparison.
    static const PageElement d;
    quint32 m = 0;
    const auto set = [&m](bool differs, Field f) {
        if (differs)
            m |= f;
    };
    set(!e.name.isEmpty(), Name);
    set(!e.band.isEmpty(), Band);
    set(e.rect != d.rect, Rect);
    set(!e.text.isEmpty(), Text);
    set(!(e.font == d.font), Font);
    set(e.alignment != d.alignment, Alignment);
    set(e.lineHeight != d.lineHeight, LineHeight);
    set(e.background != d.background, Background);
    set(!e.image.isNull(), Image);
    set(!e.imageSource.isEmpty(), ImageSource);
    set(e.sizing != d.sizing, Sizing);
    set(e.shape != d.shape, Shape);
    set(e.linePosition != d.linePosition, LinePos);
    set(e.brush != d.brush, Brush);
    set(e.pen != d.pen, Pen);
    set(e.penWidth != d.penWidth, PenWidth);
    set(e.checked != d.checked, Checked);
    set(!e.bars.empty(), Bars);
    set(e.barHeight != d.barHeight, BarHeight);
    set(e.showText != d.showText, ShowText);
    return m;
}

// Each element is a kind byte, a varint mask, then each masked field in Field order; readElement
// must mirror every step.
void writeElement(Writer& w, const PageElement& e)
{
    const quint32 m = fieldsOf(e);
    w.u8(quint8(e.kind));
    w.varint(m);
    if (m & Name)
        w.shared(e.name);
    if (m & Band)
        w.shared(e.band);
    if (m & Rect) {
        for (double v : {e.rect.x(), e.rect.y(), e.rect.width(), e.rect.height()})
            w.real(v);
    }
    if (m & Text)
        w.text(e.text);
    if (m & Font) {
        w.shared(e.font.family);
        w.real(e.font.size);
        // Font style is one byte: bold 1, italic 2, underline 4.
        w.u8(quint8((e.font.bold ? 1 : 0) | (e.font.italic ? 2 : 0) | (e.font.underline ? 4 : 0)));
        w.colour(e.font.colour);
    }
    if (m & Alignment)
        w.u8(quint8(e.alignment));
    if (m & LineHeight)
        w.real(e.lineHeight);
    if (m & Background)
        w.colour(e.background);
    if (m & Image)
        w.image(e.image);
    if (m & ImageSource)
        w.shared(e.imageSource);
    if (m & Sizing)
        w.u8(quint8(e.sizing));
    if (m & Shape)
        w.u8(quint8(e.shape));
    if (m & LinePos)
        w.u8(quint8(e.linePosition));
    if (m & Brush)
        w.colour(e.brush);
    if (m & Pen)
        w.colour(e.pen);
    if (m & PenWidth)
        w.real(e.penWidth);
    if (m & Checked)
        w.u8(e.checked ? 1 : 0);
    if (m & Bars) {
        w.varint(e.bars.size());
        for (const auto& [x, width] : e.bars) {
            w.real(x);
            w.real(width);
        }
    }
    if (m & BarHeight)
        w.real(e.barHeight);
    if (m & ShowText)
        w.u8(e.showText ? 1 : 0);
}

PageElement readElement(Reader& r)
{
    PageElement e;
    e.kind = ElementKind(r.u8());
    const auto m = quint32(r.varint());
    if (m & Name)
        e.name = r.shared();
    if (m & Band)
        e.band = r.shared();
    if (m & Rect) {
        // Each real is read in its own statement because the order in which function arguments are
        // evaluated is unspecified; only the last read may sit inside the call.
        const double x = r.real();
        const double y = r.real();
        const double w = r.real();
        e.rect = QRectF(x, y, w, r.real());
    }
    if (m & Text)
        e.text = r.text();
    if (m & Font) {
        e.font.family = r.shared();
        e.font.size = r.real();
        const quint8 flags = r.u8();
        e.font.bold = flags & 1;
        e.font.italic = flags & 2;
        e.font.underline = flags & 4;
        e.font.colour = r.colour();
    }
    if (m & Alignment)
        e.alignment = TextAlignment(r.u8());
    if (m & LineHeight)
        e.lineHeight = r.real();
    if (m & Background)
        e.background = r.colour();
    if (m & Image)
        e.image = r.image();
    if (m & ImageSource)
        e.imageSource = r.shared();
    if (m & Sizing)
        e.sizing = ImageSizing(r.u8());
    if (m & Shape)
        e.shape = ShapeType(r.u8());
    if (m & LinePos)
        e.linePosition = LinePosition(r.u8());
    if (m & Brush)
        e.brush = r.colour();
    if (m & Pen)
        e.pen = r.colour();
    if (m & PenWidth)
        e.penWidth = r.real();
    if (m & Checked)
        e.checked = r.u8() != 0;
    if (m & Bars) {
        const quint64 n = r.varint();
        // Stops once the reader fails, so a corrupt count cannot loop long.
        for (quint64 i = 0; i < n && r.ok(); ++i) {
            const double x = r.real();
            e.bars.emplace_back(x, r.real());
        }
    }
    if (m & BarHeight)
        e.barHeight = r.real();
    if (m & ShowText)
        e.showText = r.u8() != 0;
    return e;
}

} // namespace

// Copies share one PageStore through the shared pointer while keeping separate entry lists.
PageList::PageList() = default;
PageList::~PageList() = default;
PageList::PageList(const PageList&) = default;
PageList& PageList::operator=(const PageList&) = default;
PageList::PageList(PageList&&) noexcept = default;
PageList& PageList::operator=(PageList&&) noexcept = default;

void PageList::push_back(const Page& page)
{
    // A page with no elements takes no bytes; its entry has size 0.
    if (page.elements.empty()) {
        pushEmpty(page.number);
        return;
    }
    // The store is created on the first non-empty page.
    if (!m_store)
        m_store = std::make_shared<PageStore>();
    Writer w(*m_store);
    w.varint(page.elements.size());
    for (const PageElement& e : page.elements)
        writeElement(w, e);
    // The entry records the offset returned by append, the byte count and the page number.
    m_entries.push_back({m_store->append(w.bytes), qint32(w.bytes.size()), page.number});
}

void PageList::pushEmpty(int number)
{
    m_entries.push_back({0, 0, number});
}

void PageList::clear()
{
    // Clearing drops only this list's reference to the store; copies still holding it keep it.
    m_entries.clear();
    m_store.reset();
}

// An out-of-range index gives a default Page, and an empty entry gives a page with just its
// number.
Page PageList::operator[](int index) const
{
    Page page;
    if (index < 0 || index >= size())
        return page;
    const Entry& entry = m_entries[size_t(index)];
    page.number = entry.number;
    if (entry.size == 0 || !m_store)
        return page;
    const QByteArray bytes = m_store->read(entry.offset, entry.size);
    Reader r(bytes, *m_store);
    const quint64 count = r.varint();
    const QString mark(pageCountMark());
    const QString pages = QString::number(size());
    // The reservation is capped so a corrupt count cannot force a huge allocation.
    page.elements.reserve(size_t(std::min<quint64>(count, 100000)));
    // Decoding stops at the first failed read and keeps the elements decoded before it.
    for (quint64 i = 0; i < count && r.ok(); ++i) {
        PageElement e = readElement(r);
        if (!r.ok())
            break;
        // The page-count mark is replaced with the current number of pages on every read, so a
        // page stored before the last page existed still shows the final total: with 12 pages, the
        // mark reads back as 12.
        if (e.kind == ElementKind::Text && e.text.contains(mark))
            e.text.replace(mark, pages);
        page.elements.push_back(std::move(e));
    }
    return page;
}

} // namespace cave::report
