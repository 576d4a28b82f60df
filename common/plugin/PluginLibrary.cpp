#include "PluginLibrary.h"

#include "CaveMessages.h"

#include <QFile>

#include <dlfcn.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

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
    if (!m_handle)
        return;
    dlclose(m_handle);
    // What the call freed (a report's tables and pages, a form's rows) goes
    // back to the system: the allocator would keep it for the process.
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void* PluginLibrary::resolveAddress(const char* symbol) const
{
    return m_handle ? dlsym(m_handle, symbol) : nullptr;
}

} // namespace cave::plugin
