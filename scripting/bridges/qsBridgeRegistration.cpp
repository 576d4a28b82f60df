// Registration of the framework classes, their enumerations, factories and bridges.
#include "qsBridgeObjects.h"
#include "qsBridges.h"

#include "qsEnumTypes.h"

#include <QMutex>

namespace cave::qs {

namespace {

// The six class names qsUnregisterFrameworkBridges drops; they match the RefClass of each bridge
// registered below.
const char* const kBridgedClasses[] = {"TBitmap", "TFont", "TGraphic", "TPicture", "TCustomForm", "TqlBorder"};

} // namespace

void qsRegisterFrameworkBridges()
{
    // The list bridges are registered first, outside the lock; the mutex serialises concurrent
    // callers for the rest.
    qsRegisterListBridges();
    static QMutex mutex;
    QMutexLocker lock(&mutex);
    // Each parent class is registered before its child, so TGraphic precedes TBitmap.
    TqsRttiRegistry::registerClass("TFont", "TPersistent");
    TqsRttiRegistry::registerClass("TPicture", "TPersistent");
    TqsRttiRegistry::registerClass("TGraphic", "TPersistent");
    TqsRttiRegistry::registerClass("TBitmap", "TGraphic");
    TqsRttiRegistry::registerClass("TCustomForm", "TComponent");
    TqsRttiRegistry::registerClass("TqlBorder", "TPersistent");
    TqsEnumTypes::registerType("TTransparentMode", {"tmAuto", "tmFixed"});
    TqsRttiRegistry::registerBridge(std::make_unique<TqsTBitmapRTTI>());
    TqsRttiRegistry::registerBridge(std::make_unique<TqsTFontRTTI>());
    TqsRttiRegistry::registerBridge(std::make_unique<TqsTGraphicRTTI>());
    TqsRttiRegistry::registerBridge(std::make_unique<TqsTPictureRTTI>());
    TqsRttiRegistry::registerBridge(std::make_unique<TqsTCustomFormRTTI>());
    TqsRttiRegistry::registerBridge(std::make_unique<TqsTppBorderRTTI>());
}

// Drops the bridges in reverse layer order: the framework bridges first, then the list bridges.
// Class and enumeration registrations stay.
void qsUnregisterFrameworkBridges()
{
    for (const char* cls : kBridgedClasses)
        TqsRttiRegistry::unregisterBridge(cls);
    qsUnregisterListBridges();
}

} // namespace cave::qs
