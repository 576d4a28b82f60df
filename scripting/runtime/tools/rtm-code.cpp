// rtm-code: builds a report template's code module from a folder of program sources with
// the module's own writer and stores it as the template's "code": {"ProgramStream": ...}.
//
//     rtm-code <template.rtm> <source folder>           rewrites the template's stream
//     rtm-code --check <template.rtm> <source folder>   fails when the stream differs
//     rtm-code --sub-report <name> ...                  the same for that sub-report's code
//
// A sub-report's programs compile against the template's stored code of the reports above
// it (their global names and sub-reports), so write the main report's code first. Only the
// stream's text changes in the file.
// Each "*.pas" file of the folder (by name order; lines end in CR LF in the stream) is one
// program: "GlobalConst", "GlobalVars", "GlobalCreate" and "GlobalDestroy" fill the global
// slots, "<Component>.<Event>.pas" is that component's event handler, any other file is a
// global procedure or function. Every program must compile.
#include "CheckedWrite.h"
#include "ReportClasses.h"
#include "ReportModules.h"
#include "TemplateText.h"
#include "qsCodeModule.h"
#include "qsErrors.h"

#include "TqlReport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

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

struct Options {
    bool check = false;
    QString subReport;
    QString templatePath;
    QString folder;
};

bool parse(QStringList args, Options& o)
{
    while (!args.isEmpty() && args.first().startsWith(QLatin1String("--"))) {
        const QString flag = args.takeFirst();
        if (flag == QLatin1String("--check"))
            o.check = true;
        else if (flag == QLatin1String("--sub-report") && !args.isEmpty())
            o.subReport = args.takeFirst();
        else
            return false;
    }
    if (args.size() != 2)
        return false;
    o.templatePath = args[0];
    o.folder = args[1];
    return true;
}

// The stream of the target report's module, built from the folder's sources.
QByteArray buildStream(TqlReport& report, const Options& o)
{
    TqlCustomReport* target = &report;
    if (!o.subReport.isEmpty()) {
        auto* sub = report.find<TqlSubReport>(o.subReport);
        if (!sub)
            throw ECodeError(QStringLiteral("no sub-report ") + o.subReport);
        target = &sub->report();
    }
    // The target starts empty; the reports above keep their stored code.
    target->setCodeModule(
        {{QStringLiteral("ProgramStream"), QString::fromLatin1(TqsCodeModule().programStream().toBase64())}});
    qsRegisterReportClasses();
    cave::scriptrt::ReportModules modules(report);
    QString error;
    if (!modules.read(&error))
        throw ECodeError(error);
    TqsCodeModule& module = *modules.moduleOf(*target);
    const QDir folder(o.folder);
    const QStringList sources = folder.entryList({QStringLiteral("*.pas")}, QDir::Files, QDir::Name);
    if (sources.isEmpty())
        throw ECodeError(folder.path() + QStringLiteral(": no *.pas file"));
    for (const QString& name : sources) {
        QFile source(folder.filePath(name));
        if (!source.open(QIODevice::ReadOnly))
            throw ECodeError(source.fileName() + QStringLiteral(": ") + source.errorString());
        QByteArray code = source.readAll().replace("\r\n", "\n").trimmed().replace("\n", "\r\n");
        addProgram(module, name.chopped(4), code);
    }
    modules.main().BuildAll(true);
    return module.programStream();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Options o;
    if (!parse(app.arguments().mid(1), o))
        return fail(QStringLiteral("usage: rtm-code [--check] [--sub-report <name>] <template.rtm> <source folder>"));
    QFile file(o.templatePath);
    if (!file.open(QIODevice::ReadOnly))
        return fail(o.templatePath + QStringLiteral(": ") + file.errorString());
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
        report.loadTemplate(o.templatePath);
        const QByteArray encoded = buildStream(report, o).toBase64();

        StreamPlace place;
        QString error;
        if (!findStreamPlace(text, o.subReport, encoded, place, &error))
            return fail(o.templatePath + QStringLiteral(": ") + error);
        if (o.check) {
            if (place.start >= 0 && text.mid(place.start, place.length) == encoded)
                return 0;
            return fail(o.templatePath + QStringLiteral(": the stored stream is not the one of ") + o.folder);
        }
        QByteArray out = text;
        if (place.start >= 0)
            out.replace(place.start, place.length, encoded);
        else
            out.insert(place.insertAt, place.member);
        if (const cave::Status saved = cave::writeFileWhole(o.templatePath, out); !saved)
            return fail(o.templatePath + QStringLiteral(": ") + saved.error());
    } catch (const std::exception& e) {
        return fail(QString::fromUtf8(e.what()));
    }
    return 0;
}
