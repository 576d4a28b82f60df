/*
 * Decides whether a plug-in block names a wine: "" and "0" do not, while "12" and any non-numeric
 * text do; a block whose reading throws counts as naming one.
 */
#include "WineKeyBlock.h"

#include "DllParams.h"

namespace cave::stock {

bool blockNamesAWine(const char* block) noexcept
{
    try {
        const QString text = DllParams::fromBlock(block).value(QStringLiteral("_CLE"));
        bool number = false;
        const int key = text.toInt(&number);
        return !text.isEmpty() && !(number && key == 0);
    } catch (...) {
        return true;
    }
}

} // namespace cave::stock
