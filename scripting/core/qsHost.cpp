// The host that shows messages; silent by default.
#include "qsHost.h"

namespace cave::qs {

namespace {

class SilentHost final : public TqsHost {
  public:
    void showMessage(const QByteArray&) override {}
    void messageBeep() override {}
};

SilentHost g_silentHost;
TqsHost* g_host = &g_silentHost;

} // namespace

TqsHost* qsHost()
{
    return g_host;
}

void qsSetHost(TqsHost* host)
{
    g_host = host ? host : &g_silentHost;
}

} // namespace cave::qs
