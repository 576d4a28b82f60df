/*
 * Builds the knowledge-base settings from the KnowledgeBase section, reading each key separately
 * with a built-in default.
 */
#include "KnowledgeBaseSettings.h"

#include "Settings.h"

namespace cave::settings {

namespace {

const QString kSection = QStringLiteral("KnowledgeBase");

// Gives the login name from USER, else from LOGNAME; it is empty when neither is set.
QString loginName()
{
    const QString name = qEnvironmentVariable("USER");
    return name.isEmpty() ? qEnvironmentVariable("LOGNAME") : name;
}

} // namespace

KnowledgeBaseSettings GetKnowledgeBaseSettings()
{
    KnowledgeBaseSettings s;
    s.webAddress = IniReadString(kSection, QStringLiteral("WebAddress"), QStringLiteral("https://kb.corkhaven.net"));
    s.ftpHost = IniReadString(kSection, QStringLiteral("FtpHost"), QStringLiteral("kb.corkhaven.net"));
    s.ftpPort = IniReadInteger(kSection, QStringLiteral("FtpPort"), 21);
    s.ftpUser = IniReadString(kSection, QStringLiteral("FtpUser"), QStringLiteral("corkhaven"));
    s.ftpPassword = IniReadString(kSection, QStringLiteral("FtpPassword"), QString());
    s.userName = IniReadString(kSection, QStringLiteral("UserName"), loginName());
    s.timeoutSeconds = IniReadInteger(kSection, QStringLiteral("TimeoutSeconds"), 30);
    // A zero or negative time-out, such as 0 or -5, falls back to 30 seconds.
    if (s.timeoutSeconds <= 0)
        s.timeoutSeconds = 30;
    s.requireTls = IniReadBool(kSection, QStringLiteral("RequireTls"), false);
    // Trimmed, so a value of only spaces means no extra authority file.
    s.caFile = IniReadString(kSection, QStringLiteral("CaFile"), QString()).trimmed();
    return s;
}

} // namespace cave::settings
