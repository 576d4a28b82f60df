#include "QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace cave::ui {

namespace {

// The application property every module reads: each module links its own
// copy of this file, so the language Qt speaks is kept on the application.
const char* const kLanguageProperty = "corkhaven.qtLanguage";

// Qt's English whatever translators were installed before it.
class EnglishTranslator : public QTranslator {
  public:
    using QTranslator::QTranslator;
    QString translate(const char*, const char* sourceText, const char*, int) const override
    {
        return QString::fromUtf8(sourceText);
    }
    bool isEmpty() const override { return false; }
};

QString spoken()
{
    return QCoreApplication::instance() ? QCoreApplication::instance()->property(kLanguageProperty).toString()
                                        : QString();
}

// The translators of a language, installed; none when Qt has no translation for it.
std::vector<std::unique_ptr<QTranslator>> install(const QString& language, QObject* parent)
{
    std::vector<std::unique_ptr<QTranslator>> out;
    if (language.isEmpty()) {
        out.push_back(std::make_unique<EnglishTranslator>(parent));
    } else {
        auto qt = std::make_unique<QTranslator>(parent);
        if (!qt->load(QLocale(language), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            return out;
        out.push_back(std::move(qt));
    }
    for (const auto& t : out)
        QCoreApplication::installTranslator(t.get());
    return out;
}

} // namespace

QString qtLanguageOf(const QString& code)
{
    const QString c = code.trimmed().toLower();
    if (c.isEmpty() || c == QLatin1String("en"))
        return {};
    return c.left(2);
}

void useQtTranslations(const QString& code)
{
    QCoreApplication* app = QCoreApplication::instance();
    const QString language = qtLanguageOf(code);
    if (!app || language == spoken())
        return;
    // Owned by the application: they go with it.
    for (auto& t : install(language, app))
        t.release();
    app->setProperty(kLanguageProperty, language);
}

QtTranslations::QtTranslations(const QString& code)
{
    QCoreApplication* app = QCoreApplication::instance();
    const QString language = qtLanguageOf(code);
    if (!app || language == spoken())
        return;
    m_previous = spoken();
    m_translators = install(language, nullptr);
    if (m_translators.empty())
        return;
    app->setProperty(kLanguageProperty, language);
    m_changed = true;
}

QtTranslations::~QtTranslations()
{
    for (const auto& t : m_translators)
        QCoreApplication::removeTranslator(t.get());
    if (m_changed && QCoreApplication::instance())
        QCoreApplication::instance()->setProperty(kLanguageProperty, m_previous);
}

} // namespace cave::ui
