/*
 * Builds the frame that every sheet form shares: an empty client layout on top, a fixed-height
 * command band with the close button on the right, and a status bar. FormCreate loads the
 * plug-in's settings and then gives the close action its language caption and picture. A_Fermer
 * rejects the dialog, and a bare Esc triggers it only while it is enabled and visible.
 */
#include "MEM_FS_FicheModele.h"

#include "ActionButton.h"
#include "EditCommands.h"
#include "Globals.h"
#include "Language.h"
#include "PictureLoader.h"
#include "Settings.h"
#include "StartupSettings.h"
#include "WindowPlacement.h"

#include <QAction>
#include <QKeyEvent>
#include <QStatusBar>
#include <QVBoxLayout>

namespace cave::forms {

namespace {
constexpr int kDesignWidth = 638;
constexpr int kDesignHeight = 448;
constexpr int kCommandBandHeight = 57;
constexpr int kStatusBarHeight = 20;
const QSize kCloseButtonSize(120, 38);
} // namespace

TMEM_FS_FicheModele::TMEM_FS_FicheModele(const QString& formName, QWidget* parent)
    : QDialog(parent), A_Fermer(new QAction(QStringLiteral("Fermer"), this)),
      A_Imprimer(new QAction(QStringLiteral("Imprimer"), this)), m_client(new QVBoxLayout),
      m_commands(new QWidget(this)), m_statusBar(new QStatusBar(this))
{
    setObjectName(formName);
    // No minimize button is requested.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    resize(kDesignWidth, kDesignHeight);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);

    A_Fermer->setObjectName(QStringLiteral("A_Fermer"));
    A_Imprimer->setObjectName(QStringLiteral("A_Imprimer"));
    connect(A_Fermer, &QAction::triggered, this, [this] { A_FermerExecute(); });
    connect(A_Imprimer, &QAction::triggered, this, [this] { A_ImprimerExecute(); });

    m_commands->setObjectName(QStringLiteral("P_MAJ"));
    m_commands->setFixedHeight(kCommandBandHeight);
    BtnClose = editCommandButton(A_Fermer, EditCommand::Close, m_commands);
    BtnClose->setFixedSize(kCloseButtonSize);
    auto* band = new QHBoxLayout(m_commands);
    band->setContentsMargins(7, 7, 7, 7);
    // The stretch pushes the close button to the right; descendants insert their own buttons
    // before it.
    band->addStretch(1);
    band->addWidget(BtnClose, 0, Qt::AlignTop);

    m_statusBar->setObjectName(QStringLiteral("dxStatusBar1"));
    m_statusBar->setFixedHeight(kStatusBarHeight);
    m_statusBar->setSizeGripEnabled(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The client area takes all the extra height, while the band and the status bar keep their
    // fixed heights.
    layout->addLayout(m_client, 1);
    layout->addWidget(m_commands);
    layout->addWidget(m_statusBar);
    // Never shown before: centred at the designed size.
    ui::keepWindowPlacement(*this, formName);
}

TMEM_FS_FicheModele::~TMEM_FS_FicheModele() = default;

QString TMEM_FS_FicheModele::imagePath(const QString& fileName)
{
    return globals().imagesFolder + fileName;
}

bool TMEM_FS_FicheModele::loadSettings()
{
    return LoadPluginSettings();
}

bool TMEM_FS_FicheModele::FormCreate()
{
    // On failure the close command keeps its design caption and gets no picture.
    if (!loadSettings())
        return false;
    describeEditCommand(A_Fermer, EditCommand::Close, CommandSize::Large);
    return true;
}

void TMEM_FS_FicheModele::A_FermerExecute()
{
    // exec() then returns Rejected.
    QDialog::reject();
}

void TMEM_FS_FicheModele::keyPressEvent(QKeyEvent* event)
{
    // Only a bare Esc is taken here; any other key, or Esc with a modifier, gets the dialog's
    // usual handling.
    if (event->key() != Qt::Key_Escape || event->modifiers() != Qt::NoModifier) {
        QDialog::keyPressEvent(event);
        return;
    }
    // The event is accepted here and not passed on, so QDialog's own Esc handling, which would
    // reject the dialog, never runs, even while close is off.
    event->accept();
    if (A_Fermer->isEnabled() && A_Fermer->isVisible())
        A_Fermer->trigger();
}

} // namespace cave::forms
