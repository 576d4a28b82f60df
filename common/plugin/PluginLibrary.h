// A plug-in library loaded for the length of one call, and the mapping from
// the library names the program uses ("stock.dll") to their files.
#pragma once

#include <QString>

namespace cave::plugin {

// "stock.dll" -> "stock.so"; any other name is returned as it is.
QString libraryFileName(const QString& libraryName);

// dlopen(RTLD_NOW | RTLD_LOCAL) on construction, dlclose on destruction, after
// which the memory the call freed is handed back to the system.
// Loading makes this module the allocator of posted messages, unless an
// outer host already is (win::installMessagePoster).
class PluginLibrary {
  public:
    explicit PluginLibrary(const QString& path);
    ~PluginLibrary();
    PluginLibrary(const PluginLibrary&) = delete;
    PluginLibrary& operator=(const PluginLibrary&) = delete;

    bool isLoaded() const { return m_handle != nullptr; }
    // The loader's reason when it failed.
    const QString& errorString() const { return m_error; }

    // An exported function, or null.
    template <typename Fn> Fn resolve(const char* symbol) const { return reinterpret_cast<Fn>(resolveAddress(symbol)); }

  private:
    void* resolveAddress(const char* symbol) const;

    void* m_handle = nullptr;
    QString m_error;
};

} // namespace cave::plugin
