// The font bridge: the style set as Boolean properties.
#include "qsBridgeObjects.h"
#include "qsBridges.h"

namespace cave::qs {

namespace {

struct StyleBit {
    const char* name;
    int bit;
};
// Bit values match TqsFont::styles. Normal is absent, so styleBit gives 0 for it.
constexpr StyleBit kStyles[] = {{"Bold", 1}, {"Italic", 2}, {"Underline", 4}, {"Strikeout", 8}};

// Built once. Create takes only the class parameter, with no owner, unlike the border's Create.
const QList<TqsPropRec>& fontRecords()
{
    static const QList<TqsPropRec> records{
        qsPropRec("Bold", dtBoolean),
        qsPropRec("Italic", dtBoolean),
        qsPropRec("Normal", dtBoolean),
        qsPropRec("Underline", dtBoolean),
        qsPropRec("Strikeout", dtBoolean),
        qsMethodRec("Create", {qsParam("Class", dtClass), qsResult(dtObject, "TFont")}, TqsPropKind::Constructor),
    };
    return records;
}

int styleBit(const QByteArray& name)
{
    for (const StyleBit& s : kStyles) {
        if (qsSameName(name, s.name))
            return s.bit;
    }
    return 0;
}

} // namespace

void TqsTFontRTTI::GetPropList(QList<QByteArray>& names) const
{
    TqsTPersistentRTTI::GetPropList(names);
    qsAppendNames(fontRecords(), names, false);
}

bool TqsTFontRTTI::GetPropRec(const QByteArray& name, TqsPropRec& rec) const
{
    return qsFindPropRec(fontRecords(), name, rec) || TqsTPersistentRTTI::GetPropRec(name, rec);
}

bool TqsTFontRTTI::GetPropValue(const TqsObjectRef& o, const QByteArray& name, const TqsPropBuffer& b) const
{
    // Normal is true only when no style bit is set; any other name with a style bit reads that
    // bit.
    const int styles = o.as<TqsFontObject>()->styles();
    if (qsSameName(name, "Normal"))
        b.as<bool>() = styles == 0;
    else if (const int bit = styleBit(name))
        b.as<bool>() = styles & bit;
    else
        return TqsTPersistentRTTI::GetPropValue(o, name, b);
    return true;
}

bool TqsTFontRTTI::SetPropValue(const TqsObjectRef& o, const QByteArray& name, const TqsPropBuffer& b) const
{
    auto* font = o.as<TqsFontObject>();
    const bool on = b.as<bool>();
    if (qsSameName(name, "Normal")) {
        if (on)
            font->setStyles(0); // false changes nothing
    } else if (const int bit = styleBit(name)) {
        // Read-modify-write of one bit: styles 1 (bold) with Italic set true become 3, and
        // clearing Bold then leaves 2.
        font->setStyles(on ? font->styles() | bit : font->styles() & ~bit);
    } else {
        return TqsTPersistentRTTI::SetPropValue(o, name, b);
    }
    return true;
}

bool TqsTFontRTTI::CallMethod(const TqsObjectRef& o, const QByteArray& name, bool get, TqsMethodParams& p) const
{
    if (!qsSameName(name, "Create"))
        return TqsTPersistentRTTI::CallMethod(o, name, get, p);
    // Any arguments are ignored; the new font's handle goes into the last parameter slot, the
    // result.
    p.setHandle(p.last(), qsAdoptObject(std::make_unique<TqsFont>()));
    return true;
}

int TqsFont::styles() const
{
    // Packs the four QFont flags into bits 1, 2, 4 and 8.
    return (font.bold() ? 1 : 0) | (font.italic() ? 2 : 0) | (font.underline() ? 4 : 0) | (font.strikeOut() ? 8 : 0);
}

void TqsFont::setStyles(int styles)
{
    // Any nonzero masked value turns a flag on; bits above 8 are ignored.
    font.setBold(styles & 1);
    font.setItalic(styles & 2);
    font.setUnderline(styles & 4);
    font.setStrikeOut(styles & 8);
}

} // namespace cave::qs
