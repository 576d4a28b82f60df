// One answer page of the knowledge base turned into an in-memory table
// through the work files of the data folder: the page is written to
// "<name>.html", its text to "<name>.csv", which is then loaded.
#pragma once

#include "MemData.h"

#include <QStringList>

namespace cave::winesheet {

struct PageLoad {
    enum Outcome {
        Loaded,       // the table holds the answer
        Empty,        // the page had no text; the HTML file was deleted
        CannotDelete, // the old HTML file stayed (detail: its path)
        CannotFind,   // the HTML file is not there after writing (detail: its path)
        LoadFailed,   // the text did not load (detail: the reason)
    };
    Outcome outcome = Empty;
    QString detail;
};

// The trimmed text of an HTML file, as lines; none for an empty file.
QStringList HtmlToText(const QString& htmlFile);

PageLoad loadWebPage(const QByteArray& page, const QString& htmlPath, memdata::MemData& table);

} // namespace cave::winesheet
