// The messages of template load errors: a key and its English text with %1,
// %2... for the values. The report frame shows the text of the same key from
// the language files (section "TemplateErrors") in their place.
#pragma once

#include "ReportExport.h"

#include <QString>
#include <QStringList>

namespace cave::report {

struct TemplateMessage {
    const char* key;
    const char* english;
};

// Every message, in no particular order.
CAVE_REPORT_EXPORT const TemplateMessage* templateMessages(int* count);

// The English text of a key with its values filled in; the key itself when unknown.
CAVE_REPORT_EXPORT QString templateMessage(const QString& key, const QStringList& args = {});

} // namespace cave::report
