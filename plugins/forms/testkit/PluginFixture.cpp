/*
 * Prepares each form plug-in test on top of the database sandbox: the build's program folder,
 * English texts and "yes" as the message-box answer. The fixture also reports which message boxes
 * appeared since the last check. GridProbe reads a plug-in's grid only through the generic
 * item-model interface. It finds a column by either of two header roles, so it works on the
 * library's grid model and on a plain in-memory table model. The free helpers look up actions,
 * grids and the quick-search box by object name and record a non-fatal test failure when one is
 * missing.
 */
#include "PluginFixture.h"

#include "Globals.h"
#include "Settings.h"
#include "TestSupport.h"

#include <QLineEdit>

namespace cave::forms::test {

namespace {
// The grid's roles (platform/ui GridRoles.h), answered through the model.
constexpr int kRawValueRole = Qt::UserRole + 501;
// These role numbers must match the grid's roles; the raw-value role is tried first and the
// in-memory roles are the fallback.
constexpr int kColumnIdRole = Qt::UserRole + 504;
constexpr int kMemValueRole = Qt::UserRole + 1; // a plain in-memory table model
constexpr int kMemFieldRole = Qt::UserRole + 3;
} // namespace

void PluginFixture::SetUp()
{
    // The sandbox's own set-up runs first; the pictures folder is then derived from the program
    // folder, as "Images/" under it.
    DatabaseSandbox::SetUp();
    Globals& g = globals();
    g.applicationFolder = cave::test::appFolder();
    g.imagesFolder = g.applicationFolder + QStringLiteral("Images/");
    useLanguage(QStringLiteral("EN"));
    // Reset in every test, because an answer set by an earlier test stays in the process
    // environment.
    answer("yes");
}

void PluginFixture::useLanguage(const QString& code)
{
    Globals& g = globals();
    // Any code other than "FR" loads the English file, while languageCode keeps the code exactly
    // as given.
    g.languageFile = code == QLatin1String("FR") ? QStringLiteral("Francais.ISL") : QStringLiteral("English.ISL");
    g.languageCode = code;
    settings::SetLanguage(code);
}

QStringList PluginFixture::takeBoxKeys()
{
    const QStringList lines = boxes();
    QStringList keys;
    for (int i = m_boxesSeen; i < lines.size(); ++i)
        keys << lines[i].section(QLatin1Char('\t'), 0, 0);
    m_boxesSeen = int(lines.size());
    return keys;
}

void PluginFixture::answer(const char* button)
{
    // Stays set for the rest of the process until another call replaces it.
    qputenv("CORKHAVEN_MSGBOX_ANSWER", button);
}

int GridProbe::column(const QString& field) const
{
    const QAbstractItemModel* m = view->model();
    for (int c = 0; c < m->columnCount(); ++c) {
        // Case-insensitive, and the first column whose id or field name matches wins.
        if (m->headerData(c, Qt::Horizontal, kColumnIdRole).toString().compare(field, Qt::CaseInsensitive) == 0 ||
            m->headerData(c, Qt::Horizontal, kMemFieldRole).toString().compare(field, Qt::CaseInsensitive) == 0)
            return c;
    }
    // A non-fatal failure, so the test goes on reading column 0.
    ADD_FAILURE() << "no column " << field.toStdString();
    return 0;
}

QVariant GridProbe::value(int row, const QString& field) const
{
    const QModelIndex i = view->model()->index(row, column(field));
    const QVariant raw = i.data(kRawValueRole);
    // The in-memory model has no raw-value role, so an invalid result means it is read through its
    // own value role.
    return raw.isValid() ? raw : i.data(kMemValueRole);
}

QStringList GridProbe::values(const QString& field) const
{
    QStringList list;
    for (int r = 0; r < rows(); ++r)
        list << value(r, field).toString();
    return list;
}

void GridProbe::select(int row) const
{
    view->setCurrentIndex(view->model()->index(row, 0));
}

int GridProbe::rowOf(const QString& field, const QVariant& wanted) const
{
    // Compared as text, so 3 and "3" match; the first matching row wins and -1 means none.
    for (int r = 0; r < rows(); ++r)
        if (value(r, field).toString() == wanted.toString())
            return r;
    return -1;
}

QAction* action(QWidget* window, const char* name)
{
    QAction* a = window->findChild<QAction*>(QLatin1String(name));
    // Non-fatal, so the caller still receives a null pointer; run() tests for it before
    // triggering.
    EXPECT_NE(a, nullptr) << name;
    return a;
}

void run(QWidget* window, const char* name)
{
    if (QAction* a = action(window, name))
        a->trigger();
}

GridProbe grid(QWidget* window, const char* name)
{
    auto* view = window->findChild<QAbstractItemView*>(QLatin1String(name));
    EXPECT_NE(view, nullptr) << name;
    return GridProbe{view};
}

void typeQuickSearch(QWidget* window, const QString& text)
{
    auto* box = window->findChild<QLineEdit*>(QStringLiteral("QuickSearch"));
    // Ends only this helper when the box is missing; the calling test keeps running with the
    // failure recorded.
    ASSERT_NE(box, nullptr);
    box->setText(text);
    // setText does not emit textEdited, so it is emitted by hand to reach handlers that react only
    // to user typing.
    emit box->textEdited(text);
}

} // namespace cave::forms::test
