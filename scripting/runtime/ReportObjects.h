// The scripts' handles of the report engine's objects: components, pipelines and the fonts of
// text items. The engine says when it destroys an object; its handles go then, so a handle
// held by a script never reaches a later object that gets the same address.
#pragma once

#include "qsObjectTable.h"

namespace cave::report {
class TqlCustomText;
} // namespace cave::report

namespace cave::qs {

class TqsFontObject;

// The live reference of an engine object under the script class `className`.
TqsObjectRef qsReportObject(void* object, const QByteArray& className);
// The font object of a text item (made on first use, forgotten with the item).
TqsFontObject* qsReportFont(report::TqlCustomText& item);
// Drops the handles of an object and of its font.
void qsForgetReportObject(const void* object);

} // namespace cave::qs
