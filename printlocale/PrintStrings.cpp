// Process-wide current texts of the print-system strings.
#include "PrintStrings.h"

#include <QHash>
#include <QStringList>

namespace cave::printlocale {

namespace {

// Builds one text per table entry in table order, so list position i always holds the text of
// kPrintStrings[i].
QStringList builtInTexts()
{
    QStringList texts;
    texts.reserve(kPrintStringCount);
    for (const PrintString& s : kPrintStrings)
        texts.append(QString::fromUtf8(s.text));
    return texts;
}

QStringList& currentTexts()
{
    // Created from the built-in texts on first use and shared by every caller in the process;
    // changes last until a reset.
    static QStringList texts = builtInTexts();
    return texts;
}

const QHash<QString, int>& keyIndex()
{
    // Built once on first call; if a key appeared twice in the table, insert would keep only its
    // last position.
    static const QHash<QString, int> index = [] {
        QHash<QString, int> h;
        for (int i = 0; i < kPrintStringCount; ++i)
            h.insert(QLatin1String(kPrintStrings[i].key), i);
        return h;
    }();
    return index;
}

} // namespace

int printStringIndex(const QString& key)
{
    return keyIndex().value(key, -1);
}

QString printSystemText(const QString& key)
{
    const int i = printStringIndex(key);
    return i < 0 ? key : currentTexts().at(i);
}

QString printSystemText(const char* key)
{
    return printSystemText(QString::fromLatin1(key));
}

void setPrintSystemText(int index, const QString& text)
{
    // An index of -1, as printStringIndex gives for an unknown key, falls outside the range and is
    // ignored.
    if (index >= 0 && index < kPrintStringCount)
        currentTexts()[index] = text;
}

void resetPrintSystemTexts()
{
    currentTexts() = builtInTexts();
}

} // namespace cave::printlocale
