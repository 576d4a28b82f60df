// The packed pages of a document: what goes in reads back field for field,
// in memory, from the temporary file, and when that file cannot be written;
// pictures shown on many pages are kept once.
#include "FileSizeLimit.h"
#include "PageModel.h"
#include "ReportTestKit.h"
#include "SpillFiles.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

using namespace cave::report;

namespace {

QImage picture(int w, int h, const QColor& colour)
{
    // ARGB32 stores 4 bytes per pixel, so a 400×200 picture takes 320,000 bytes and the 120×80
    // page pictures take 38,400 bytes each, or about 4.6 MB over 120 pages.
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(colour);
    // Turning the last pixel blue makes the picture uneven, so a read-back that drops or moves
    // pixels fails the comparison and not only one that loses the fill colour.
    img.setPixelColor(w - 1, h - 1, Qt::blue);
    return img;
}

// One element of every kind, each field away from its default.
std::vector<PageElement> everyKind()
{
    // Seven elements in a fixed order: text, rich text, image, shape, line, bar code and check
    // box. The test compares them index by index, so the read-back must keep this order.
    std::vector<PageElement> out;
    PageElement text;
    text.kind = ElementKind::Text;
    text.name = QStringLiteral("TxtWinery");
    text.band = QStringLiteral("GroupFormatHeader");
    text.rect = QRectF(12.25, 30.5, 80.125, 4.75);
    // The accented letters, guillemets and the embedded newline check that the text keeps its
    // encoding and line break on the way back.
    text.text = QStringLiteral("Château Fèvre\nCuvée « Réserve »");
    text.font = {QStringLiteral("DejaVu Serif"), 8.5, true, true, true, QColor(0x5a, 0x1e, 0x2c)};
    text.alignment = TextAlignment::Right;
    text.lineHeight = 3.87;
    text.background = QColor(246, 240, 236, 128);
    out.push_back(text);

    // Copied from the text element, so the rich text keeps the same name, band, rect, font,
    // alignment, line height and background. Only its kind and text differ.
    PageElement rich = text;
    rich.kind = ElementKind::RichText;
    rich.text = QStringLiteral("<b>Tannins</b> fermes");
    out.push_back(rich);

    PageElement image;
    image.kind = ElementKind::Image;
    image.name = QStringLiteral("ImageEtiquette");
    image.rect = QRectF(140, 2, 44, 27);
    image.image = picture(30, 20, Qt::red);
    image.imageSource = QStringLiteral("label 7.png");
    image.sizing = ImageSizing::Scale;
    out.push_back(image);

    PageElement shape;
    shape.kind = ElementKind::Shape;
    shape.rect = QRectF(0, 1, 186, 29);
    shape.shape = ShapeType::RoundRect;
    shape.brush = QColor(Qt::yellow);
    shape.pen = QColor(Qt::darkGreen);
    shape.penWidth = 0.6;
    out.push_back(shape);

    PageElement line;
    line.kind = ElementKind::Line;
    line.rect = QRectF(10, 10.5, 176, 0.3);
    line.linePosition = LinePosition::Right;
    line.pen = QColor(204, 204, 204);
    line.penWidth = 1.2;
    out.push_back(line);

    PageElement bars;
    bars.kind = ElementKind::BarCode;
    bars.rect = QRectF(5, 8, 70, 18);
    bars.text = QStringLiteral("*000042*");
    // Three pairs of doubles. The comparison in expectSame checks the whole vector, so order and
    // count both matter.
    bars.bars = {{0.0, 0.01}, {0.025, 0.03}, {0.9, 0.1}};
    bars.barHeight = 14.2;
    bars.showText = true;
    bars.lineHeight = 3.8;
    bars.pen = QColor(Qt::black);
    out.push_back(bars);

    PageElement check;
    check.kind = ElementKind::CheckBox;
    check.rect = QRectF(1, 2, 3, 3);
    check.checked = true;
    out.push_back(check);
    return out;
}

// `what` labels each failure with the element it concerns. The font is compared with operator==
// inside EXPECT_TRUE, so a font mismatch prints only the label and not the values.
void expectSame(const PageElement& a, const PageElement& b, const std::string& what)
{
    EXPECT_EQ(a.kind, b.kind) << what;
    EXPECT_EQ(a.name, b.name) << what;
    EXPECT_EQ(a.band, b.band) << what;
    EXPECT_EQ(a.rect, b.rect) << what;
    EXPECT_EQ(a.text, b.text) << what;
    EXPECT_TRUE(a.font == b.font) << what;
    EXPECT_EQ(a.alignment, b.alignment) << what;
    EXPECT_EQ(a.lineHeight, b.lineHeight) << what;
    EXPECT_EQ(a.background, b.background) << what;
    EXPECT_EQ(a.image, b.image) << what;
    EXPECT_EQ(a.imageSource, b.imageSource) << what;
    EXPECT_EQ(a.sizing, b.sizing) << what;
    EXPECT_EQ(a.shape, b.shape) << what;
    EXPECT_EQ(a.linePosition, b.linePosition) << what;
    EXPECT_EQ(a.brush, b.brush) << what;
    EXPECT_EQ(a.pen, b.pen) << what;
    EXPECT_EQ(a.penWidth, b.penWidth) << what;
    EXPECT_EQ(a.checked, b.checked) << what;
    EXPECT_EQ(a.bars, b.bars) << what;
    EXPECT_EQ(a.barHeight, b.barHeight) << what;
    EXPECT_EQ(a.showText, b.showText) << what;
}

// A page of `count` texts naming the page, with a large picture of its own.
Page bulkyPage(int number, int count)
{
    // The same number and count always build the same page. This is why expectBulkyPagesReadBack
    // can rebuild the expected page rather than keep the originals.
    Page page;
    page.number = number;
    for (int i = 0; i < count; ++i) {
        PageElement e;
        e.name = QStringLiteral("Line%1").arg(i);
        // Each line sits 4 units below the one before, so element i has its top at i*4.
        e.rect = QRectF(10, i * 4.0, 180, 4);
        e.text = QStringLiteral("page %1 line %2 ").arg(number).arg(i).repeated(32);
        page.elements.push_back(e);
    }
    PageElement label;
    label.kind = ElementKind::Image;
    // The hue follows the page number modulo 360, so up to 360 pages each get a picture of their
    // own colour.
    label.image = picture(120, 80, QColor::fromHsv(number % 360, 200, 200));
    page.elements.push_back(label);
    return page;
}

// Only the listed pages are rebuilt and checked. On each, the check covers the middle text line
// and the trailing picture. A page numbered n is expected at index n - 1.
void expectBulkyPagesReadBack(const PageList& pages, const std::vector<int>& which, int count)
{
    for (int n : which) {
        const Page expected = bulkyPage(n, count);
        const Page read = pages[n - 1];
        // An ASSERT here ends the whole helper at the first wrong page, because later indexes
        // would mean nothing.
        ASSERT_EQ(read.number, n);
        ASSERT_EQ(read.elements.size(), expected.elements.size()) << "page " << n;
        EXPECT_EQ(read.elements[count / 2].text, expected.elements[count / 2].text) << "page " << n;
        EXPECT_EQ(read.elements.back().image, expected.elements.back().image) << "page " << n;
    }
}

// Bytes of the files this process holds open in `folder` (temporary files
// may have no name there).
qint64 spillBytes(const QString& folder)
{
    qint64 total = 0;
    // Linux only: every entry of /proc/self/fd is a link from one of this process's open
    // descriptors to its file.
    const QDir fds(QStringLiteral("/proc/self/fd"));
    // QDir::System also lists links whose target no longer exists, which covers an open file that
    // was already removed from the folder.
    for (const QString& fd : fds.entryList(QDir::System | QDir::Files | QDir::NoDotAndDotDot)) {
        const QFileInfo link(fds.filePath(fd));
        // Adding the trailing slash stops a sibling folder whose name merely begins with the same
        // text from being counted. An unlinked file's link target still begins with its old path,
        // so it is counted too.
        if (link.symLinkTarget().startsWith(QDir::cleanPath(folder) + QLatin1Char('/')))
            total += link.size();
    }
    return total;
}

// The user's cache folder of the test, restored afterwards; pages spill
// under it, never to the system's temporary folder.
class CacheFolder {
  public:
    // Saves the current XDG_CACHE_HOME before pointing it at the given folder, and puts the saved
    // value back on destruction. Declare the object before any PageList, so that the pages are
    // gone before the variable is restored.
    explicit CacheFolder(const QString& folder) : m_old(qgetenv("XDG_CACHE_HOME"))
    {
        qputenv("XDG_CACHE_HOME", folder.toUtf8());
    }
    ~CacheFolder() { qputenv("XDG_CACHE_HOME", m_old); }

  private:
    QByteArray m_old;
};

// 120 pages of kLines text lines each, plus one picture per page.
constexpr int kBulkyPages = 120; // about 7 MB of text and 4.5 MB of pictures
constexpr int kLines = 60;

} // namespace

TEST(PageList, EveryFieldReadsBackAsWritten)
{
    Page page;
    page.number = 7;
    page.elements = everyKind();
    PageList pages;
    pages.push_back(page);
    // A page with no elements, which checks that an empty page reads back as empty.
    pages.push_back(Page{8, {}});
    ASSERT_EQ(pages.size(), 2);
    // Indexing returns a Page by value, unpacked from the list's storage.
    const Page read = pages[0];
    EXPECT_EQ(read.number, 7);
    ASSERT_EQ(read.elements.size(), page.elements.size());
    for (size_t i = 0; i < page.elements.size(); ++i)
        expectSame(read.elements[i], page.elements[i], "element " + std::to_string(i));
    // A copied Page and a copied PageList must both give back the same first element as the
    // original.
    expectSame(Page(pages[0]).elements[0], PageList(pages)[0].elements[0], "copy");
    EXPECT_EQ(pages.back().number, 8);
    EXPECT_TRUE(pages.back().elements.empty());
}

TEST(PageList, APageCountMarkReadsAsThePagesOfTheList)
{
    PageList pages;
    for (int n = 1; n <= 3; ++n) {
        PageElement e;
        e.text = QStringLiteral("Page %1 of ").arg(n) + PageList::pageCountMark();
        pages.push_back(Page{n, {e}});
    }
    // The count mark is replaced, when a page is read, by the number of pages in the list at that
    // moment.
    EXPECT_EQ(pages[0].elements[0].text, QStringLiteral("Page 1 of 3"));
    QStringList texts;
    // Iterating the list also resolves the mark, as indexing does.
    for (const Page& p : pages)
        texts << p.elements[0].text;
    EXPECT_EQ(texts.last(), QStringLiteral("Page 3 of 3"));
    PageList part; // a printed range keeps the count of the whole document
    // pages[1] already reads as "Page 2 of 3", so part stores the finished text. This is why its
    // single page does not read "of 1".
    part.push_back(pages[1]);
    EXPECT_EQ(part[0].elements[0].text, QStringLiteral("Page 2 of 3"));
}

TEST(PageList, CopiesShareThePagesAndGrowApart)
{
    PageList pages;
    pages.push_back(bulkyPage(1, 5));
    // The copy starts with the same first page. The push_back calls after it must change only the
    // list they are made on.
    PageList copy = pages;
    copy.push_back(bulkyPage(2, 5));
    pages.push_back(bulkyPage(3, 5));
    EXPECT_EQ(pages.size(), 2);
    EXPECT_EQ(copy.size(), 2);
    EXPECT_EQ(pages[1].number, 3);
    EXPECT_EQ(copy[1].number, 2);
    EXPECT_EQ(copy[1].elements[2].text, bulkyPage(2, 5).elements[2].text);
    EXPECT_EQ(pages[0].elements[2].text, copy[0].elements[2].text);
}

// Where the packed pages go once they outgrow memory: a file of this
// process in the user's cache folder; when that folder cannot be made, or
// the file refuses to grow, they stay in memory.
TEST(PageList, LargeDocumentsReadBackWhereverTheirPagesAreKept)
{
    // Each case sets whether the spill folder can be created, the file-size limit that is active
    // while pages are pushed, and whether a spill file of more than 4 MiB is expected.
    struct Case {
        const char* name;
        bool folderCanBeMade;
        rlim_t fileLimit; // RLIM_INFINITY: no limit
        bool spills;
    };
    const Case cases[] = {
        {"spill file", true, RLIM_INFINITY, true},
        {"cache folder cannot be made", false, RLIM_INFINITY, false},
        {"file system refuses the writes", true, 64 * 1024, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The path is cleaned so that it compares equal, as text, to what spillFolder() returns.
        QString cache = QDir::cleanPath(cave::test::makeTempFolder(QStringLiteral("cache")));
        if (!c.folderCanBeMade) {
            // A regular file takes the place of the cache folder, so the Corkhaven/pages folders
            // cannot be created beneath it.
            QFile blocker(cache + QStringLiteral("/file"));
            ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
            cache = blocker.fileName();
        }
        const QString folder = cache + QStringLiteral("/Corkhaven/pages");
        const CacheFolder temp(cache);
        // spillFolder() is derived from XDG_CACHE_HOME, which CacheFolder has just set.
        ASSERT_EQ(cave::core::spillFolder(), folder);
        // The process may not write files larger than this limit while the pages are pushed.
        cave::test::FileSizeLimit limit(c.fileLimit);
        {
            PageList pages;
            for (int n = 1; n <= kBulkyPages; ++n)
                pages.push_back(bulkyPage(n, kLines));
            // The limit is lifted once every page has been pushed, so only the pushes run under
            // it.
            limit.release();
            // The file may have no name in the folder (it then cannot outlive the process).
            EXPECT_EQ(spillBytes(folder) > 4 * 1024 * 1024, c.spills) << spillBytes(folder);
            // The first two, the middle and the last two pages show that every place the pages may
            // be stored reads back.
            expectBulkyPagesReadBack(pages, {1, 2, kBulkyPages / 2, kBulkyPages - 1, kBulkyPages}, kLines);
        }
        // The pages are destroyed at the end of the block above, so no descriptor may point into
        // the folder any longer.
        EXPECT_EQ(spillBytes(folder), 0) << "the file goes with the pages";
        EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());
    }
}

// Files a killed process left behind go; those of running processes and
// other files stay.
TEST(PageList, StaleSpillFilesAreRemoved)
{
    const CacheFolder temp(cave::test::makeTempFolder(QStringLiteral("stale")));
    ASSERT_TRUE(QDir().mkpath(cave::core::spillFolder()));
    QProcess ended;
    // Running `true` until it ends yields a process id that belongs to no running process. If no
    // id is reported, 999999 is used instead.
    ended.start(QStringLiteral("true"), {});
    ASSERT_TRUE(ended.waitForFinished());
    const qint64 gone = ended.processId() > 0 ? ended.processId() : 999999;
    const QDir folder(cave::core::spillFolder());
    // Spill files are named pages-<process id>-<suffix>. Only the name with the ended id is stale.
    // The one with this process's id and the non-matching notes.txt must stay.
    const QString stale = QStringLiteral("pages-%1-aBc123").arg(gone);
    const QString own = QStringLiteral("pages-%1-dEf456").arg(QCoreApplication::applicationPid());
    const QString other = QStringLiteral("notes.txt");
    for (const QString& name : {stale, own, other}) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("pages");
    }
    // The return value is the count of files removed.
    EXPECT_EQ(cave::core::removeStaleSpillFiles(), 1);
    // The list is sorted by name, so notes.txt comes before the pages- file.
    EXPECT_EQ(folder.entryList(QDir::Files), (QStringList{other, own}));
}

TEST(PageList, APictureShownOnEveryPageIsKeptOnce)
{
    const QString cache = cave::test::makeTempFolder(QStringLiteral("shared"));
    const QString folder = cache + QStringLiteral("/Corkhaven/pages");
    const CacheFolder temp(cache);
    const QImage bottle = picture(400, 200, Qt::darkRed); // 320 KB
    PageList pages;
    // The same QImage is put on 200 pages. Stored separately, that would be 200 × 320,000 bytes,
    // or 64 MB.
    for (int n = 1; n <= 200; ++n) {
        PageElement e;
        e.kind = ElementKind::Image;
        e.image = bottle;
        pages.push_back(Page{n, {e}});
    }
    // No bytes were spilled, so the single shared picture keeps the document small enough to stay
    // in memory.
    EXPECT_EQ(spillBytes(folder), 0);
    // An equal cacheKey means the page hands back the very same shared image data, not an equal
    // copy.
    EXPECT_EQ(pages[199].elements[0].image.cacheKey(), bottle.cacheKey());
}

TEST(PagePictures, APictureFileIsReadOnceUntilItChanges)
{
    const QString folder = cave::test::makeTempFolder(QStringLiteral("pictures"));
    const QString path = test::writePicture(folder, QStringLiteral("bottle.png"), Qt::red, 20, 10);
    TqlImage first;
    TqlImage second;
    ASSERT_TRUE(first.LoadPicture(path));
    ASSERT_TRUE(second.LoadPicture(path));
    // The second load reuses the first one's picture, so both report the same cacheKey.
    EXPECT_EQ(first.Picture().cacheKey(), second.Picture().cacheKey()) << "one picture for every line";
    // Only the file name is kept as the picture source, not the folder.
    EXPECT_EQ(second.pictureSource(), QStringLiteral("bottle.png"));

    ASSERT_TRUE(QFile::remove(path));
    // The rewritten file has another size and colour, so the next load must produce a new picture
    // and not reuse the stored one.
    test::writePicture(folder, QStringLiteral("bottle.png"), Qt::green, 30, 10);
    ASSERT_TRUE(second.LoadPicture(path));
    EXPECT_EQ(second.Picture().size(), QSize(30, 10));
    EXPECT_EQ(second.Picture().pixelColor(0, 0), QColor(Qt::green));
    ASSERT_TRUE(QFile::remove(path));
    // Once the file is gone, loading fails and the earlier picture is dropped as well.
    EXPECT_FALSE(second.LoadPicture(path));
    EXPECT_FALSE(second.hasPicture());
}
