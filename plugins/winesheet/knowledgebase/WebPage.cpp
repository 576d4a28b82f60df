/*
 * Turns a web answer into a table through work files. The bytes are written to the HTML path, read
 * back and reduced to plain text by QTextDocument. The lines are then written beside it as a .csv
 * file and loaded by loadSemicolonText. Each stage that fails returns its outcome with a detail
 * for the caller's message.
 */
#include "WebPage.h"

#include "CheckedWrite.h"
#include "SemicolonCsv.h"

#include <QFile>
#include <QFileInfo>
#include <QTextDocument>

namespace cave::winesheet {

QStringList HtmlToText(const QString& htmlFile)
{
    QFile file(htmlFile);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray html = file.readAll();
    // A file of only whitespace counts as empty, like one that cannot be opened.
    if (html.trimmed().isEmpty())
        return {};
    QTextDocument document;
    document.setHtml(QString::fromUtf8(html));
    const QString text = document.toPlainText().trimmed();
    return text.isEmpty() ? QStringList() : text.split(u'\n');
}

namespace {

bool writeFile(const QString& path, const QByteArray& bytes)
{
    return writeFileWhole(path, bytes).ok();
}

} // namespace

PageLoad loadWebPage(const QByteArray& page, const QString& htmlPath, memdata::MemData& table)
{
    // An old file that cannot be removed stops the load, so a previous answer is not read in its
    // place.
    if (QFile::exists(htmlPath) && !QFile::remove(htmlPath))
        return {PageLoad::CannotDelete, htmlPath};
    writeFile(htmlPath, page);
    if (!QFile::exists(htmlPath))
        return {PageLoad::CannotFind, htmlPath};
    const QStringList lines = HtmlToText(htmlPath);
    if (lines.isEmpty()) {
        QFile::remove(htmlPath);
        return {PageLoad::Empty, QString()};
    }
    const QFileInfo info(htmlPath);
    // Example: "data/vin.html" gives "data/vin.csv".
    const QString csvPath = info.path() + u'/' + info.completeBaseName() + QStringLiteral(".csv");
    const QString text = lines.join(u'\n');
    if (!writeFile(csvPath, text.toUtf8()))
        return {PageLoad::LoadFailed, csvPath};
    const Status loaded = loadSemicolonText(text, table);
    if (!loaded)
        return {PageLoad::LoadFailed, loaded.error()};
    return {PageLoad::Loaded, QString()};
}

} // namespace cave::winesheet
