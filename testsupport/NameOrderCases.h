// Names whose order by code points (the engine's order of the bytes of a
// CHARACTER SET NONE column) is not the language's: accented first letters,
// accents inside a word, a ligature. Every list of names a user reads is
// checked against it, in English and in French.
#pragma once

#include <QString>
#include <QStringList>

namespace cave::test {

// As stored, in this order: neither the language's order nor the bytes'.
inline QStringList namesAsStored()
{
    return {QStringLiteral("Zellenberg"),    QStringLiteral("Saint-Estèphe"), QStringLiteral("Écueil"),
            QStringLiteral("Saint-Émilion"), QStringLiteral("Œuilly"),        QStringLiteral("Eguisheim"),
            QStringLiteral("Saint-Julien"),  QStringLiteral("Épernay"),       QStringLiteral("Ay")};
}

// The language's order (the same in English and in French).
inline QStringList namesInOrder()
{
    return {QStringLiteral("Ay"),
            QStringLiteral("Écueil"),
            QStringLiteral("Eguisheim"),
            QStringLiteral("Épernay"),
            QStringLiteral("Œuilly"),
            QStringLiteral("Saint-Émilion"),
            QStringLiteral("Saint-Estèphe"),
            QStringLiteral("Saint-Julien"),
            QStringLiteral("Zellenberg")};
}

// The names of the table among `shown`, in the order shown.
inline QStringList namesShown(const QStringList& shown)
{
    QStringList names;
    for (const QString& text : shown) {
        if (namesAsStored().contains(text.trimmed()))
            names << text.trimmed();
    }
    return names;
}

} // namespace cave::test
