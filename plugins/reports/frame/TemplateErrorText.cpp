#include "TemplateErrorText.h"

#include "Language.h"
#include "TemplateMessages.h"

namespace cave::reports {

namespace {

constexpr int kShown = 10;

QString text(const QString& key, const QStringList& args)
{
    const QString translated = GetLangMessage(key, args, QStringLiteral("TemplateErrors"));
    return translated.isEmpty() ? report::templateMessage(key, args) : translated;
}

QString place(const report::TemplateError& e)
{
    if (e.line > 0)
        return text(QStringLiteral("AtLineColumn"), {QString::number(e.line), QString::number(e.column)});
    if (e.where == QLatin1String("(root)"))
        return text(QStringLiteral("AtRoot"), {});
    if (e.where == QLatin1String("(file)"))
        return text(QStringLiteral("AtFile"), {});
    return e.where; // a path in the file: report.bands[2].items[0]
}

} // namespace

QString templateErrorText(const report::TemplateLoadError& error)
{
    QStringList lines{text(QStringLiteral("CannotLoad"), {error.file()})};
    const QList<report::TemplateError>& errors = error.errors();
    for (int i = 0; i < std::min<int>(kShown, int(errors.size())); ++i) {
        const report::TemplateError& e = errors[i];
        lines << place(e) + QStringLiteral(": ") + (e.key.isEmpty() ? e.message : text(e.key, e.args));
    }
    if (errors.size() > kShown)
        lines << text(QStringLiteral("More"), {QString::number(errors.size() - kShown)});
    return lines.join(QLatin1Char('\n'));
}

} // namespace cave::reports
