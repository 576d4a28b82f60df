// Names in the order the program language gives them: letters with their
// accented forms ("Saint-Émilion" before "Saint-Estèphe", "Écueil" before
// "Zellenberg"), case and accents breaking ties only. Every list of names
// the user reads is put in this order, whatever order the engine gave.
#pragma once

#include <QCollator>
#include <QString>

#include <vector>

namespace cave {

// The collation of the program language.
QCollator nameCollator();

// Three-way comparison in the collation; texts it holds equal ("e\u0301"
// and "é") are ordered by their code points, so only identical texts tie.
int compareNames(const QCollator& collator, const QString& a, const QString& b);

// The rank of each text in that order, from 0; identical texts share a
// rank. Each distinct text is collated once, so long lists rank fast.
std::vector<int> nameRanks(const std::vector<QString>& texts, const QCollator& collator);

} // namespace cave
