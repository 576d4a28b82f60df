// Print-system string localisation component.
#include "LingwerkPrintSys3.h"

#include "PrintStrings.h"

#include "IniFile.h"

#include <memory>

namespace cave::printlocale {

namespace {

// Set by the holder when the library loads, and cleared by the destructor when that instance is
// destroyed at unload.
TLingwerkPrintSys3* g_default = nullptr;

// Lives from library load to unload, like the module's own instance.
struct DefaultInstanceHolder {
    DefaultInstanceHolder() : instance(std::make_unique<TLingwerkPrintSys3>()) { g_default = instance.get(); }
    std::unique_ptr<TLingwerkPrintSys3> instance;
};

DefaultInstanceHolder g_holder;

} // namespace

TLingwerkPrintSys3::TLingwerkPrintSys3(QObject* owner) : QObject(owner), m_version(QStringLiteral("3.0"))
{
    // The texts are filled in kPrintStrings order, so index i of m_texts matches entry i of the
    // key table. text, setText, Connect and the INI methods all rely on that.
    m_texts.reserve(kPrintStringCount);
    for (const PrintString& s : kPrintStrings)
        m_texts.append(printSystemText(QLatin1String(s.key)));
}

TLingwerkPrintSys3::~TLingwerkPrintSys3()
{
    // Only the default instance clears the pointer, so other instances leave it alone.
    if (g_default == this)
        g_default = nullptr;
}

void TLingwerkPrintSys3::SetConnected(bool value)
{
    m_connected = value;
    if (value)
        Connect();
}

QString TLingwerkPrintSys3::text(const QString& key) const
{
    const int i = printStringIndex(key);
    return i < 0 ? QString() : m_texts.at(i);
}

void TLingwerkPrintSys3::setText(const QString& key, const QString& value)
{
    const int i = printStringIndex(key);
    if (i >= 0)
        m_texts[i] = value;
}

void TLingwerkPrintSys3::Connect()
{
    if (this == g_default)
        return;
    // Texts are pushed by index, so m_texts must keep kPrintStringCount entries in key-table
    // order.
    for (int i = 0; i < kPrintStringCount; ++i)
        setPrintSystemText(i, m_texts.at(i));
}

void TLingwerkPrintSys3::LoadFromFile(const QString& fileName)
{
    Read_IniFile(ini::IniFile(fileName));
}

void TLingwerkPrintSys3::LoadFromString(const QString& text)
{
    Read_IniFile(ini::IniFile::fromText(text.toUtf8()));
}

bool TLingwerkPrintSys3::SaveToFile(const QString& fileName) const
{
    ini::IniFile ini(fileName);
    Write_IniFile(ini);
    return ini.save().ok();
}

QString TLingwerkPrintSys3::SaveToString() const
{
    // Starting from empty text means the result holds only this section.
    ini::IniFile ini = ini::IniFile::fromText(QByteArray());
    Write_IniFile(ini);
    return QString::fromUtf8(ini.toText());
}

void TLingwerkPrintSys3::Read_IniFile(const ini::IniFile& ini)
{
    for (int i = 0; i < kPrintStringCount; ++i)
        m_texts[i] = ini.readString(kSection, QLatin1String(kPrintStrings[i].key), m_texts.at(i));
}

void TLingwerkPrintSys3::Write_IniFile(ini::IniFile& ini) const
{
    for (int i = 0; i < kPrintStringCount; ++i)
        ini.writeString(kSection, QLatin1String(kPrintStrings[i].key), m_texts.at(i));
}

TLingwerkPrintSys3* defaultLingwerkPrintSys3()
{
    return g_default;
}

} // namespace cave::printlocale
