/*
 * Encodes text as a Code 39 symbol with libzint and reduces the symbol's first row of modules to
 * runs of bars, each stored as a start and width in fractions of the symbol width.
 */
#include "Code39.h"

#include <zint.h>

#include <memory>

namespace cave::report {

namespace {

struct SymbolDeleter {
    void operator()(zint_symbol* s) const { ZBarcode_Delete(s); }
};

// Reads the bit for one column from row 0, packed eight columns per byte, lowest bit first.
bool moduleSet(const zint_symbol& s, int column)
{
    return (s.encoded_data[0][column >> 3] >> (column & 7)) & 1;
}

} // namespace

Code39Symbol encodeCode39(const QString& data)
{
    Code39Symbol out;
    out.text = data.toUpper();
    if (data.isEmpty()) {
        out.error = QStringLiteral("No data");
        return out;
    }
    std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
    if (!symbol) {
        out.error = QStringLiteral("libzint could not create a symbol");
        return out;
    }
    symbol->symbology = BARCODE_CODE39;
    const QByteArray bytes = out.text.toLatin1();
    const int rc =
        ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(bytes.constData()), int(bytes.size()));
    // Return codes below ZINT_ERROR are warnings and still yield a symbol.
    if (rc >= ZINT_ERROR) {
        out.error = QString::fromLatin1(symbol->errtxt);
        return out;
    }
    out.modules = symbol->width;
    if (out.modules <= 0) {
        out.error = QStringLiteral("Empty symbol");
        return out;
    }
    int start = -1;
    // Running one past the last module closes a bar that reaches the end: with 10 modules and
    // columns 2-4 set, the bar is (0.2, 0.3).
    for (int c = 0; c <= out.modules; ++c) {
        const bool set = c < out.modules && moduleSet(*symbol, c);
        if (set && start < 0)
            start = c;
        if (!set && start >= 0) {
            out.bars.emplace_back(double(start) / out.modules, double(c - start) / out.modules);
            start = -1;
        }
    }
    out.ok = true;
    return out;
}

} // namespace cave::report
