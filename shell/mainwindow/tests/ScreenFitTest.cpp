// On a 1024 x 768 screen with a window manager that draws frames, in English
// and in French: the report preview, the cellar summary and the wine record
// open inside the screen's available area with their main commands in sight
// (not off the screen, not folded into a drop-down). With
// CAVE_TEST_SCREENSHOTS naming a folder, a picture of each screen is left there.
#include "MainWindowFixture.h"

#include "FramedDisplay.h"
#include "Globals.h"
#include "PluginLaunch.h"
#include "Settings.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <functional>

namespace cave::shell::test {
namespace {

void keepScreenshot(const QString& name)
{
    const QString folder = qEnvironmentVariable("CAVE_TEST_SCREENSHOTS");
    if (!folder.isEmpty())
        QGuiApplication::primaryScreen()->grabWindow(0).save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

// The command's widget is shown whole on the screen and in its window.
void expectInSight(QWidget* window, QWidget* command, const QString& what)
{
    ASSERT_TRUE(command) << what.toStdString();
    EXPECT_TRUE(command->isVisible()) << what.toStdString();
    const QRect onScreen(command->mapToGlobal(QPoint(0, 0)), command->size());
    EXPECT_TRUE(window->screen()->availableGeometry().contains(onScreen)) << what.toStdString();
    EXPECT_TRUE(QRect(window->mapToGlobal(QPoint(0, 0)), window->size()).contains(onScreen)) << what.toStdString();
}

class ScreenFitTest : public MainWindowFixture {
  protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        wine(1, QStringLiteral("Château des Essais"), 6);
    }

    // Runs `check` on the modal window of class `className` that `open`
    // shows, once framed; other modal windows are accepted.
    void inspect(const char* className, const std::function<void()>& open, const std::function<void(QWidget*)>& check)
    {
        bool acted = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            if (!modal->inherits(className)) {
                if (auto* dialog = qobject_cast<QDialog*>(modal))
                    dialog->accept();
                return;
            }
            poll.stop();
            acted = true;
            cave::test::settledFrame(modal);
            check(modal);
            modal->close();
        });
        poll.start(10);
        open();
        EXPECT_TRUE(acted);
    }

    static void useLanguage(const char* code)
    {
        const bool french = QLatin1String(code) == QLatin1String("FR");
        globals().languageCode = QLatin1String(code);
        globals().languageFile = french ? QStringLiteral("Francais.ISL") : QStringLiteral("English.ISL");
        settings::SetLanguage(QLatin1String(code));
    }

    QWidget m_owner;
};

TEST_F(ScreenFitTest, ThePreviewTheSummaryAndTheWineRecordFitA1024By768ScreenInBothLanguages)
{
    CAVE_RUN_FRAMED(QSize(1024, 768));
    const struct {
        const char* name;
        const char* className;
        std::function<void()> open;
        std::function<void(QWidget*)> commands; // checks the main commands are in sight
    } windows[] = {
        {"preview", "cave::report::ReportPreview", [] { plugin::OpenReportDll(QStringLiteral("rep_inventory.dll")); },
         [](QWidget* preview) {
             auto* tools = preview->findChild<QToolBar*>();
             ASSERT_TRUE(tools);
             for (QAction* a : tools->actions()) {
                 if (!a->isSeparator())
                     expectInSight(preview, tools->widgetForAction(a), a->text());
             }
             // The page's last columns are in the view.
             auto* view = preview->findChild<QScrollArea*>();
             ASSERT_TRUE(view);
             EXPECT_LE(view->widget()->width(), view->viewport()->width());
         }},
        {"summary", "cave::recap::TF_Recap", [this] { plugin::RunFormDll(&m_owner, QStringLiteral("recap.dll")); },
         [](QWidget* summary) {
             for (const char* name : {"BtnClose", "CB_DotNotDisplay"})
                 expectInSight(summary, summary->findChild<QWidget*>(QLatin1String(name)), QLatin1String(name));
         }},
        {"wine record", "cave::winesheet::TF_Vin", [this] { plugin::OpenWineRecordDll(&m_owner, 0, 1); },
         [](QWidget* record) {
             for (const char* name : {"GroupRecordCollapsed", "GroupStockCollapsed", "GroupCloseCollapsed"})
                 EXPECT_FALSE(record->findChild<QWidget*>(QLatin1String(name))->isVisible()) << name;
             for (const char* name : {"A_Nouveau", "A_Modifier", "A_Consommer", "A_Nouveau_Achat", "A_Fermer"})
                 expectInSight(record, record->findChild<QToolButton*>(QLatin1String(name)), QLatin1String(name));
         }},
    };
    for (const char* language : {"EN", "FR"}) {
        useLanguage(language);
        for (const auto& w : windows) {
            SCOPED_TRACE(std::string(w.name) + ", " + language);
            inspect(w.className, w.open, [&](QWidget* window) {
                keepScreenshot(QStringLiteral("%1-%2").arg(QLatin1String(w.name), QLatin1String(language)));
                EXPECT_TRUE(window->screen()->availableGeometry().contains(window->frameGeometry()))
                    << "frame " << window->frameGeometry().width() << "x" << window->frameGeometry().height();
                w.commands(window);
            });
        }
    }
}

} // namespace
} // namespace cave::shell::test
