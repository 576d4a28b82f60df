/*
 * Helpers that drive the wine record sheet the way a user does. SetUp builds the data module on
 * the fixture's connection and makes each write set the saved flag in m_state. open builds a fresh
 * sheet on that data module and state; the other helpers find its widgets by object name and act
 * on them through QTest mouse and key events. TearDown removes the sheet before the data module it
 * was built on. The query helpers compare database rows with what the sheet stored.
 */
#include "SheetFixture.h"

#include "DM_Winesheet.h"
#include "Settings.h"
#include "TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <cstdlib>

namespace cave::winesheet::test {

void SheetFixture::SetUp()
{
    // The base SetUp runs first because it provides m_dm, which the data module below needs.
    WinesheetFixture::SetUp();
    // A new wine opens the knowledge-base search first when this is on.
    settings::SetShowInternetLookupAssistant(false);
    m_data = std::make_unique<TDM_Winesheet>(*m_dm);
    // Tests read m_state.saved to tell whether the sheet wrote anything.
    m_data->onWritten = [this] { m_state.saved = true; };
}

void SheetFixture::TearDown()
{
    // Clears the answer so that a test which stopped midway leaves no Yes for the next test.
    answerYes(false);
    if (m_sheet)
        m_sheet->hide();
    // The sheet goes before m_data because it was built on *m_data.
    m_sheet.reset();
    m_data.reset();
    WinesheetFixture::TearDown();
}

TF_Vin& SheetFixture::open(int mode, int key)
{
    // A fresh state for every open, so saved and wineKey from an earlier case do not carry over.
    m_state = WineRecordState{};
    m_state.openMode = mode;
    m_state.wineKey = key;
    m_sheet = std::make_unique<TF_Vin>(*m_data, m_state);
    // A fixed size keeps the same buttons visible on every run; click fails on a hidden one.
    m_sheet->setGeometry(0, 0, 1024, 768);
    m_sheet->show();
    QApplication::setActiveWindow(m_sheet.get());
    // EXPECT rather than ASSERT, because this function must still return the sheet.
    EXPECT_TRUE(QTest::qWaitForWindowActive(m_sheet.get()));
    // The first activation runs once the window is shown.
    QTest::qWait(20);
    return *m_sheet;
}

QToolButton* SheetFixture::ribbonButton(const char* action) const
{
    for (QToolButton* b : m_sheet->findChild<QWidget*>(QStringLiteral("Ribbon"))->findChildren<QToolButton*>()) {
        if (b->defaultAction() && b->defaultAction()->objectName() == QLatin1String(action))
            return b;
    }
    // The null returned here makes click stop at its ASSERT_TRUE(button).
    ADD_FAILURE() << "no ribbon button for " << action;
    return nullptr;
}

QToolButton* SheetFixture::tabButton(const char* action) const
{
    // Looks for "Btn" plus the action name; for example, "ClearFournisseur" finds
    // BtnClearFournisseur.
    auto* b = m_sheet->findChild<QToolButton*>(QStringLiteral("Btn") + QLatin1String(action));
    EXPECT_TRUE(b) << "no tab button for " << action;
    return b;
}

void SheetFixture::click(QToolButton* button)
{
    // A failed ASSERT returns only from click; the calling test goes on to its next line.
    ASSERT_TRUE(button);
    ASSERT_TRUE(button->isVisible()) << button->objectName().toStdString();
    ASSERT_TRUE(button->isEnabled()) << button->defaultAction()->objectName().toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
}

void SheetFixture::showTab(const char* name)
{
    auto* tabs = m_sheet->findChild<QTabWidget*>(QStringLiteral("PageControl"));
    // indexOf gives -1 when no page has that object name, which the ASSERT below reports.
    const int index = tabs->indexOf(tabs->findChild<QWidget*>(QLatin1String(name)));
    ASSERT_GE(index, 0) << name;
    QTabBar* bar = tabs->tabBar();
    // Clicks the centre of the tab's title, as a user does; the short wait lets queued events run.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    QTest::qWait(5);
}

QLineEdit* SheetFixture::line(const char* name) const
{
    auto* edit = m_sheet->findChild<QLineEdit*>(QLatin1String(name));
    EXPECT_TRUE(edit) << name;
    return edit;
}

void SheetFixture::type(const char* editor, const QString& text)
{
    QLineEdit* edit = line(editor);
    ASSERT_TRUE(edit);
    edit->setFocus(Qt::MouseFocusReason);
    // Select-all and Delete clear the old text by keys. For example, typing "2012" over "2015"
    // leaves "2012".
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

void SheetFixture::leaveField()
{
    if (QWidget* focus = QApplication::focusWidget())
        focus->clearFocus();
}

QStringList SheetFixture::takeBoxKeys()
{
    const QString keys = cave::test::takeMessageKeys(m_boxFile);
    // Keys come one per line, so "A\nB\n" gives {"A", "B"}.
    return keys.isEmpty() ? QStringList() : keys.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void SheetFixture::answerYes(bool yes)
{
    // The answer is passed through the process environment; the overwrite flag lets a later call
    // replace it.
    if (yes)
        setenv("CORKHAVEN_MSGBOX_ANSWER", "yes", 1);
    else
        unsetenv("CORKHAVEN_MSGBOX_ANSWER");
}

QString SheetFixture::wineRow(int key, const QString& columns)
{
    // The key and the column list are formatted into the SQL text.
    return QString::fromStdString(rows(QStringLiteral("SELECT %1 FROM VINS WHERE VIN_IDX = %2").arg(columns).arg(key)));
}

void SheetFixture::fillWebRow(memdata::MemData& web, const QList<QPair<const char*, const char*>>& more)
{
    // The four base fields come first, and `more` follows them. Each field is a 40-wide string
    // column holding its value as text.
    const QList<QPair<const char*, const char*>> fields =
        QList<QPair<const char*, const char*>>{{"VIN_IDX", "9001"},
                                               {"VIN_DOMAINE_CHATEAU", "Domaine de la Source"},
                                               {"VIN_MILLESIME", "2015"},
                                               {"VIN_CODE_PAYS", "1"}} +
        more;
    std::vector<memdata::MemField> columns;
    std::vector<QVariant> values;
    for (const auto& [name, value] : fields) {
        columns.push_back({QLatin1String(name), memdata::FieldType::String, 40});
        values.emplace_back(QLatin1String(value));
    }
    web.setFields(columns);
    web.appendLoaded(std::move(values));
    web.endLoad();
    web.open();
}

void SheetFixture::expectStockAgreesWithRows(int key)
{
    const QString k = QString::number(key);
    // The stored totals must equal E - S, E and S summed from ENTREES and SORTIES. COALESCE gives
    // 0 for a wine with no rows. For example, 3 bottles bought and 1 taken out must read "2|3|1".
    EXPECT_EQ(rows(QStringLiteral("SELECT VIN_QTE, VIN_ENTREES, VIN_SORTIES FROM VINS WHERE VIN_IDX = ") + k),
              rows(QStringLiteral("SELECT E - S, E, S FROM (SELECT (SELECT COALESCE(SUM(ENT_QTE), 0) FROM ENTREES "
                                  "WHERE ENT_CODE_VIN = %1) AS E, (SELECT COALESCE(SUM(SOR_QTE), 0) FROM SORTIES "
                                  "WHERE SOR_CODE_VIN = %1) AS S FROM RDB$DATABASE)")
                       .arg(k)))
        << "wine " << key;
}

} // namespace cave::winesheet::test
