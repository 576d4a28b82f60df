/*
 * Shows one local HTML help file in a text browser, with a localised title and a single Close
 * button, and the window deletes itself once it is closed.
 */
#include "HelpWindow.h"

#include "Language.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace cave::shell {

HelpWindow::HelpWindow(const QString& helpFile, QWidget* parent) : QDialog(parent), m_browser(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(GetLangText(QStringLiteral("FormTitle"), QStringLiteral("F_Help")));
    // With WA_DeleteOnClose the dialog frees itself on close, so it has to be created with new and
    // no pointer to it may be used after closing.
    setAttribute(Qt::WA_DeleteOnClose);
    m_browser->setOpenExternalLinks(false);
    // Relative pictures and links inside the page resolve against the help file's own folder.
    m_browser->setSearchPaths({QFileInfo(helpFile).absolutePath()});
    m_browser->setSource(QUrl::fromLocalFile(helpFile));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(GetLangText(QStringLiteral("Close")));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_browser, 1);
    layout->addWidget(buttons);
    resize(760, 560);
}

} // namespace cave::shell
