// Grid layouts with the recent list, the three exports read back, and the
// grid's print preview.
#include "LayoutsAndExports.h"
#include "MainWindowFixture.h"

#include "DataGrid.h"
#include "DisplayTexts.h"
#include "Globals.h"
#include "GridPrintLayout.h"
#include "GridPrintPreview.h"
#include "GroupingModel.h"
#include "LingwerkPrintSys3.h"
#include "ProgramLanguage.h"
#include "RecentGrids.h"
#include "Settings.h"
#include "TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QTimer>
#include <QUrl>
#include <QXmlStreamReader>

#include <zip.h>

#include <functional>

namespace cave::shell::test {
namespace {

// Takes the files the desktop is asked to open.
class OpenedFiles : public QObject {
    Q_OBJECT
  public:
    // Registering this object for the file scheme makes QDesktopServices::openUrl on a file URL
    // call open() here instead of the desktop. The destructor removes the handler, so the object
    // must live for as long as the exports run.
    OpenedFiles() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~OpenedFiles() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QStringList paths;
  public slots:
    void open(const QUrl& url) { paths << url.toLocalFile(); }
};

// Reads one archive entry whole. The result is empty when the archive cannot be opened or has no
// entry of that name. Reading stops when zip_fread returns 0 or an error.
QByteArray zipEntry(const QString& archive, const char* name)
{
    int error = 0;
    zip_t* zip = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &error);
    if (!zip)
        return {};
    QByteArray out;
    if (zip_file_t* file = zip_fopen(zip, name, 0)) {
        char buffer[65536];
        zip_int64_t n = 0;
        while ((n = zip_fread(file, buffer, sizeof buffer)) > 0)
            out.append(buffer, int(n));
        zip_fclose(file);
    }
    zip_close(zip);
    return out;
}

// The number format code of each cell style of a workbook.
QList<QString> styleFormats(const QByteArray& stylesXml)
{
    // codes maps each declared numFmtId to its format code. formats gets one entry for each xf
    // under cellXfs, in order, so its index is a cell's style number. A built-in id with no numFmt
    // element gives an empty string.
    QMap<int, QString> codes;
    QList<QString> formats;
    bool inCellXfs = false;
    QXmlStreamReader xml(stylesXml);
    while (!xml.atEnd()) {
        xml.readNext();
        // In a SpreadsheetML styles part, numFmts comes before cellXfs, so every code is known
        // before the xf that refers to it.
        if (xml.isStartElement() && xml.name() == QLatin1String("numFmt"))
            codes.insert(xml.attributes().value(QLatin1String("numFmtId")).toInt(),
                         xml.attributes().value(QLatin1String("formatCode")).toString());
        // name() matches both the start and the end tag, so the flag turns on at <cellXfs> and off
        // at </cellXfs>. Elements under cellStyleXfs have a different parent name and stay out.
        if (xml.name() == QLatin1String("cellXfs"))
            inCellXfs = xml.isStartElement();
        if (inCellXfs && xml.isStartElement() && xml.name() == QLatin1String("xf"))
            formats << codes.value(xml.attributes().value(QLatin1String("numFmtId")).toInt());
    }
    return formats;
}

struct SheetCell {
    QString ref;
    // The t attribute is empty for numeric cells, "inlineStr" for inline text, and so on.
    QString type; // "" for numbers
    int style = 0;
    QString value; // <v> or inline text
};

// rows must point to a counter the caller has set. It gains one for each row element. Cells come
// back in document order, with the style 0 when there is no s attribute.
QList<SheetCell> sheetCells(const QByteArray& sheetXml, int* rows)
{
    QList<SheetCell> cells;
    QXmlStreamReader xml(sheetXml);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("row"))
            ++*rows;
        if (xml.name() == QLatin1String("c")) {
            const QXmlStreamAttributes a = xml.attributes();
            cells.append({a.value(QLatin1String("r")).toString(), a.value(QLatin1String("t")).toString(),
                          a.value(QLatin1String("s")).toInt(), QString()});
        }
        // A <v>, or the <t> inside an inline string, fills the most recent cell. One that comes
        // before any cell is dropped.
        if ((xml.name() == QLatin1String("v") || xml.name() == QLatin1String("t")) && !cells.isEmpty())
            cells.last().value = xml.readElementText();
    }
    return cells;
}

// The cells of a sheet by reference ("B3"), with the number format of each.
struct Sheet {
    QMap<QString, SheetCell> cells;
    QList<QString> formats;
    int rows = 0;

    // Both parts are read from the archive on construction. Cells are keyed by their reference, so
    // a QMap walk visits them in string order of reference.
    Sheet(const QString& xlsx) : formats(styleFormats(zipEntry(xlsx, "xl/styles.xml")))
    {
        for (const SheetCell& c : sheetCells(zipEntry(xlsx, "xl/worksheets/sheet1.xml"), &rows))
            cells.insert(c.ref, c);
    }
    // The column letters of the header cell holding `caption`.
    QString column(const QString& caption) const
    {
        for (const SheetCell& c : cells) {
            if (c.ref.endsWith(QLatin1String("1")) && c.ref.size() <= 3 && c.value == caption)
                return c.ref.chopped(1);
        }
        return QString();
    }
    // The row whose cell in `column` holds `text`.
    int rowOf(const QString& column, const QString& text) const
    {
        // The text after the letters must be a positive row number, and the first character after
        // them must not be a letter. That way column "A" matches "A3" but not "AB3". The number
        // check comes first, so a reference equal to the letters is never indexed past its end.
        for (const SheetCell& c : cells) {
            if (c.ref.startsWith(column) && c.ref.mid(column.size()).toInt() > 0 && c.value == text &&
                !c.ref.at(column.size()).isLetter())
                return c.ref.mid(column.size()).toInt();
        }
        // -1 means no cell in that column holds the text.
        return -1;
    }
    // "type|value|format" of a cell; type "n" for numbers.
    QString describe(const QString& column, int row) const
    {
        // A missing cell gives a default SheetCell whose reference is empty. Otherwise the result
        // reads like "n|3|" for a number in a style with no format code.
        const SheetCell c = cells.value(column + QString::number(row));
        if (c.ref.isEmpty())
            return QStringLiteral("empty");
        return (c.type.isEmpty() ? QStringLiteral("n") : c.type) + QLatin1Char('|') + c.value + QLatin1Char('|') +
               formats.value(c.style);
    }
};

using LayoutsAndExportsTest = MainWindowFixture;

// The ribbon's Save layout, with `name` typed in its dialog and Save pressed.
void saveLayoutAs(TF_Main& w, const QString& name)
{
    // The zero-delay timer runs once the dialog's event loop is up, since trigger blocks until the
    // dialog closes. That blocking is also why capturing name by reference is sound. A failed
    // ASSERT only leaves the lambda.
    QTimer::singleShot(0, [&name] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->selectFile(name);
        static_cast<QDialog*>(dialog)->accept(); // the Save button
    });
    w.actions().A_SaveGrid->trigger();
}

TEST_F(LayoutsAndExportsTest, RecentListKeepsFourNewestFirstWithoutDuplicates)
{
    // The recent list is stored in lastgrids.ini in the data folder, which does not exist before
    // the first push.
    const QString ini = dataFolder() + QStringLiteral("lastgrids.ini");
    const RecentGrids recent(ini);
    EXPECT_FALSE(recent.exists());
    // At most four entries, newest first. Pushing a path that differs only in letter case moves it
    // to the front with the new spelling. An empty push changes nothing yet still succeeds, and
    // '=' and '&' are kept as they are.
    const struct {
        const char* push;
        const char* expected; // "|" between entries
    } steps[] = {
        {"/l/a.grd", "/l/a.grd"},
        {"/l/b.grd", "/l/b.grd|/l/a.grd"},
        {"/l/c.grd", "/l/c.grd|/l/b.grd|/l/a.grd"},
        {"/l/d.grd", "/l/d.grd|/l/c.grd|/l/b.grd|/l/a.grd"},
        {"/l/e.grd", "/l/e.grd|/l/d.grd|/l/c.grd|/l/b.grd"},
        {"/L/C.GRD", "/L/C.GRD|/l/e.grd|/l/d.grd|/l/b.grd"},
        {"", "/L/C.GRD|/l/e.grd|/l/d.grd|/l/b.grd"},
        {"/l/x=1 & co.grd", "/l/x=1 & co.grd|/L/C.GRD|/l/e.grd|/l/d.grd"},
    };
    for (const auto& s : steps) {
        ASSERT_TRUE(recent.push(QString::fromUtf8(s.push)));
        EXPECT_EQ(recent.entries().join(QLatin1Char('|')), QString::fromUtf8(s.expected)) << s.push;
    }
    // The entries sit in a [Fichiers] section under keys 0 to 3, with 0 the newest, so no key 4 is
    // ever written.
    const QByteArray text = cave::test::readFile(ini);
    EXPECT_TRUE(text.contains("[Fichiers]")) << text.constData();
    EXPECT_TRUE(text.contains("0=/l/x=1 & co.grd")) << text.constData();
    EXPECT_FALSE(text.contains("4=")) << text.constData();
    // The menu caption drops the folder and the suffix and doubles '&', because a single '&' in a
    // Qt action text marks a shortcut.
    EXPECT_EQ(RecentGrids::menuCaption(QStringLiteral("/l/x=1 & co.grd")), QStringLiteral("x=1 && co"));
}

TEST_F(LayoutsAndExportsTest, SavedLayoutsFillTheMenuAndReopenAsStored)
{
    wine(1, QStringLiteral("Alpha"), 2);
    wine(2, QStringLiteral("Beta"), 3);
    TF_Main& w = activatedWindow();
    LayoutsAndExports& layouts = w.layouts();
    ui::DataGrid& grid = *w.grid();
    EXPECT_TRUE(layouts.recentActions().isEmpty()) << "no lastgrids.ini yet";
    w.actions().A_ShowAll->setChecked(false);

    const QString first = dataFolder() + QStringLiteral("Rouge & Blanc.grd");
    const QString second = dataFolder() + QStringLiteral("plain.grd");
    // Grouping, a hidden column, a width, an order, a descending sort and a filter are all set, so
    // the saved text covers every part of the arrangement.
    grid.setGrouping({QStringLiteral("PAY_NOM")});
    grid.setColumnVisible(QStringLiteral("VIN_CUVEE"), false);
    grid.setColumnWidth(QStringLiteral("VIN_DOMAINE_CHATEAU"), 233);
    grid.setColumnOrder({QStringLiteral("VIN_QTE"), QStringLiteral("VIN_DOMAINE_CHATEAU")});
    grid.sortBy(QStringLiteral("VIN_QTE"), Qt::DescendingOrder);
    grid.setColumnFilter(QStringLiteral("VIN_DOMAINE_CHATEAU"), QStringLiteral("Beta"));
    const QByteArray arranged = ui::layoutToText(grid.saveLayout());
    // Saving also stores the file as the last-grid setting and pushes it onto the recent list.
    layouts.saveGridTo(first);
    EXPECT_EQ(settings::GetLastGridName(), first);

    // The grid is reset to its default layout, with no grouping and no filter, before the second
    // save, so the two files differ.
    grid.restoreLayout({});
    grid.setGrouping({});
    grid.clearFilter();
    layouts.saveGridTo(second);
    ASSERT_EQ(layouts.recentActions().size(), 2);
    // The recent actions run newest first. Their icon text has no folder and no suffix and keeps a
    // single '&'.
    EXPECT_EQ(layouts.recentActions()[0]->iconText(), QStringLiteral("plain"));
    EXPECT_EQ(layouts.recentActions()[1]->iconText(), QStringLiteral("Rouge & Blanc")) << "shown as typed";

    // Reopened from the menu: the whole arrangement comes back.
    layouts.recentActions()[1]->trigger();
    EXPECT_EQ(ui::layoutToText(grid.saveLayout()), arranged);
    EXPECT_EQ(grid.grouping(), QStringList{QStringLiteral("PAY_NOM")});
    EXPECT_FALSE(grid.isColumnVisible(QStringLiteral("VIN_CUVEE")));
    EXPECT_EQ(grid.columnWidth(QStringLiteral("VIN_DOMAINE_CHATEAU")), 233);
    EXPECT_EQ(grid.columnOrder().mid(0, 2),
              (QStringList{QStringLiteral("VIN_QTE"), QStringLiteral("VIN_DOMAINE_CHATEAU")}));
    EXPECT_EQ(grid.sortColumn(), QStringLiteral("VIN_QTE"));
    EXPECT_EQ(grid.sortOrder(), Qt::DescendingOrder);
    // The restored filter on "Beta" leaves one record.
    EXPECT_EQ(grid.recordCount(), 1);
    // The current layout file follows whatever was opened.
    EXPECT_EQ(w.state().currentLayoutFile, first);
    EXPECT_EQ(settings::GetLastGridName(), second) << "opening from the list does not write the setting";

    // Loading through the dialog leaves the list alone; a gone file is reported.
    layouts.loadGridFrom(second);
    // Loading through loadGridFrom leaves the recent order as it was: second, then first.
    EXPECT_EQ(RecentGrids(dataFolder() + QStringLiteral("lastgrids.ini")).entries(), (QStringList{second, first}));
    ASSERT_TRUE(QFile::remove(first));
    const QByteArray before = ui::layoutToText(grid.saveLayout());
    // For a file that is gone, the layout stays as it was and a single CanNotFindFile box names
    // the path.
    layouts.OpenRecentGrid(first);
    EXPECT_EQ(ui::layoutToText(grid.saveLayout()), before);
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_TRUE(boxes()[0].startsWith(QStringLiteral("CanNotFindFile\t"))) << boxes()[0].toStdString();
    EXPECT_TRUE(boxes()[0].contains(first)) << boxes()[0].toStdString();
}

TEST_F(LayoutsAndExportsTest, ALayoutNameGetsItsSuffixAndOneThatFailsToLoadIsNotRemembered)
{
    wine(1, QStringLiteral("Alpha"), 2);
    TF_Main& w = activatedWindow();
    LayoutsAndExports& layouts = w.layouts();
    ui::DataGrid& grid = *w.grid();

    // Typed without a suffix in the save dialog: written as "A.grd".
    grid.setColumnVisible(QStringLiteral("VIN_CUVEE"), false);
    const QString saved = dataFolder() + QStringLiteral("A.grd");
    // The name is typed without a suffix. Only the .grd file is written, and it becomes the
    // last-grid setting and the top recent entry.
    saveLayoutAs(w, dataFolder() + QStringLiteral("A"));
    EXPECT_TRUE(QFileInfo::exists(saved));
    EXPECT_FALSE(QFileInfo::exists(dataFolder() + QStringLiteral("A")));
    EXPECT_EQ(settings::GetLastGridName(), saved);
    EXPECT_EQ(RecentGrids(dataFolder() + QStringLiteral("lastgrids.ini")).entries().value(0), saved);
    // The suffix test ignores letter case, so "B.GRD" is written under that name.
    layouts.saveGridTo(dataFolder() + QStringLiteral("B.GRD"));
    EXPECT_TRUE(QFileInfo::exists(dataFolder() + QStringLiteral("B.GRD"))) << "a suffix in any case is kept";
    // ".0" is not the layout suffix, so ".grd" is added after it.
    layouts.saveGridTo(dataFolder() + QStringLiteral("Cellar 2.0"));
    EXPECT_TRUE(QFileInfo::exists(dataFolder() + QStringLiteral("Cellar 2.0.grd")));

    // A layout of a newer version and an unreadable one: reported, not remembered.
    const QString newer = dataFolder() + QStringLiteral("newer.grd");
    const QString unreadable = dataFolder() + QStringLiteral("unreadable.grd");
    // Putting 9 in front of the stored version raises it, so a stored 1 reads 91.
    ASSERT_TRUE(cave::test::writeFile(newer, cave::test::readFile(saved).replace("Version=", "Version=9")));
    ASSERT_TRUE(cave::test::writeFile(unreadable, "\x01\x02 not a layout"));
    // A known last layout is set first, so the loop can check that a failed load changes neither
    // the setting nor the current file.
    settings::SetLastGridName(dataFolder() + QStringLiteral("Cellar 2.0.grd"));
    // Each bad file is tried by both routes, dialog load and recent-list open. Each route shows
    // exactly one box.
    for (const QString& bad : {newer, unreadable}) {
        SCOPED_TRACE(bad.toStdString());
        const qsizetype shown = boxes().size();
        layouts.loadGridFrom(bad);
        EXPECT_EQ(boxes().size(), shown + 1);
        layouts.OpenRecentGrid(bad);
        EXPECT_EQ(boxes().size(), shown + 2);
        EXPECT_EQ(settings::GetLastGridName(), dataFolder() + QStringLiteral("Cellar 2.0.grd"));
        EXPECT_EQ(w.state().currentLayoutFile, dataFolder() + QStringLiteral("Cellar 2.0.grd"));
    }

    // The next start restores the last layout that loaded, without a message.
    const qsizetype shown = boxes().size();
    // The column is shown again first, so only the restore can hide it once more.
    grid.setColumnVisible(QStringLiteral("VIN_CUVEE"), true);
    settings::SetLastGridName(saved);
    settings::SetUseSavedGrid(true);
    // With saved grids in use and a readable last file, the layout is restored at start-up and no
    // box is added.
    layouts.restoreSavedGrid();
    EXPECT_EQ(boxes().size(), shown);
    EXPECT_FALSE(grid.isColumnVisible(QStringLiteral("VIN_CUVEE")));
}

// In a French session the layout faults and the start-up texts of the last
// layout read in French, and the layout's own fault names the file.
TEST_F(LayoutsAndExportsTest, LayoutMessagesReadInTheSessionsLanguage)
{
    wine(1, QStringLiteral("Alpha"), 2);
    TF_Main& w = activatedWindow();
    LayoutsAndExports& layouts = w.layouts();
    // The language is switched in the globals after the window is up. Only the message texts are
    // expected to follow it.
    globals().languageFile = QStringLiteral("Francais.ISL");
    globals().languageCode = QStringLiteral("FR");
    const QString saved = dataFolder() + QStringLiteral("A.grd");
    saveLayoutAs(w, saved);
    const QString newer = dataFolder() + QStringLiteral("newer.grd");
    const QString other = dataFolder() + QStringLiteral("other.grd");
    ASSERT_TRUE(cave::test::writeFile(newer, cave::test::readFile(saved).replace("Version=", "Version=9")));
    // other.grd holds a recent-list section rather than a layout, so it fails as not a layout.
    ASSERT_TRUE(cave::test::writeFile(other, "[Fichiers]\n0=a.grd\n"));
    const struct {
        const char* name;
        std::function<void()> act;
        const char* key; // null: the window's own error box
        QString words;   // French words of the text, and the file it names
    } cases[] = {
        {"newer layout", [&] { layouts.loadGridFrom(newer); }, nullptr,
         QStringLiteral("version plus récente|") + newer},
        {"not a layout", [&] { layouts.OpenRecentGrid(other); }, nullptr,
         QStringLiteral("n'est pas une présentation|") + other},
        {"last layout gone",
         [&] {
             // A last-grid name pointing at a missing file, with saved grids in use, gives the
             // SavedGridFileMissing box with that path.
             settings::SetUseSavedGrid(true);
             settings::SetLastGridName(dataFolder() + QStringLiteral("gone.grd"));
             layouts.restoreSavedGrid();
         },
         "SavedGridFileMissing", QStringLiteral("n'existe pas|") + dataFolder() + QStringLiteral("gone.grd")},
        {"no last layout",
         [&] {
             // An empty last-grid name gives the SavedGridNoneSaved box.
             settings::SetLastGridName(QString());
             layouts.restoreSavedGrid();
         },
         "SavedGridNoneSaved", QStringLiteral("aucune présentation")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const qsizetype shown = boxes().size();
        c.act();
        ASSERT_EQ(boxes().size(), shown + 1);
        const QString box = boxes().last();
        // Keyed boxes are checked by their prefix. The window's own error box has no key here and
        // is recognised by its French text.
        if (c.key)
            EXPECT_TRUE(box.startsWith(QLatin1String(c.key) + QLatin1Char('\t'))) << box.toStdString();
        else
            EXPECT_TRUE(box.contains(QStringLiteral("n'a pas pu être chargée"))) << box.toStdString();
        // Every '|'-separated piece of words must appear in the box: the French words and, where
        // given, the path.
        for (const QString& word : c.words.split(QLatin1Char('|')))
            EXPECT_TRUE(box.contains(word)) << box.toStdString();
    }
}

// The save dialog asks about the name as typed; a dotted name is written
// with ".grd" after it, so the file it replaces is asked about then.
TEST_F(LayoutsAndExportsTest, ALayoutFileUnderTheLongerNameIsReplacedOnlyOnYes)
{
    wine(1, QStringLiteral("Alpha"), 2);
    TF_Main& w = activatedWindow();
    // The dialog only checks the typed name, which does not exist. The file that would be replaced
    // is the one with ".grd" added.
    const QString typed = dataFolder() + QStringLiteral("Cellar 2.0");
    const QString file = typed + QStringLiteral(".grd");
    const QByteArray old = "old layout";
    ASSERT_TRUE(cave::test::writeFile(file, old));
    w.grid()->setColumnVisible(QStringLiteral("VIN_CUVEE"), false);

    // No, the default: the old file stays and nothing remembers the new one.
    saveLayoutAs(w, typed);
    EXPECT_EQ(cave::test::readFile(file).toStdString(), old.toStdString());
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_TRUE(boxes()[0].startsWith(QStringLiteral("GridLayoutExists\t"))) << boxes()[0].toStdString();
    EXPECT_TRUE(boxes()[0].contains(file)) << boxes()[0].toStdString();
    EXPECT_FALSE(RecentGrids(dataFolder() + QStringLiteral("lastgrids.ini")).exists());
    EXPECT_TRUE(settings::GetLastGridName().isEmpty());
    EXPECT_TRUE(w.state().currentLayoutFile.isEmpty());

    // Answering yes replaces the file with the layout, whose text now mentions the hidden column,
    // and records it as the last grid.
    qputenv("CORKHAVEN_MSGBOX_ANSWER", "yes");
    saveLayoutAs(w, typed);
    qunsetenv("CORKHAVEN_MSGBOX_ANSWER");
    EXPECT_TRUE(cave::test::readFile(file).contains("VIN_CUVEE")) << "replaced by the layout";
    EXPECT_EQ(settings::GetLastGridName(), file);
    EXPECT_EQ(boxes().size(), 2);

    // A new dotted name, and a full name the dialog asked about itself, bring no question.
    saveLayoutAs(w, dataFolder() + QStringLiteral("Cellar 3.1"));
    EXPECT_TRUE(QFileInfo::exists(dataFolder() + QStringLiteral("Cellar 3.1.grd")));
    ASSERT_TRUE(cave::test::writeFile(file, old));
    // saveGridTo with the full name overwrites the old bytes and adds no box.
    w.layouts().saveGridTo(file);
    EXPECT_NE(cave::test::readFile(file), old);
    EXPECT_EQ(boxes().size(), 2) << boxes().join(QLatin1Char('|')).toStdString();
}

TEST_F(LayoutsAndExportsTest, ExportsWriteTheWholeGridToTheDataFolderAndOpenIt)
{
    // One wine has a purchase date for the date check. Another has XML special characters in its
    // name for the escaping checks.
    wine(1, QStringLiteral("Alpha"), 2, QDate(2021, 6, 15));
    wine(2, QStringLiteral("Beta <&> Fils"), 3);
    wine(3, QStringLiteral("Gamma"), 4);
    TF_Main& w = activatedWindow();
    w.actions().A_ShowAll->setChecked(false);
    // Purchases are shown as detail rows. Grouping by the three different quantities makes three
    // groups, and collapsing them checks that the export still writes every row.
    w.actions().A_Show_Entries->trigger();
    w.grid()->setGrouping({QStringLiteral("VIN_QTE")});
    w.grid()->collapseAllGroups();
    // OpenedFiles catches the open requests, so the order of the exports can be checked without
    // the desktop.
    const OpenedFiles opened;

    w.actions().A_Export_HTML->trigger();
    w.actions().A_Export_XML->trigger();
    w.actions().A_Export_Excel->trigger();
    const QString html = dataFolder() + QStringLiteral("exportation.html");
    const QString xml = dataFolder() + QStringLiteral("exportation.xml");
    const QString xlsx = dataFolder() + QStringLiteral("exportation.xlsx");
    EXPECT_EQ(opened.paths, (QStringList{html, xml, xlsx}));
    EXPECT_TRUE(cave::test::readFile(html).contains("Beta &lt;&amp;&gt; Fils"));
    // Reading the XML to its end without an error shows that it is well-formed.
    QXmlStreamReader reader(cave::test::readFile(xml));
    while (!reader.atEnd())
        reader.readNext();
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();

    // The spreadsheet: a header, per group a row, per wine a row and its purchases.
    int rows = 0;
    const QList<SheetCell> cells = sheetCells(zipEntry(xlsx, "xl/worksheets/sheet1.xml"), &rows);
    const QList<QString> formats = styleFormats(zipEntry(xlsx, "xl/styles.xml"));
    // With 1 for the header, 5 lines for each of the 3 groups and 1 for the footer, the sheet has
    // 17 rows.
    EXPECT_EQ(rows, 1 + 3 * (1 + 1 + 2 + 1) + 1)
        << "header; per group its row, the wine, its purchase header and row, the group summary; footer";
    bool numberSeen = false;
    bool dateSeen = false;
    bool textSeen = false;
    for (const SheetCell& c : cells) {
        const QString format = formats.value(c.style);
        // A numeric cell holding 4 whose format is not a date format is the stock of 4 written as
        // a number.
        if (c.type.isEmpty() && c.value == QLatin1String("4") && !format.contains(QLatin1String("yy")))
            numberSeen = true;
        // A date format is the session's date pattern with 'M' lowered to 'm', the spreadsheet's
        // month code. The value is counted in days from QDate(1899, 12, 30), which comes to 44362
        // for the purchase.
        if (c.type.isEmpty() && format == cave::datePattern().replace(QLatin1Char('M'), QLatin1Char('m')))
            dateSeen = dateSeen || c.value.toDouble() == QDate(1899, 12, 30).daysTo(QDate(2021, 6, 15));
        // The inline text is read back already unescaped, so it equals the wine name as typed.
        textSeen = textSeen || (c.type == QLatin1String("inlineStr") && c.value == QLatin1String("Beta <&> Fils"));
    }
    EXPECT_TRUE(numberSeen) << "a stock of 4 written as a number";
    EXPECT_TRUE(dateSeen) << "the purchase date written as a date";
    EXPECT_TRUE(textSeen);
    // Like the backup, the spreadsheet's entries are never restored writable by
    // other users: they carry no Unix mode, so unzip applies the user's umask.
    int error = 0;
    zip_t* zip = zip_open(QFile::encodeName(xlsx).constData(), ZIP_RDONLY, &error);
    ASSERT_NE(zip, nullptr);
    // For an entry made on Unix, the upper 16 bits of its external attributes hold the file mode.
    // Masking with 022 checks that neither group nor others may write.
    for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i) {
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        ASSERT_EQ(zip_file_get_external_attributes(zip, zip_uint64_t(i), 0, &system, &attributes), 0);
        EXPECT_TRUE(system != ZIP_OPSYS_UNIX || ((attributes >> 16) & 022) == 0)
            << zip_get_name(zip, zip_uint64_t(i), 0) << " " << std::oct << (attributes >> 16);
    }
    zip_close(zip);
    // Each time the user is told where the file is.
    ASSERT_EQ(boxes().size(), 3);
    for (const QString& path : {html, xml, xlsx})
        EXPECT_TRUE(boxes().contains(QStringLiteral("ExportWritten\tThe grid is exported to this file:\\n") + path))
            << boxes().join(QLatin1Char('|')).toStdString();
}

TEST_F(LayoutsAndExportsTest, TheSpreadsheetHoldsTheShownTextsAndNumbersWithTheirFormats)
{
    wine(1, QStringLiteral("Alpha"), 2);
    wine(2, QStringLiteral("Beta"), 3);
    // Both wines get type 1 and country 1, so the lookups resolve and both fall into one country
    // group. The temperatures cover a value with a unit, a range and a comma decimal.
    exec({QStringLiteral("UPDATE vins SET vin_code_type_alcool = 1, vin_code_pays = 1, vin_valeur_actuelle = 44.5, "
                         "vin_boire_debut = 2000, vin_apogee_debut = 2001, vin_boire_fin = 2090, "
                         "vin_temp_conservation = '16 °C', vin_temp_consommation = '12-14 °C' WHERE vin_idx = 1"),
          QStringLiteral("UPDATE vins SET vin_code_type_alcool = 1, vin_code_pays = 1, vin_valeur_actuelle = 10, "
                         "vin_temp_conservation = '8,5' WHERE vin_idx = 2")});
    // The bottle image is copied in before the bottle column is shown. The sheet is expected to
    // hold that column's lookup text.
    ASSERT_TRUE(QDir().mkpath(imagesFolder() + QStringLiteral("bottles")));
    ASSERT_TRUE(cave::test::copyFile(cave::test::appFolder() + QStringLiteral("Images/bottles/bottle_red.bmp"),
                                     imagesFolder() + QStringLiteral("bottles/bottle_red.bmp")));
    TF_Main& w = activatedWindow();
    w.actions().A_ShowAll->setChecked(false);
    w.actions().A_ShowWineColoredBottle->trigger();
    ui::DataGrid& grid = *w.grid();
    // Both wines share country 1, so they sit in one group: alpha, then beta, then that group's
    // footer, then the grid footer as the last row.
    grid.setGrouping({QStringLiteral("PAY_NOM")});
    const OpenedFiles opened;
    w.actions().A_Export_Excel->trigger();

    const Sheet sheet(dataFolder() + QStringLiteral("exportation.xlsx"));
    // A grid column id is turned into its sheet letters through the column's caption in the header
    // row. A missing caption is reported at once.
    const auto col = [&](const char* id) {
        const QString letters = sheet.column(grid.column(QLatin1String(id)).caption);
        EXPECT_FALSE(letters.isEmpty()) << id;
        return letters;
    };
    const int alpha = sheet.rowOf(col("VIN_DOMAINE_CHATEAU"), QStringLiteral("Alpha"));
    const int beta = sheet.rowOf(col("VIN_DOMAINE_CHATEAU"), QStringLiteral("Beta"));
    ASSERT_GT(alpha, 0);
    ASSERT_EQ(beta, alpha + 1);
    const int groupFooter = beta + 1;
    const int footer = groupFooter + 1;
    EXPECT_EQ(sheet.rows, footer);
    // The lookup text expected in the bottle column is the type name stored for id 1.
    const QString type = scalar(QStringLiteral("SELECT tal_type FROM l_types_alcools WHERE tal_idx = 1")).toString();
    const QString money = QStringLiteral("#,##0.00");
    const struct {
        const char* what;
        const char* column;
        int row;
        QString expected; // "type|value|format"
    } cases[] = {
        {"lookup text", "BOTTLE", alpha, QStringLiteral("inlineStr|%1|").arg(type)},
        {"indicator text", "INDIC_BOIRE", alpha, QStringLiteral("inlineStr|To drink|")},
        {"price with two decimals", "VIN_VALEUR_ACTUELLE", alpha, QStringLiteral("n|44.5|") + money},
        {"total value with two decimals", "VIN_VALEUR_TOTALE", alpha, QStringLiteral("n|89|") + money},
        {"stock", "VIN_QTE", beta, QStringLiteral("n|3|")},
        {"temperature with its unit", "VIN_TEMP_CONSERVATION", alpha, QStringLiteral("n|16|General\" °C\"")},
        {"temperature typed with a comma", "VIN_TEMP_CONSERVATION", beta, QStringLiteral("n|8.5|")},
        {"temperature range", "VIN_TEMP_CONSOMMATION", alpha, QStringLiteral("inlineStr|12-14 °C|")},
        {"group total", "VIN_VALEUR_TOTALE", groupFooter, QStringLiteral("n|119|#,##0.00")},
        {"group average", "VIN_VALEUR_ACTUELLE", groupFooter, QStringLiteral("n|27.25|#,##0.00")},
        {"group count", "APP_NOM_APPELLATION", groupFooter, QStringLiteral("n|2|0")},
        {"footer total", "VIN_VALEUR_TOTALE", footer, QStringLiteral("n|119|") + money},
        {"footer count", "VIN_DOMAINE_CHATEAU", footer, QStringLiteral("n|2|#")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sheet.describe(col(c.column), c.row), c.expected) << c.what;
}

// Money and dates in the grid, its exports and its printout, as each process
// locale and program language show them: with no locale named, English
// shows no currency sign and dates that read one way only.
TEST_F(LayoutsAndExportsTest, TheGridItsExportsAndItsPrintoutShowMoneyAndDatesAsTheSessionDoes)
{
    wine(1, QStringLiteral("Alpha"), 2, QDate(2026, 12, 13));
    exec({QStringLiteral("UPDATE vins SET vin_valeur_actuelle = 1250 WHERE vin_idx = 1")});
    TF_Main& w = activatedWindow();
    w.actions().A_ShowAll->setChecked(false);
    w.actions().A_Show_Entries->trigger();
    const struct {
        const char* system;
        bool french;
        const char* money;
        const char* date;
        const char* sheetDate; // the spreadsheet's date format
    } cases[] = {
        {"C", false, "1,250.00", "2026-12-13", "yyyy-mm-dd"},
        {"C", true, "1 250,00 €", "13/12/2026", "dd/mm/yyyy"},
        {"en_GB", false, "£1,250.00", "13/12/2026", "dd/mm/yyyy"},
        {"fr_FR", true, "1 250,00 €", "13/12/2026", "dd/mm/yyyy"},
    };
    // Locales separate thousands and units with narrow or plain no-break spaces. Both are turned
    // into plain spaces so one expected text serves every case.
    const auto blanks = [](QString text) {
        return text.replace(QChar(0x202F), QLatin1Char(' ')).replace(QChar(0x00A0), QLatin1Char(' '));
    };
    // The default locale is saved here and restored after the loop, so later tests keep it.
    const QLocale before;
    const OpenedFiles opened;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.system) + (c.french ? " FR" : " EN"));
        globals().languageFile = c.french ? QStringLiteral("Francais.ISL") : QStringLiteral("English.ISL");
        globals().languageCode = c.french ? QStringLiteral("FR") : QStringLiteral("EN");
        // The process locale passes through displayLocale before it becomes the default. The cases
        // show that a French session gets French formats even under "C".
        QLocale::setDefault(displayLocale(QLocale(QLatin1String(c.system))));
        ui::GroupingModel* model = w.grid()->gridModel();
        // The display text is read at wine 1's master row in the price column.
        const QModelIndex price =
            model->findMaster(1).siblingAtColumn(model->columnIndex(QStringLiteral("VIN_VALEUR_ACTUELLE")));
        EXPECT_EQ(blanks(price.data().toString()), QString::fromUtf8(c.money));

        w.actions().A_Export_HTML->trigger();
        const QString html =
            blanks(QString::fromUtf8(cave::test::readFile(dataFolder() + QStringLiteral("exportation.html"))));
        EXPECT_TRUE(html.contains(QString::fromUtf8(c.money))) << c.money;
        EXPECT_TRUE(html.contains(QLatin1String(c.date))) << c.date;

        w.actions().A_Export_Excel->trigger();
        const QList<QString> formats =
            styleFormats(zipEntry(dataFolder() + QStringLiteral("exportation.xlsx"), "xl/styles.xml"));
        EXPECT_TRUE(formats.contains(QLatin1String(c.sheetDate)))
            << QStringList(formats).join(QStringLiteral(" | ")).toStdString();

        QStringList printed;
        // The preview's lines are read while it is open, then it is rejected so the print command
        // returns.
        QTimer::singleShot(0, [&] {
            auto* preview = qobject_cast<ui::GridPrintPreview*>(QApplication::activeModalWidget());
            ASSERT_NE(preview, nullptr);
            for (const ui::PrintLine& line : preview->pagePainter().lines())
                printed << blanks(line.cells.join(QLatin1Char('|')));
            preview->reject();
        });
        w.actions().A_PrintCurrentGrid->trigger();
        const QString print = printed.join(QLatin1Char('\n'));
        EXPECT_TRUE(print.contains(QString::fromUtf8(c.money))) << print.toStdString();
        EXPECT_TRUE(print.contains(QLatin1String(c.date))) << print.toStdString();
    }
    QLocale::setDefault(before);
}

TEST_F(LayoutsAndExportsTest, PrintPreviewIsLandscapeWithTheLocalisationConnectedOnlyMeanwhile)
{
    wine(1, QStringLiteral("Alpha"), 2);
    TF_Main& w = activatedWindow();
    bool shown = false;
    bool connectedMeanwhile = false;
    QString title;
    // Everything is sampled inside the timer, because the print locale is only connected while the
    // preview is open.
    QTimer::singleShot(0, [&] {
        auto* preview = qobject_cast<ui::GridPrintPreview*>(QApplication::activeModalWidget());
        ASSERT_NE(preview, nullptr);
        shown = true;
        connectedMeanwhile = w.printLocale()->connected();
        title = preview->pagePainter().settings().title;
        EXPECT_EQ(preview->pagePainter().settings().orientation, QPageLayout::Landscape);
        EXPECT_GE(preview->pageCount(), 1);
        preview->reject();
    });
    w.actions().A_PrintCurrentGrid->trigger();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(connectedMeanwhile);
    // Once the preview closes, the print locale is disconnected again.
    EXPECT_FALSE(w.printLocale()->connected());
    EXPECT_EQ(title, QStringLiteral("Cellar book"));
}

// The sample cellar as shipped, in the grid as it first shows.
class SampleCellarPrint : public MainWindowFixture {
  protected:
    void SetUp() override
    {
        // The option must be set before the base SetUp, which builds the sandbox from it.
        m_options.database = cave::test::SandboxOptions::Database::Starter;
        MainWindowFixture::SetUp();
    }
};

// The words of a text, each with how often it occurs.
QMap<QString, int> wordCounts(const QString& text)
{
    // Each word is counted as often as it occurs. The counts are compared by minimum, so words
    // that also appear in headers or repeated columns do no harm.
    QMap<QString, int> counts;
    // No-break spaces too (French money and thousands): the PDF's text shows them as blanks.
    static const QRegularExpression blanks(QStringLiteral("[\\s\u00a0\u202f]+"));
    for (const QString& word : text.split(blanks, Qt::SkipEmptyParts))
        ++counts[word];
    return counts;
}

TEST_F(SampleCellarPrint, EveryValueOfTheGridIsPrintedWhole)
{
    TF_Main& w = activatedWindow();
    // The grid's export data is the reference: every row text and the footer texts.
    const ui::GridExportData data = w.grid()->exportData();
    ASSERT_GT(data.recordCount, 5);
    ASSERT_GT(data.columns.size(), 25) << "the cellar book's many columns";
    QStringList values;
    for (const ui::ExportNode& row : data.rows)
        values << row.cells.texts();
    values << data.footer.texts();

    const QString pdf = cave::test::makeTempFolder() + QStringLiteral("/grid.pdf");
    int pages = 0;
    QTimer::singleShot(0, [&] {
        auto* preview = qobject_cast<ui::GridPrintPreview*>(QApplication::activeModalWidget());
        ASSERT_NE(preview, nullptr);
        EXPECT_TRUE(preview->pagePainter().writePdf(pdf).ok());
        const ui::GridPrintLayout& layout = preview->pagePainter().pageLayout();
        // The scaled font must not fall below the readable size. That is why the wide grid must
        // spread over more than one band of columns.
        EXPECT_GE(layout.scale() * ui::GridPrintLayout::kFontPoints, ui::GridPrintLayout::kReadablePoints);
        EXPECT_GT(layout.bands().size(), 1) << "too wide for one page at a readable size";
        QList<int> keys;
        // The two key columns are found in grid order. Every band must begin with them, so each
        // page shows the wine's number and winery.
        for (int c = 0; c < data.columns.size(); ++c) {
            if (data.columns[c].id == QLatin1String("VIN_IDX") ||
                data.columns[c].id == QLatin1String("VIN_DOMAINE_CHATEAU"))
                keys << c;
        }
        ASSERT_EQ(keys.size(), 2);
        for (const QList<int>& band : layout.bands())
            EXPECT_EQ(band.mid(0, 2), keys) << "number and winery on every page";
        pages = preview->pageCount();
        preview->reject();
    });
    w.actions().A_PrintCurrentGrid->trigger();
    ASSERT_GT(pages, 1);

    // Each word of every value is in the printout at least as often as in the grid; nothing is cut short.
    const QString text = cave::test::pdfText(pdf);
    ASSERT_FALSE(text.isEmpty());
    // A value cut short would end in an ellipsis character, so none may occur.
    EXPECT_FALSE(text.contains(QChar(0x2026))) << "no value ends in an ellipsis";
    const QMap<QString, int> printed = wordCounts(text);
    const QMap<QString, int> shown = wordCounts(values.join(QLatin1Char(' ')));
    // Each grid word must be printed at least as many times as it appears in the grid.
    for (auto it = shown.begin(); it != shown.end(); ++it)
        EXPECT_GE(printed.value(it.key()), it.value()) << it.key().toStdString();
}

// Grouped by country and vintage: every page holds records, each group's
// footer shares a page with its last record, one set of column widths holds
// for the whole print, and money reads alike in rows, group footers and the
// footer.
TEST_F(SampleCellarPrint, GroupedPrintKeepsFootersWithTheirRecordsAndMoneyReadsAlike)
{
    TF_Main& w = activatedWindow();
    const QLocale before;
    // A French default locale gives money a currency sign, so the sign check below means
    // something. The old locale is restored after the print.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); // a locale whose money has a sign
    w.grid()->setGrouping({QStringLiteral("PAY_NOM"), QStringLiteral("VIN_MILLESIME")});
    const ui::GridExportData data = w.grid()->exportData();
    int money = -1;
    for (int c = 0; c < data.columns.size(); ++c) {
        if (data.columns[c].id == QLatin1String("VIN_VALEUR_TOTALE"))
            money = c;
    }
    ASSERT_GE(money, 0);
    // What a money text shows besides its digits: the currency sign and its place.
    const auto look = [](QString text) {
        return text.replace(QRegularExpression(QStringLiteral("[0-9]+([.,\u00a0\u202f ][0-9]+)*")),
                            QStringLiteral("9"));
    };

    const QString pdf = cave::test::makeTempFolder() + QStringLiteral("/grouped.pdf");
    QTimer::singleShot(0, [&] {
        auto* preview = qobject_cast<ui::GridPrintPreview*>(QApplication::activeModalWidget());
        ASSERT_NE(preview, nullptr);
        ui::GridPagePainter& painter = preview->pagePainter();
        ASSERT_TRUE(painter.writePdf(pdf).ok());
        const ui::GridPrintLayout& layout = painter.pageLayout();
        const QList<ui::PrintLine>& lines = painter.lines();
        // More than one page of rows is needed, or the page-break rules are never tested.
        ASSERT_GT(layout.rowPages().size(), 1) << "long enough for groups to cross pages";
        QStringList looks;
        for (int p = 0; p < layout.rowPages().size(); ++p) {
            // Each page covers the lines from first up to, but not including, end.
            const auto [first, end] = layout.rowPages()[p];
            // A page that starts with a record repeats both group captions, country and vintage,
            // above it.
            if (lines[first].kind == ui::RowKind::Master) {
                EXPECT_EQ(layout.repeatedCaptions(p).size(), 2) << "country and vintage above page " << p;
            }
            bool record = false;
            for (int i = first; i < end; ++i) {
                const ui::PrintLine& line = lines[i];
                // A record is a master line that is not a footer.
                record = record || (line.kind == ui::RowKind::Master && !line.footer);
                // The money text is sampled from records, group footers and footers, so rows and
                // totals can be compared.
                if (line.kind == ui::RowKind::GroupFooter || line.footer || line.kind == ui::RowKind::Master) {
                    if (!line.cells.value(money).isEmpty())
                        looks << look(line.cells.value(money));
                }
            }
            // Every page holds at least one record and never begins with a group footer or a
            // footer, so each footer stays on the page of its last record.
            EXPECT_TRUE(record) << "a page of footers alone, from line " << first;
            EXPECT_NE(lines[first].kind, ui::RowKind::GroupFooter);
            EXPECT_FALSE(lines[first].footer);
        }
        // After duplicates are removed, a single look remains, and it is not the bare "9" of money
        // with no sign.
        looks.removeDuplicates();
        EXPECT_EQ(looks.size(), 1) << looks.join(QStringLiteral(" | ")).toStdString();
        EXPECT_NE(looks.value(0), QStringLiteral("9")) << "money shows its sign";
        preview->reject();
    });
    w.actions().A_PrintCurrentGrid->trigger();
    QLocale::setDefault(before);
    // A written PDF starts with its "%PDF" signature.
    EXPECT_TRUE(cave::test::readFile(pdf).startsWith("%PDF"));
}

} // namespace
} // namespace cave::shell::test

#include "LayoutsAndExportsTest.moc"
