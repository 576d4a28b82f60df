#include "MEM_FS_FicheModele.h"

#include "ActionButton.h"
#include "FormPlacement.h"
#include "Globals.h"
#include "Language.h"
#include "PictureLoader.h"
#include "Settings.h"
#include "StartupSettings.h"

#include <QAction>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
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
    BtnClose = new ActionButton(A_Fermer, m_commands);
    BtnClose->setObjectName(QStringLiteral("BtnClose"));
    BtnClose->setFixedSize(kCloseButtonSize);
    auto* band = new QHBoxLayout(m_commands);
    band->setContentsMargins(7, 7, 7, 7);
    band->addStretch(1);
    band->addWidget(BtnClose, 0, Qt::AlignTop);

    m_statusBar->setObjectName(QStringLiteral("dxStatusBar1"));
    m_statusBar->setFixedHeight(kStatusBarHeight);
    m_statusBar->setSizeGripEnabled(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(m_client, 1);
    layout->addWidget(m_commands);
    layout->addWidget(m_statusBar);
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
    if (!loadSettings())
        return false;
    // A missing picture leaves the button without one.
    A_Fermer->setIcon(ui::loadGlyph(imagePath(QStringLiteral("close32x32.bmp"))));
    A_Fermer->setText(GetLangText(QStringLiteral("Close")));
    RestorePosition();
    return true;
}

void TMEM_FS_FicheModele::RestorePosition()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize screenSize = screen ? screen->size() : QSize(1024, 768);
    settings::FormPosition p;
    p.width = width();
    p.height = height();
    // Never shown before: centred, as designed.
    p.left = (screenSize.width() - p.width) / 2;
    p.top = (screenSize.height() - p.height) / 2;
    settings::LoadFormPosition(formName(), p);
    p = settings::clampToScreen(p, screenSize);
    move(p.left, p.top);
    resize(p.width, p.height);
}

void TMEM_FS_FicheModele::SavePosition() const
{
    const QRect bounds = isMaximized() ? normalGeometry() : geometry();
    settings::SaveFormPosition(formName(), {pos().x(), pos().y(), bounds.height(), bounds.width()});
}

void TMEM_FS_FicheModele::A_FermerExecute()
{
    QDialog::reject();
}

void TMEM_FS_FicheModele::done(int result)
{
    SavePosition();
    QDialog::done(result);
}

void TMEM_FS_FicheModele::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Escape || event->modifiers() != Qt::NoModifier) {
        QDialog::keyPressEvent(event);
        return;
    }
    event->accept();
    if (A_Fermer->isEnabled() && A_Fermer->isVisible())
        A_Fermer->trigger();
}

} // namespace cave::forms
