// What scripts show to the user goes through the host, so the engine runs headless.
#pragma once

#include <QByteArray>

namespace cave::qs {

class TqsHost {
  public:
    virtual ~TqsHost() = default;
    // ShowMessage: a modal message box with the text (UTF-8 bytes).
    virtual void showMessage(const QByteArray& text) = 0;
    // MessageBeep: the system's default beep.
    virtual void messageBeep() = 0;
};

// The current host; the default one discards everything.
TqsHost* qsHost();
// Installs a host (not owned); nullptr restores the default.
void qsSetHost(TqsHost* host);

} // namespace cave::qs
