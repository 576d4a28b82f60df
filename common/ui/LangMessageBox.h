// Message and question boxes whose texts come from the language file by key.
#pragma once

#include "Language.h"

namespace cave {

// Shows the key's text (the key itself when it has none) with the program's
// title as caption; flags 0 give 0x51000. Always answers 2.
int ShowLangMessage(unsigned flags, const QString& key, const QStringList& args = {},
                    const QString& section = QString());

// A yes/no question whose default button is No; answers 6 (yes) or 7 (no).
int AskLangQuestion(const QString& key, const QStringList& args = {}, const QString& section = QString());

} // namespace cave
