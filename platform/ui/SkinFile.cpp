/*
 * Reads skins from INI files. skinNames lists a file's sections. palette builds a QPalette from
 * one section, checking each colour key against the role table. The palette starts from the button
 * and window colours; each table role the section gives then overrides its colour, and an optional
 * DisabledText colour goes to the disabled text roles. On failure, the SkinRead carries error text
 * and a default palette, never a partly built one.
 */
#include "SkinFile.h"

#include "IniFile.h"

#include <QFileInfo>

#include <array>
#include <utility>

namespace cave::ui {

using cave::ini::IniFile;

namespace {

// One row of the role table: the INI key, the palette role it sets, and whether every skin must
// give it.
struct RoleKey {
    const char* key;
    QPalette::ColorRole role;
    bool required;
};

// Eight roles are required. The six optional ones keep the colour the QPalette constructor derived
// when the skin leaves them out.
constexpr std::array<RoleKey, 14> kRoles = {{
    {"Window", QPalette::Window, true},
    {"WindowText", QPalette::WindowText, true},
    {"Base", QPalette::Base, true},
    {"AlternateBase", QPalette::AlternateBase, false},
    {"Text", QPalette::Text, true},
    {"Button", QPalette::Button, true},
    {"ButtonText", QPalette::ButtonText, true},
    {"Highlight", QPalette::Highlight, true},
    {"HighlightedText", QPalette::HighlightedText, true},
    {"ToolTipBase", QPalette::ToolTipBase, false},
    {"ToolTipText", QPalette::ToolTipText, false},
    {"Link", QPalette::Link, false},
    {"BrightText", QPalette::BrightText, false},
    {"PlaceholderText", QPalette::PlaceholderText, false},
}};

} // namespace

QStringList SkinFile::skinNames(const QString& path)
{
    // A missing path or a directory gives an empty list without opening the INI.
    if (!QFileInfo(path).isFile())
        return {};
    return IniFile(path).sections();
}

SkinRead SkinFile::palette(const QString& path, const QString& skinName)
{
    SkinRead read;
    if (!QFileInfo(path).isFile()) {
        read.error = QStringLiteral("Skin file not found: %1").arg(path);
        return read;
    }
    const IniFile ini(path);
    // An empty name is refused before any section lookup.
    if (skinName.isEmpty() || !ini.sectionExists(skinName)) {
        read.error = QStringLiteral("Skin %1 not found in %2").arg(skinName, path);
        return read;
    }
    // An absent or unparsable key gives an invalid QColor. The loop below uses valueExists to tell
    // "absent" apart from "present but bad".
    const auto colour = [&](const char* key) {
        return QColor(ini.readString(skinName, QLatin1String(key), QString()));
    };
    // Light, mid and dark shades follow from the button and window colours.
    QPalette pal(colour("Button"), colour("Window"));
    for (const RoleKey& r : kRoles) {
        const bool present = ini.valueExists(skinName, QLatin1String(r.key));
        const QColor c = colour(r.key);
        // A required key that is absent fails, and so does any present key whose text does not
        // parse as a colour. An optional absent key is simply skipped.
        if ((r.required && !present) || (present && !c.isValid())) {
            read.error = QStringLiteral("Skin %1: bad or missing colour %2").arg(skinName, QLatin1String(r.key));
            return read;
        }
        if (present)
            pal.setColor(r.role, c);
    }
    // DisabledText is optional and unchecked: an absent or unparsable value leaves the disabled
    // text roles as the constructor derived them.
    const QColor disabled = colour("DisabledText");
    if (disabled.isValid()) {
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            pal.setColor(QPalette::Disabled, role, disabled);
    }
    // The palette is assigned only after every role has passed its check.
    read.palette = pal;
    return read;
}

} // namespace cave::ui
