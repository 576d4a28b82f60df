// A program folder of the test's own in which the recorder test plug-in
// plays the plug-ins and reports the main window opens: the English language
// file, a Reports/ folder, the recorder under each library name a test
// installs, and a folder of its own where the recorder writes what each call
// received. A fixture mixes it in beside MainWindowFixture.
#pragma once

#include <QByteArray>
#include <QString>

namespace cave::shell::test {

class RecorderProgram {
  protected:
    // Makes both folders and points the globals' program folder and the
    // recorder at them; the recorder answers nothing.
    void setUpRecorder();
    // Forgets the recorder's variables.
    static void tearDownRecorder();
    // The recorder as `relativePath` of the program folder ("stock.so",
    // "Reports/rep_labels.so").
    void install(const QString& relativePath) const;
    // The record `name` of the last call, removed so that the next call starts clean.
    QByteArray takeRecord(const QString& name) const;

    QString m_app;    // the program folder, with a trailing '/'
    QString m_record; // where the recorder writes, with a trailing '/'
};

} // namespace cave::shell::test
