// Open and save file dialogs taking a filter in the form
// "Description|*.ext;*.ext2|Description|*.*".
#pragma once

#include <QString>

class QWidget;

namespace cave {

// "Pictures|*.jpg;*.bmp|All|*.*" -> "Pictures (*.jpg *.bmp);;All (*.*)".
QString convertDialogFilter(const QString& filter);

// Asks for a file to open (open true) or to save; `fileName` is the proposal
// on the way in and the choice on the way out. False when cancelled.
bool FileDialog(QWidget* owner, const QString& defaultExt, const QString& filter, bool open, QString& fileName,
                const QString& title = QString(), const QString& initialFolder = QString());

} // namespace cave
