#include "PluginLibrary.h"

#include "CaveMessages.h"

#include <QFile>

#include <dlfcn.h>

namespace cave::plugin {

QString libraryFileName(const QString& libraryName)
{
    static const QString dll = QStringLiteral(".dll");
    if (libraryName.endsWith(dll, Qt::CaseInsensitive))
        return libraryName.chopped(dll.size()) + QStringLiteral(".so");
    return libraryName;
}

PluginLibrary::PluginLibrary(const QString& path)
{
    // Messages the plug-in posts must not need its code once it is unloaded.
    win::installMessagePoster();
    const QByteArray native = QFile::encodeName(path);
    m_handle = dlopen(native.constData(), RTLD_NOW | RTLD_LOCAL);
    if (!m_handle) {
        const char* reason = dlerror();
        m_error = reason ? QString::fromLocal8Bit(reason) : QString();
    }
}

PluginLibrary::~PluginLibrary()
{
    if (m_handle)
        dlclose(m_handle);
}

void* PluginLibrary::resolveAddress(const char* symbol) const
{
    return m_handle ? dlsym(m_handle, symbol) : nullptr;
}

} // namespace cave::plugin
