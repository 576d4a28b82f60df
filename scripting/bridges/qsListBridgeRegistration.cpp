// Registration of the list classes (TList, TStrings, TStringList), their factories and bridges.
#include "qsBridges.h"
#include "qsListObjects.h"

#include "qsEnumTypes.h"

#include <QMutex>

namespace cave::qs {

void qsRegisterListBridges()
{
    // The mutex serialises concurrent registration calls, so the class, factory, enum and bridge
    // tables are filled one call at a time.
    static QMutex mutex;
    QMutexLocker lock(&mutex);
    // The parents are registered before the children, because TStringList derives from TStrings.
    TqsRttiRegistry::registerClass("TList", "TObject");
    TqsRttiRegistry::registerClass("TStrings", "TPersistent");
    TqsRttiRegistry::registerClass("TStringList", "TStrings");
    TqsRttiRegistry::registerFactory("TList", [] { return std::make_unique<TqsList>(); });
    // Creating a TStringList builds a TqsStrings; TStrings gets no factory here.
    TqsRttiRegistry::registerFactory("TStringList", [] { return std::make_unique<TqsStrings>(); });
    TqsEnumTypes::registerType("TDuplicates", {"dupIgnore", "dupAccept", "dupError"});
    TqsRttiRegistry::registerBridge(std::make_unique<TqsTListRTTI>());
    TqsRttiRegistry::registerBridge(std::make_unique<TqsTStringsRTTI>());
    TqsRttiRegistry::registerBridge(std::make_unique<TqsTStringListRTTI>());
}

void qsUnregisterListBridges()
{
    // This removes only the three bridges, looked up by class name.
    for (const char* cls : {"TList", "TStrings", "TStringList"})
        TqsRttiRegistry::unregisterBridge(cls);
}

} // namespace cave::qs
