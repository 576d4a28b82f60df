/*
 * Turns the code given by a function set at startup into a QLocale language, English when none is
 * set or the code is unknown. The display locale is taken from it only when the system locale is C
 * or POSIX.
 */
#include "ProgramLanguage.h"

namespace cave {

namespace {
LanguageCodeSource g_source = nullptr;
} // namespace

void setLanguageCodeSource(LanguageCodeSource source)
{
    g_source = source;
}

QLocale::Language languageOfCode(const QString& code)
{
    const QString c = code.trimmed().toLower();
    if (c.isEmpty())
        return QLocale::English;
    const QLocale::Language language = QLocale(c).language();
    // QLocale falls back to C for a name it cannot read.
    return language == QLocale::C || language == QLocale::AnyLanguage ? QLocale::English : language;
}

QLocale::Language programLanguage()
{
    return languageOfCode(g_source ? g_source() : QString());
}

bool namesNoLocale(const QLocale& locale)
{
    return locale.language() == QLocale::C || locale.name() == QLatin1String("C");
}

QLocale displayLocale(const QLocale& system)
{
    if (!namesNoLocale(system))
        return system;
    // English names no country to take a currency or a date order from.
    const QLocale::Language language = programLanguage();
    return language == QLocale::English ? QLocale(QLocale::English, QLocale::World) : QLocale(language);
}

} // namespace cave
