// rtm-code: builds a report template's code module from a folder of program sources with
// the module's own writer and stores it as the template's "code": {"ProgramStream": ...}.
//
//     rtm-code <template.rtm> <source folder>           rewrites the template's stream
//     rtm-code --check <template.rtm> <source folder>   fails when the stream differs
//
// Each "*.pas" file of the folder (by name order; lines end in CR LF in the stream) is one
// program: "GlobalConst", "GlobalVars", "GlobalCreate" and "GlobalDestroy" fill the global
// slots, "<Component>.<Event>.pas" is that component's event handler, any other file is a
// global procedure or function. Every program must compile.
#include "ReportClasses.h"
#include "qsCodeModule.h"
#include "qsErrors.h"

#include "TqlReport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSaveFile>

#include <cstdio>

using namespace cave::qs;
using namespace cave::report;

namespace {

int fail(const QString& text)
{
    std::fprintf(stderr, "rtm-code: %s\n", qPrintable(text));
    return 1;
}

// A program of the folder placed in its slot of the module.
void addProgram(TqsCodeModule& module, const QString& baseName, const QByteArray& source)
{
    if (baseName == QLatin1String("GlobalConst") || baseName == QLatin1String("GlobalVars")) {
        TqsDeclarationProgram* p = baseName == QLatin1String("GlobalConst")
                                       ? static_cast<TqsDeclarationProgram*>(new TqsConstProgram)
                                       : new TqsVarProgram;
        p->SetSource(source);
        module.AddProgram(p);
        return;
    }
    const QStringList parts = baseName.split(QLatin1Char('.'));
    if (parts.size() == 2) {
        TqsEventHandler* h = module.CreateEventHandler(parts[0].toUtf8(), parts[1].toUtf8());
        if (!h)
            throw ECodeError(QStringLiteral("A second handler for %1").arg(baseName));
        h->SetSource(source);
        return;
    }
    auto* p = new TqsProgram;
    p->setChildTypeValue(baseName == QLatin1String("GlobalCreate")    ? child::CreateProgram
                         : baseName == QLatin1String("GlobalDestroy") ? child::DestroyProgram
                                                                      : child::GlobalProgram);
    p->SetSource(source);
    module.AddProgram(p);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bool check = !args.isEmpty() && args.first() == QLatin1String("--check");
    if (check)
        args.removeFirst();
    if (args.size() != 2)
        return fail(QStringLiteral("usage: rtm-code [--check] <template.rtm> <source folder>"));
    const QString templatePath = args[0];
    QFile file(templatePath);
    if (!file.open(QIODevice::ReadOnly))
        return fail(templatePath + QStringLiteral(": ") + file.errorString());
    const QByteArray text = file.readAll();
    file.close();

    try {
        TqlReport report;
        const QJsonObject root = QJsonDocument::fromJson(text).object();
        // The host's data and named handlers, as far as loading needs them.
        const QJsonObject layout = root.value(QStringLiteral("report")).toObject();
        for (const QJsonValue& p : layout.value(QStringLiteral("pipelines")).toArray())
            report.addPipeline(p.toObject().value(QStringLiteral("name")).toString(), nullptr);
        for (const QJsonValue& h : layout.value(QStringLiteral("handlers")).toArray())
            report.handlers().add(h.toString(), [](ReportEvent&) {});
        report.loadTemplate(templatePath);
        std::vector<TqlComponent*> components = report.components();
        components.push_back(&report);

        qsRegisterReportClasses();
        TqsCodeModule module;
        module.objectLookup = [&components](const QByteArray& name) {
            for (TqlComponent* c : components) {
                if (c->name().compare(QString::fromUtf8(name), Qt::CaseInsensitive) == 0)
                    return TqsObjectTable::resolve(TqsObjectTable::add(c, qsReportClassName(*c)));
            }
            return TqsObjectRef();
        };
        const QDir folder(args[1]);
        const QStringList sources = folder.entryList({QStringLiteral("*.pas")}, QDir::Files, QDir::Name);
        if (sources.isEmpty())
            return fail(folder.path() + QStringLiteral(": no *.pas file"));
        for (const QString& name : sources) {
            QFile source(folder.filePath(name));
            if (!source.open(QIODevice::ReadOnly))
                return fail(source.fileName() + QStringLiteral(": ") + source.errorString());
            QByteArray code = source.readAll().replace("\r\n", "\n").trimmed().replace("\n", "\r\n");
            addProgram(module, name.chopped(4), code);
        }
        module.BuildAll(true);
        const QByteArray stream = module.programStream();
        for (TqlComponent* c : components)
            TqsObjectTable::removePointer(c);

        const QString encoded = QString::fromLatin1(stream.toBase64());
        static const QRegularExpression stored(QStringLiteral("\"ProgramStream\": \"([A-Za-z0-9+/=]*)\""));
        QString out = QString::fromUtf8(text);
        const QRegularExpressionMatch m = stored.match(out);
        if (check) {
            if (m.hasMatch() && m.captured(1) == encoded)
                return 0;
            return fail(templatePath + QStringLiteral(": the stored stream is not the one of ") + folder.path());
        }
        if (m.hasMatch()) {
            out.replace(m.capturedStart(1), m.capturedLength(1), encoded);
        } else {
            const qsizetype end = out.lastIndexOf(QLatin1Char('}'));
            const qsizetype last = out.lastIndexOf(QLatin1Char('}'), end - 1);
            if (end < 0 || last < 0)
                return fail(templatePath + QStringLiteral(": not a template"));
            out.insert(last + 1, QStringLiteral(",\n  \"code\": {\n    \"ProgramStream\": \"%1\"\n  }").arg(encoded));
        }
        QSaveFile save(templatePath);
        if (!save.open(QIODevice::WriteOnly) || save.write(out.toUtf8()) < 0 || !save.commit())
            return fail(templatePath + QStringLiteral(": ") + save.errorString());
    } catch (const std::exception& e) {
        return fail(QString::fromUtf8(e.what()));
    }
    return 0;
}
