/*
 * Builds the knowledge base's request addresses from a base address, and turns user names into
 * upload file names.
 */
#include "KnowledgeBaseAddress.h"

#include <QUrl>

namespace cave::winesheet {

namespace {

QString encoded(const QString& value)
{
    // Percent-encodes every character but the unreserved ones; a ',' decimal separator becomes
    // "%2C".
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

QString trimmedBase(QString base)
{
    while (base.endsWith(u'/'))
        base.chop(1);
    return base;
}

} // namespace

QString findUrl(const QString& base, const QString& text, QChar decimalSeparator)
{
    return trimmedBase(base) + QStringLiteral("/bdd/find.php?s=") + encoded(text) + QStringLiteral("&decsep=") +
           encoded(decimalSeparator);
}

QString varietiesUrl(const QString& base, const QString& wineId, QChar decimalSeparator)
{
    return trimmedBase(base) + QStringLiteral("/bdd/getcepage.php?id=") + encoded(wineId) + QStringLiteral("&decsep=") +
           encoded(decimalSeparator);
}

QString producerUrl(const QString& base, const QString& producerId)
{
    return trimmedBase(base) + QStringLiteral("/bdd/getprod.php?id=") + encoded(producerId);
}

QString addUrl(const QString& base, const QString& path, const QString& fileName)
{
    // Only the file name is encoded; `path` is appended as it is given.
    return trimmedBase(base) + path + QStringLiteral("?f=") + encoded(fileName);
}

QString FoldAccents(const QString& text)
{
    static const struct {
        const char16_t* letters;
        char16_t plain;
    } kFolds[] = {
        {u"àáâãäå", u'a'}, {u"òóôõöø", u'o'}, {u"èéêë", u'e'},   {u"ç", u'c'},      {u"ìíîï", u'i'}, {u"ùúûü", u'u'},
        {u"ÿ", u'y'},      {u"ñ", u'n'},      {u"ÀÁÂÃÄÅ", u'A'}, {u"ÒÓÔÕÖØ", u'O'}, {u"ÈÉÊË", u'E'}, {u"Ç", u'C'},
        {u"ÌÍÎÏ", u'I'},   {u"ÙÚÛÜ", u'U'},   {u"Ÿ", u'Y'},      {u"Ñ", u'N'},
    };
    QString out = text;
    // Each character is looked up in every group, and a character in no group, such as 'ß', is
    // kept unchanged.
    for (QChar& c : out)
        for (const auto& fold : kFolds)
            if (std::u16string_view(fold.letters).find(c.unicode()) != std::u16string_view::npos)
                c = QChar(fold.plain);
    return out;
}

QString uploadFileName(const QString& userName)
{
    QString name;
    // Example: "Cave Été-1" folds to "Cave Ete-1", lower-cases to "cave ete-1", loses its space
    // and gives "caveete-1.txt".
    for (QChar c : FoldAccents(userName).toLower())
        if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_' || c == u'-')
            name += c;
    // Empty when no character is kept, as with a name made only of spaces.
    return name.isEmpty() ? QString() : name + QStringLiteral(".txt");
}

} // namespace cave::winesheet
