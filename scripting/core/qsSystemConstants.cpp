// Predefined constants: colours, output devices, Null.
#include "qsLangInfo.h"

#include "qsValueFactory.h"

#include <QVariant>

namespace cave::qs {

namespace {

struct ColourConstant {
    const char* name;
    quint32 bits; // stored as the signed 32-bit Integer of this pattern
};

// Names are compared case-insensitively against this table. Colours come before devices, and the
// first match wins.
constexpr ColourConstant kColours[] = {
    {"clAqua", 0xFFFF00},
    {"clBlack", 0},
    {"clBlue", 0xFF0000},
    {"clDkGray", 0x808080},
    {"clFuchsia", 0xFF00FF},
    {"clGray", 0x808080},
    {"clGreen", 0x8000},
    {"clLime", 0xFF00},
    {"clLtGray", 0xC0C0C0},
    {"clMaroon", 0x80},
    {"clNavy", 0x800000},
    {"clOlive", 0x8080},
    {"clPurple", 0x800080},
    {"clRed", 0xFF},
    {"clSilver", 0xC0C0C0},
    {"clTeal", 0x808000},
    {"clWhite", 0xFFFFFF},
    {"clYellow", 0xFFFF},
    {"clBackground", 0xFF000001},
    {"clActiveCaption", 0xFF000002},
    {"clInactiveCaption", 0xFF000003},
    {"clMenu", 0xFF000004},
    {"clWindow", 0xFF000005},
    {"clWindowFrame", 0xFF000006},
    {"clMenuText", 0xFF000007},
    {"clWindowText", 0xFF000008},
    {"clCaptionText", 0xFF000009},
    {"clActiveBorder", 0xFF00000A},
    {"clInactiveBorder", 0xFF00000B},
    {"clAppWorkSpace", 0xFF00000C},
    {"clHighlight", 0xFF00000D},
    {"clHightlightText", 0xFF00000E},
    {"clBtnFace", 0xFF00000F},
    {"clBtnShadow", 0xFF000010},
    {"clGrayText", 0xFF000011},
    {"clBtnText", 0xFF000012},
    {"clInactiveCaptionText", 0xFF000013},
    {"clBtnHighlight", 0xFF000014},
    {"cl3DDkShadow", 0xFF000015},
    {"cl3DLight", 0xFF000016},
    {"clInfoText", 0xFF000017},
    {"clInfoBk", 0xFF000018},
    {"clNone", 0x1FFFFFFF},
};

struct DeviceConstant {
    const char* name;
    const char* value;
};

// dtFile and dtTextFile both answer TextFile.
constexpr DeviceConstant kDevices[] = {
    {"dtScreen", "Screen"},
    {"dtPrinter", "Printer"},
    {"dtFile", "TextFile"},
    {"dtTextFile", "TextFile"},
    {"dtReportTextFile", "ReportTextFile"},
    {"dtArchive", "ArchiveFile"},
};

bool same(const QByteArray& name, const char* constant)
{
    // qstricmp compares only up to the first NUL byte, which is why qsIsSystemConstant rejects
    // names containing one.
    return qstricmp(name.constData(), constant) == 0;
}

} // namespace

bool qsIsSystemConstant(const QByteArray& name, TqsValue*& value)
{
    value = nullptr;
    // With an embedded NUL, "clRed" followed by a NUL and more bytes would match clRed. Such names
    // and empty ones are not constants.
    if (name.isEmpty() || name.contains('\0'))
        return false;
    for (const ColourConstant& c : kColours) {
        if (same(name, c.name)) {
            // Patterns above 0x7FFFFFFF become negative: 0xFF000001 gives -16777215. Each
            // successful lookup makes a new value object.
            value = qsNewIntegerValue(qint32(c.bits)); // two's complement since C++20
            return true;
        }
    }
    for (const DeviceConstant& d : kDevices) {
        if (same(name, d.name)) {
            value = qsNewStringValue(QByteArray(d.value));
            return true;
        }
    }
    if (same(name, "Null")) {
        // Null is a variant value holding std::nullptr_t.
        value = qsNewVariantValue(QVariant::fromValue(nullptr));
        return true;
    }
    // value stays nullptr when nothing matches.
    return false;
}

} // namespace cave::qs
