/*
 * Turns engine objects into references from the shared object table and keeps one font bridge per
 * text item, made on first request under a mutex. The first call of either function registers
 * qsForgetReportObject as an object-gone listener for as long as the library stays loaded. When
 * the engine destroys an object, its table entry, its font bridge and that bridge's own table
 * entry are all dropped.
 */
#include "ReportObjects.h"

#include "qsBridgeObjects.h"

#include "ObjectLifetime.h"
#include "TqlComponents.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include <memory>

namespace cave::qs {

using namespace cave::report;

namespace {

// A report item's font as the font bridge sees it.
class ReportFontObject : public TqsFontObject {
  public:
    explicit ReportFontObject(TqlCustomText& item) : m_item(item) {}
    int styles() const override
    {
        const ReportFont& f = m_item.font();
        // Bit 1 is bold, 2 italic, 4 underline: a bold underlined font gives 5.
        return (f.bold ? 1 : 0) | (f.italic ? 2 : 0) | (f.underline ? 4 : 0);
    }
    void setStyles(int styles) override
    {
        ReportFont& f = m_item.font();
        f.bold = styles & 1;
        f.italic = styles & 2;
        f.underline = styles & 4; // the engine's fonts have no strikeout
    }

  private:
    TqlCustomText& m_item;
};

QMutex g_fontMutex;
QHash<const void*, std::shared_ptr<ReportFontObject>> g_fonts;

// While this library is loaded the engine tells it of every object it destroys.
struct Listening {
    Listening() { addObjectGoneListener(&qsForgetReportObject); }
    ~Listening() { removeObjectGoneListener(&qsForgetReportObject); }
};

void listen()
{
    static Listening listening;
}

} // namespace

TqsObjectRef qsReportObject(void* object, const QByteArray& className)
{
    listen();
    return TqsObjectTable::resolve(TqsObjectTable::add(object, className));
}

TqsFontObject* qsReportFont(TqlCustomText& item)
{
    listen();
    QMutexLocker lock(&g_fontMutex);
    auto& font = g_fonts[&item];
    if (!font)
        font = std::make_shared<ReportFontObject>(item);
    return font.get();
}

void qsForgetReportObject(const void* object)
{
    TqsObjectTable::removePointer(object);
    // The bridge is taken out under the lock, and its table entry is then removed outside it.
    std::shared_ptr<ReportFontObject> font;
    {
        QMutexLocker lock(&g_fontMutex);
        font = g_fonts.take(object);
    }
    if (font)
        TqsObjectTable::removePointer(font.get());
}

} // namespace cave::qs
