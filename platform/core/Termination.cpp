#include "Termination.h"

#include <QCoreApplication>
#include <QVariant>

namespace cave {

namespace {
// A property of the one application object: plug-ins keep their own copies of
// this code, but not of the application.
const char* const kProperty = "corkhavenTerminating";
} // namespace

bool terminationRequested()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && app->property(kProperty).toBool();
}

void requestTermination()
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->setProperty(kProperty, true);
}

void clearTerminationRequest()
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->setProperty(kProperty, QVariant());
}

} // namespace cave
