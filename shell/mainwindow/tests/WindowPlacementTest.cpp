// Every window that keeps its place, through the real window and the real
// store of window positions: the state it is closed in comes back when it
// opens again, a position stored off the screen is pulled back onto it, and
// a store that cannot be written keeps its old values and is told. Under a
// real window manager that draws frames, the frame comes back where it was.
#include "MainWindowFixture.h"

#include "DM_Objet.h"
#include "FramedDisplay.h"
#include "FullDisk.h"
#include "ModalDriver.h"
#include "PluginLaunch.h"
#include "RegistryStore.h"
#include "Settings.h"
#include "TF_Amis.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <functional>

namespace cave::shell::test {
namespace {

using Act = std::function<void(QWidget*)>;

// Checks that each window which keeps its place gets it back from the per-user store of window
// positions. The helpers open one kind of window each (the main window, the friends window, a
// plug-in's form, or a dialog that a form opens), run an `act` callback while it is shown, then
// close it so that it writes its position. `windows()` and `windowsAndDialogs()` pair each form
// name, which is also the name of its section in the store, with its opener. Each test clears or
// prewrites the store, opens the window once to act on it, then checks what was stored and what a
// second open shows. `settle()` pumps events between steps so that geometry reads reflect moves
// and resizes.
void settle()
{
    // Handling one event can post another, such as a resize after a show, so one pass could leave
    // the geometry stale.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// Restores a maximised or full-screen window before reading, so its position and size are the
// normal bounds the store keeps; the window is left in the normal state.
QRect normalBounds(QWidget* window)
{
    if (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
        window->showNormal();
        settle();
    }
    return QRect(window->pos(), window->size());
}

QString storePath()
{
    // Every window's placement is written to this one file, so removing or prewriting it gives
    // each case a known start.
    return win::RegistryStore::filePath(win::RegistryRoot::CurrentUser);
}

class WindowPlacementTest : public MainWindowFixture {
  protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // Key 1 is the record that the stock forms' `_CLE=1` lines name.
        wine(1, QStringLiteral("Wine 1"), 6);
    }

    // Opens the main window on its own, runs `act` on it shown, closes it.
    void openMain(const Act& act)
    {
        // Closing the main window runs its close sequence, which frees the data module, so a
        // second open needs a new, connected one.
        if (!DM_Objet) {
            DM_Objet = new TDM_Objet();
            ASSERT_TRUE(DM_Objet->ConnectDatabase());
        }
        TF_Main& w = window();
        w.show();
        settle();
        act(&w);
        // Closing writes the placement. Dropping `m_window` then makes the next open build a new
        // window that reads the store again.
        w.close();
        m_window.reset();
    }

    void openFriends(const Act& act)
    {
        // Lives only in this scope, so each open builds a new friends window from the store.
        TF_Amis friends(&m_owner, [](int) {});
        friends.show();
        settle();
        act(&friends);
        friends.close();
    }

    // A plug-in's window: `act` runs on it from its own event loop.
    void openPlugin(const char* library, const QStringList& lines, const Act& act)
    {
        // The plug-in call blocks in the form's own modal loop, so `act` has to run from the
        // driver inside that loop; closing the form ends the loop and lets the call return.
        cave::test::ModalDriver driver([&](QWidget* form) {
            settle();
            act(form);
            form->close();
        });
        // The wine record has its own entry point; every other library goes through `RunFormDll`
        // with `lines` as its parameters.
        if (QLatin1String(library) == QLatin1String("winesheet.dll"))
            plugin::OpenWineRecordDll(&m_owner, 0, 1);
        else
            plugin::RunFormDll(&m_owner, QLatin1String(library), false, lines);
        // Without this, a form that never showed would skip `act` and its expectations, and the
        // case would pass having checked nothing.
        ASSERT_TRUE(driver.acted()) << library;
    }

    // A dialog that a plug-in's window opens with its action `action`.
    void openDialog(const char* library, const char* action, const Act& act)
    {
        openPlugin(library, {}, [&](QWidget* form) {
            // A second driver sits inside the first, because triggering the form's action blocks
            // in the dialog's own modal loop.
            cave::test::ModalDriver inner([&](QWidget* dialog) {
                settle();
                act(dialog);
                // A new record's window closes once its entry is cancelled.
                if (auto* cancel = dialog->findChild<QAction*>(QStringLiteral("A_Annuler"));
                    cancel && cancel->isEnabled())
                    cancel->trigger();
                // The form is closed afterwards by the outer driver in `openPlugin`.
                dialog->close();
            });
            auto* open = form->findChild<QAction*>(QLatin1String(action));
            ASSERT_TRUE(open) << action;
            open->trigger();
            // Fails if the action returned without ever showing a dialog.
            EXPECT_TRUE(inner.acted()) << library << " " << action;
        });
    }

    struct Window {
        // Names both the store section the window writes to and the trace of each case.
        const char* form;
        std::function<void(WindowPlacementTest&, const Act&)> open;
    };

    static QList<Window> windows()
    {
        // Captures the library and lines by value, since the returned opener outlives this call.
        const auto plugin = [](const char* library, QStringList lines = {}) {
            return [library, lines](WindowPlacementTest& t, const Act& act) { t.openPlugin(library, lines, act); };
        };
        return {
            {"F_Main", [](WindowPlacementTest& t, const Act& act) { t.openMain(act); }},
            {"F_Amis", [](WindowPlacementTest& t, const Act& act) { t.openFriends(act); }},
            {"TF_Vin", plugin("winesheet.dll")},
            {"F_TAC", plugin("typelist.dll")},
            {"F_Prod", plugin("prod.dll")},
            {"F_AccordsPlatVin", plugin("dishpairing.dll")},
            {"F_Barcodes", plugin("barcodes.dll")},
            {"F_StockEntree", plugin("stockin.dll", {QStringLiteral("_CLE=1")})},
            {"F_StockSortie", plugin("stockout.dll", {QStringLiteral("_CLE=1")})},
            {"F_Recap", plugin("recap.dll")},
            {"F_Stat", plugin("maturite.dll")},
            {"F_Origins", plugin("origins.dll")},
        };
    }

    // The windows and the dialogs they open, which keep their place too.
    static QList<Window> windowsAndDialogs()
    {
        const auto dialog = [](const char* library, const char* action) {
            return [library, action](WindowPlacementTest& t, const Act& act) { t.openDialog(library, action, act); };
        };
        // The dialogs are added only where they are listed, in the test of windows stored partly
        // off the screen.
        return windows() + QList<Window>{
                               {"F_MAJAccord", dialog("dishpairing.dll", "A_Nouveau")},
                               {"F_ProdMAJ", dialog("prod.dll", "A_Nouveau")},
                           };
    }

    // Parent for the friends window and the plug-in calls; it is never shown.
    QWidget m_owner;
};

TEST_F(WindowPlacementTest, TheStateAWindowIsClosedInComesBackWhenItOpens)
{
    enum class State { Normal, Moved, Maximised, StoredOffScreen };
    const struct {
        const char* name;
        State state;
    } states[] = {
        {"normal", State::Normal},
        {"moved and resized", State::Moved},
        {"maximised", State::Maximised},
        {"stored off the screen, without the maximised flag", State::StoredOffScreen},
    };
    for (const Window& w : windows()) {
        for (const auto& s : states) {
            SCOPED_TRACE(std::string(w.form) + ", " + s.name);
            // Only what this case's first open writes may be in the store.
            QFile::remove(storePath());
            // The section is written without a maximised key, so reading it must default to not
            // maximised.
            if (s.state == State::StoredOffScreen) {
                // As stored before the flag existed.
                ASSERT_TRUE(
                    cave::test::writeFile(storePath(), QStringLiteral("[Software\\Mirelon\\Corkhaven 2\\Forms\\%1]"
                                                                      "\nLeft=5000\nTop=-300\nWidth=640\n"
                                                                      "Height=420\n")
                                                           .arg(QLatin1String(w.form))
                                                           .toUtf8()));
            }
            QRect normal;
            w.open(*this, [&](QWidget* window) {
                if (s.state == State::StoredOffScreen) {
                    EXPECT_FALSE(window->isMaximized());
                    // Left=5000 lies beyond the available area and Top=-300 above it, so the
                    // window must open at the area's top-left corner.
                    EXPECT_EQ(window->pos(), window->screen()->availableGeometry().topLeft()) << "pulled back";
                }
                normal = normalBounds(window);
                if (s.state == State::Moved) {
                    // Moved and resized, all of it still on the screen.
                    window->resize(normal.size() - QSize(31, 19));
                    settle();
                    const QRect area = window->screen()->availableGeometry();
                    window->move(
                        std::max(area.left(), std::min(normal.left() + 23, area.right() + 1 - window->width())),
                        std::max(area.top(), std::min(normal.top() + 17, area.bottom() + 1 - window->height())));
                    settle();
                    // The window is read back instead of trusting the values asked for, since the
                    // placement it ends up at is what must be stored.
                    normal = QRect(window->pos(), window->size());
                }
                if (s.state == State::Maximised) {
                    window->showMaximized();
                    settle();
                    ASSERT_TRUE(window->isMaximized());
                }
            });
            const bool maximised = s.state == State::Maximised;
            settings::FormPosition stored;
            ASSERT_TRUE(settings::LoadFormPosition(QLatin1String(w.form), stored));
            // Even a window closed maximised stores its normal bounds, with the state kept apart
            // as a flag.
            EXPECT_EQ(QRect(stored.left, stored.top, stored.width, stored.height), normal) << "the normal bounds";
            EXPECT_EQ(stored.maximised, maximised);

            w.open(*this, [&](QWidget* window) {
                EXPECT_EQ(window->isMaximized(), maximised);
                // `normalBounds` restores a maximised window first, so this compares the bounds it
                // would return to.
                EXPECT_EQ(normalBounds(window), normal);
            });
        }
    }
}

TEST_F(WindowPlacementTest, UnderAWindowManagerTheFrameComesBackWhereItWasOnTheScreen)
{
    CAVE_RUN_FRAMED();
    enum class Case { OpenedAndClosed, Moved, StoredOffScreen, Maximised };
    const struct {
        const char* name;
        Case state;
    } cases[] = {
        {"opened and closed", Case::OpenedAndClosed},
        {"moved", Case::Moved},
        {"stored off the screen", Case::StoredOffScreen},
        {"maximised, restored at each open", Case::Maximised},
    };
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The frame of the normal state; a window that opens maximised (the
    // main window's first open on a small screen) is restored first.
    const auto normalFrame = [&](QWidget* window) {
        if (window->isMaximized()) {
            EXPECT_TRUE(area.contains(cave::test::settledFrame(window))) << "maximised on the screen";
            window->showNormal();
        }
        return cave::test::settledFrame(window);
    };
    // Only these windows are opened under the window manager.
    const QStringList framedWindows = {QStringLiteral("F_Main"), QStringLiteral("F_Amis"), QStringLiteral("TF_Vin"),
                                       QStringLiteral("F_TAC"), QStringLiteral("F_StockEntree")};
    for (const Window& w : windows()) {
        if (!framedWindows.contains(QLatin1String(w.form)))
            continue;
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(w.form) + ", " + c.name);
            QFile::remove(storePath());
            // Top=600 with Height=700 runs past the bottom of the screen, and Left=5000 past its
            // right.
            if (c.state == Case::StoredOffScreen) {
                // Right of the screen, and hanging off its bottom.
                ASSERT_TRUE(cave::test::writeFile(
                    storePath(), QStringLiteral("[Software\\Mirelon\\Corkhaven 2\\Forms\\%1]\nLeft=5000\nTop=600\n"
                                                "Width=640\nHeight=700\n")
                                     .arg(QLatin1String(w.form))
                                     .toUtf8()));
            }
            const bool maximised = c.state == Case::Maximised;
            QRect first;
            w.open(*this, [&](QWidget* window) {
                first = normalFrame(window);
                if (c.state == Case::Moved) {
                    // Moved, all of it still on the screen.
                    const QPoint to(std::min(first.left() + 37, area.right() + 1 - first.width()),
                                    std::min(first.top() + 29, area.bottom() + 1 - first.height()));
                    window->windowHandle()->setFramePosition(to);
                    first = cave::test::settledFrame(window);
                    EXPECT_EQ(first.topLeft(), to);
                }
                // Restoring while open must give back the frame it had before it was maximised; it
                // is then maximised again so that it closes in that state.
                if (maximised) {
                    // Restored while open, then closed maximised.
                    window->showMaximized();
                    cave::test::settledFrame(window);
                    EXPECT_TRUE(window->isMaximized());
                    EXPECT_EQ(normalFrame(window), first) << "restored while open";
                    window->showMaximized();
                    cave::test::settledFrame(window);
                }
            });
            // This holds for every case, the one stored off the screen included.
            EXPECT_TRUE(area.contains(first)) << "on the screen";
            // Five more opens: a shift repeated at each open, such as one frame margin, would grow
            // and show by the last.
            for (int open = 2; open <= 6; ++open) {
                w.open(*this, [&](QWidget* window) {
                    EXPECT_EQ(window->isMaximized(), maximised) << "open " << open;
                    EXPECT_EQ(normalFrame(window), first) << "open " << open;
                    // Maximised again so that it closes in that state and the next open still
                    // expects it.
                    if (maximised)
                        window->showMaximized();
                });
            }
        }
    }
}

// Every window that comes back where it was stored, stored partly off a
// 1024 x 768 screen (as on a larger screen): its frame comes back whole on
// the screen, moved in no further than needed, and stays there next time.
TEST_F(WindowPlacementTest, UnderAWindowManagerAWindowStoredPartlyOffTheScreenComesBackWholeOnIt)
{
    CAVE_RUN_FRAMED(QSize(1024, 768));
    const struct {
        const char* name;
        QRect stored; // frame position, inside size
        bool right;   // hangs off the right: the frame ends at the screen's right
        bool bottom;  // hangs off the bottom: the frame ends at the screen's bottom
    } cases[] = {
        {"off the right", {700, 50, 640, 420}, true, false},
        {"off the bottom", {50, 600, 640, 420}, false, true},
        {"off the right and the bottom", {700, 600, 640, 420}, true, true},
        {"stored on a 1920 by 1080 screen", {320, 40, 1600, 1000}, true, false},
    };
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    for (const Window& w : windowsAndDialogs()) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(w.form) + ", " + c.name);
            // Overwritten for each case, and holding only this form's section.
            ASSERT_TRUE(
                cave::test::writeFile(storePath(), QStringLiteral("[Software\\Mirelon\\Corkhaven 2\\Forms\\%1]\n"
                                                                  "Left=%2\nTop=%3\nWidth=%4\nHeight=%5\n")
                                                       .arg(QLatin1String(w.form))
                                                       .arg(c.stored.left())
                                                       .arg(c.stored.top())
                                                       .arg(c.stored.width())
                                                       .arg(c.stored.height())
                                                       .toUtf8()));
            QRect first;
            w.open(*this, [&](QWidget* window) {
                EXPECT_FALSE(window->isMaximized());
                first = cave::test::settledFrame(window);
            });
            EXPECT_TRUE(area.contains(first)) << "on the screen: " << first.left() << "," << first.top() << " "
                                              << first.width() << "x" << first.height();
            // Moved no further than the frame (at least the window's
            // smallest size) needs.
            if (c.right)
                EXPECT_EQ(first.right(), area.right()) << "pulled in from the right";
            else
                EXPECT_EQ(first.left(), std::min(c.stored.left(), area.right() + 1 - first.width()));
            // For "off the bottom", top 600 plus the frame of about 420 passes 768, so the frame
            // must end at the area's bottom. For "off the right", top 50 stays 50 as long as
            // min(50, area.bottom + 1 − height) leaves it there.
            if (c.bottom)
                EXPECT_EQ(first.bottom(), area.bottom()) << "pulled in from the bottom";
            else
                EXPECT_EQ(first.top(), std::min(c.stored.top(), area.bottom() + 1 - first.height()));
            // The second open reads what the first one stored after pulling the frame in, so the
            // frame must not move again.
            w.open(*this,
                   [&](QWidget* window) { EXPECT_EQ(cave::test::settledFrame(window), first) << "the next open"; });
        }
    }
}

TEST_F(WindowPlacementTest, AStoreThatCannotBeWrittenKeepsItsValuesAndIsTold)
{
    cave::test::FullDisk disk(QFileInfo(storePath()).absolutePath());
    // Skips the test where no full-disk mount can be set up for the store's folder.
    if (!disk.mounted())
        GTEST_SKIP() << disk.skipReason().toStdString();
    const QByteArray old("[Software\\Mirelon\\Corkhaven 2\\Forms\\F_TAC]\nLeft=40\nTop=30\nWidth=600\nHeight=400\n");
    ASSERT_TRUE(cave::test::writeFile(storePath(), old));
    // Filled only after the old store is written, so the file exists and only the write made on
    // close fails.
    disk.fill();
    openPlugin("typelist.dll", {}, [](QWidget* window) {
        // A move, so that closing has new values to write.
        window->move(window->pos() + QPoint(50, 20));
        settle();
    });
    // The failed write must leave the old file's bytes as they were.
    EXPECT_EQ(cave::test::readFile(storePath()).toStdString(), old.toStdString());
    // The first message box shown is expected to carry the FileNotWritten key.
    EXPECT_TRUE(boxes().join(u'\n').startsWith(QStringLiteral("FileNotWritten\t")))
        << boxes().join(u'\n').toStdString();
}

} // namespace
} // namespace cave::shell::test
