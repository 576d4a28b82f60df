// Helpers for tests: sandboxed folders, the built program folder, fixture files.
#pragma once

#include <QProcessEnvironment>
#include <QRect>
#include <QString>

#include <ostream>

// Rectangles in failure messages as "x,y widthxheight".
inline void PrintTo(const QRect& r, std::ostream* out)
{
    *out << r.x() << ',' << r.y() << ' ' << r.width() << 'x' << r.height();
}

namespace cave::test {

// Root of the temporary folder that stands in for the home of this test process.
QString sandboxRoot();

// A fresh empty folder under the sandbox, unique per call.
QString makeTempFolder(const QString& hint = QString());

// The built program folder (build/app), with a trailing '/'.
QString appFolder();

// The source tree root, with a trailing '/'.
QString sourceFolder();

// The environment of a program a test starts in a home of its own under
// `root` (home/, data/, config/, etc/ and run/, which must be the owner's
// only), its message boxes recorded in <root>messages.txt, offscreen, in
// American English.
QProcessEnvironment programEnvironment(const QString& root);

// Copies a file, overwriting; returns false on failure.
bool copyFile(const QString& from, const QString& to);

// Writes bytes to a file, creating folders; returns false on failure.
bool writeFile(const QString& path, const QByteArray& bytes);

QByteArray readFile(const QString& path);

// The inode of a file (0 when missing): it changes when another file is
// renamed over the path, not when the file is written in place.
quint64 fileIdentity(const QString& path);

// The keys of the message boxes recorded in `path` (the CORKHAVEN_MSGBOX
// file), one per line, and the file emptied.
QString takeMessageKeys(const QString& path);

// The text of a PDF file as pdftotext lays it out ("" when it cannot be read).
QString pdfText(const QString& path);

} // namespace cave::test
