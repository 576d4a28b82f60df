// A termination signal (a logout, a shutdown) while the grid's print preview
// is open: the preview is cancelled, the event loop returns, the main window
// runs its close sequence and the database is left whole.
#include "MainWindowFixture.h"

#include "DM_Objet.h"
#include "GridPrintPreview.h"
#include "Termination.h"
#include "TerminationSignals.h"

#include <QAction>
#include <QApplication>
#include <QTimer>

#include <csignal>

namespace cave::shell::test {
namespace {

class TerminationTest : public MainWindowFixture {
  protected:
    void TearDown() override
    {
        clearTerminationRequest();
        MainWindowFixture::TearDown();
    }
};

TEST_F(TerminationTest, SignalWithThePrintPreviewOpenCancelsItAndClosesTheWindow)
{
    wine(1, QStringLiteral("Alpha"), 2);
    TF_Main& w = activatedWindow();
    w.show();
    endOnTerminationSignals();
    bool previewWasOpen = false;
    QTimer::singleShot(0, &w, [&] { w.actions().A_PrintCurrentGrid->trigger(); });
    QTimer::singleShot(200, &w, [&] {
        previewWasOpen = qobject_cast<ui::GridPrintPreview*>(QApplication::activeModalWidget()) != nullptr;
        ::raise(SIGTERM);
    });

    EXPECT_EQ(runUntilClosed(w), 0);

    EXPECT_TRUE(previewWasOpen);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(DM_Objet, nullptr) << "the close sequence disconnected and freed the data module";
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vins")).toInt(), 1);
}

} // namespace
} // namespace cave::shell::test
