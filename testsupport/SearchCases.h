// One table of what a user types into a search and the stored names it
// finds, shared by every search: the grid's filter row, the producers'
// quick search and letters, the dishes' search and letters. One name is
// stored as Windows-1252 bytes, as a script of another program writes it.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace cave::test {

struct StoredName {
    int key;
    QByteArray bytes; // as stored in a CHARACTER SET NONE column
};

inline QList<StoredName> searchNames()
{
    return {
        {901, QByteArray("Ch\xC3\xA2teau Margaux")},
        {902, QByteArray("CH\xC3\x82TEAU LATOUR")},
        {903, QByteArray("Chateau Simple")},
        {904, QByteArray("C\xC3\xB4te de b\xC5\x93uf")},
        {905, QByteArray("Coteaux du Layon")},
        {906, QByteArray("B\xC5\x93uf bourguignon")},
        {907, QByteArray("\xC5\x92noth\xC3\xA8que Durand")},
        {908, QByteArray("Domaine 100% bio")},
        {909, QByteArray("Clos_du_Val")},
        {910, QByteArray("Ch\xE2teau d'Yquem")}, // Windows-1252
        {911, QByteArray("Coulée de Serrant")},
    };
}

// The name as an SQL literal of its bytes (x'...').
inline QString storedLiteral(const StoredName& name)
{
    return QStringLiteral("x'%1'").arg(QString::fromLatin1(name.bytes.toHex()));
}

// The keys of the table among the keys a list shows, once each, ascending.
inline QList<int> tableKeys(const QStringList& shown)
{
    QList<int> keys;
    for (const StoredName& n : searchNames()) {
        if (shown.contains(QString::number(n.key)))
            keys << n.key;
    }
    return keys;
}

struct TypedSearch {
    const char* typed; // UTF-8
    QList<int> found;  // keys, ascending
};

inline QList<TypedSearch> typedSearches()
{
    return {
        {"chateau", {901, 902, 903, 910}},
        {"CHÂTEAU", {901, 902, 903, 910}},
        {"cote", {904, 905}},
        {"Côte", {904, 905}},
        {"boeuf", {904, 906}},
        {"bœuf", {904, 906}},
        {"oe", {904, 906, 907}},
        {"_", {909}},
        {"%", {908}},
        {"teau", {901, 902, 903, 905, 910}},
        // Three characters, where the dish search starts: as wildcards they
        // would also find " du" and " b".
        {"_du", {909}},
        {"% b", {908}},
    };
}

struct LetterSearch {
    const char* letter;
    QList<int> found;
};

inline QList<LetterSearch> letterSearches()
{
    return {
        {"C", {901, 902, 903, 904, 905, 909, 910, 911}},
        {"B", {906}},
        {"O", {907}},
        {"D", {908}},
    };
}

} // namespace cave::test
