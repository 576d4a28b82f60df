// Code modules: "ProgramStream" and ".ctm" files.
#include "CheckedWrite.h"
#include "qsCodeModule.h"
#include "qsProgramStream.h"
#include "qsRunControl.h"

#include <QFile>

#include <memory>

namespace cave::qs {

namespace {

// Maps a program type to the ident written after "ProgramType". Any type other than function or
// procedure is written as "ttUnknown".
QByteArray programTypeIdent(TqsTokenType t)
{
    return t == ttFunction ? "ttFunction" : t == ttProcedure ? "ttProcedure" : "ttUnknown";
}

// This is the inverse of programTypeIdent. Text it does not know gives ttUnknown, so a ttUnknown
// program reads back as ttUnknown.
TqsTokenType programTypeOf(const QByteArray& ident)
{
    return ident == "ttFunction" ? ttFunction : ident == "ttProcedure" ? ttProcedure : ttUnknown;
}

// Writes one entry: vaList, the class name, name/value pairs, then the vaNull that closes the
// entry. The three handler properties are written only for a TqsEventHandler. readProperty accepts
// every name written here, so a saved entry reads back with no property skipped.
void writeProgram(TqsStreamWriter& w, TqsProgram* p)
{
    w.writeValueType(TqsStreamValue::vaList);
    w.writeString(p->ClassName());
    w.writePropName("ProgramName");
    w.writeString(p->ProgramName);
    w.writePropName("ProgramType");
    w.writeIdent(programTypeIdent(p->ProgramType));
    w.writePropName("Hidden");
    w.writeBoolean(p->Hidden);
    w.writePropName("Locked");
    w.writeBoolean(p->Locked);
    w.writePropName("ChildType");
    w.writeInteger(p->ChildType());
    w.writePropName("Source");
    w.writeString(p->GetSource());
    if (auto* h = dynamic_cast<TqsEventHandler*>(p)) {
        w.writePropName("ComponentName");
        w.writeString(h->ComponentName);
        w.writePropName("EventName");
        w.writeString(h->EventName);
        w.writePropName("EventID");
        w.writeInteger(h->EventID);
    }
    w.writeValueType(TqsStreamValue::vaNull);
}

// Builds an empty program for a stored class name. "TqsOnCalcEventHandler" is read into a plain
// TqsEventHandler. An unknown name gives nullptr, and the reader skips that entry's properties and
// warns once.
std::unique_ptr<TqsProgram> newProgram(const QByteArray& cls)
{
    if (cls == "TqsProgram")
        return std::make_unique<TqsProgram>();
    if (cls == "TqsEventHandler" || cls == "TqsOnCalcEventHandler")
        return std::make_unique<TqsEventHandler>();
    if (cls == "TqsConstProgram")
        return std::make_unique<TqsConstProgram>();
    if (cls == "TqsVarProgram")
        return std::make_unique<TqsVarProgram>();
    return nullptr;
}

// A source refused for its size: the name its header gives and its size.
struct RefusedSource {
    QByteArray name;
    // Zero means nothing was refused; the reader tests size > 0 before reporting.
    qint64 size = 0;
};

// A program's source longer than the compiler takes is not kept (compiling takes many times
// the source's size in memory): the refusal names it after its header.
void readSource(TqsStreamReader& r, TqsProgram& p, RefusedSource& refused)
{
    // The whole string is read even when it will be refused, so the reader stays at the next
    // property.
    const QByteArray source = r.readString();
    if (source.size() <= TqsRunControl::maxSourceSize) {
        p.SetSource(source);
        return;
    }
    refused.size = source.size();
    // The name is the second word of the first 256 bytes, with whitespace collapsed. For example,
    // "procedure  Big(x: Integer);" splits into "procedure", "Big(x:", ..., and the scan stops at
    // '(' to give "Big". "function Calc: Integer" gives "Calc".
    const QList<QByteArray> words = source.left(256).simplified().split(' ');
    // A source with only one word leaves the name empty. The reader then falls back to the
    // program's own name or to "a program".
    if (words.size() > 1) {
        const QByteArray& word = words[1];
        qsizetype end = 0;
        while (end < word.size() && word[end] != '(' && word[end] != ';' && word[end] != ':')
            ++end;
        refused.name = word.left(end);
    }
}

// One property of a known program class; false when the name is not one of its own.
bool readProperty(TqsStreamReader& r, TqsProgram& p, const QByteArray& name, RefusedSource& refused)
{
    // The cast is done once. For a plain program the three handler names fall through to false, so
    // they are skipped and warned like any unknown name.
    auto* h = dynamic_cast<TqsEventHandler*>(&p);
    if (name == "ProgramName")
        p.ProgramName = r.readString();
    else if (name == "ProgramType")
        p.ProgramType = programTypeOf(r.readString());
    else if (name == "Hidden")
        p.Hidden = r.readBoolean();
    else if (name == "Locked")
        p.Locked = r.readBoolean();
    else if (name == "ChildType")
        p.setChildTypeValue(int(r.readInteger()));
    else if (name == "Source")
        readSource(r, p, refused);
    else if (h && name == "ComponentName")
        h->ComponentName = r.readString();
    else if (h && name == "EventName")
        h->EventName = r.readString();
    else if (h && name == "EventID")
        h->EventID = int(r.readInteger());
    else
        return false;
    return true;
}

} // namespace

// Writes the entries one after another and closes the list with vaNull. No position integer is
// written before an entry, although readProgramStream accepts one.
QByteArray TqsCodeModule::programStream() const
{
    TqsStreamWriter w;
    for (TqsProgram* p : allPrograms())
        writeProgram(w, p);
    // This final vaNull is what the reader's outer endOfList stops at. Without it, reading ends in
    // a TqsStreamError at the end of the data.
    w.writeValueType(TqsStreamValue::vaNull);
    return w.bytes();
}

// Replaces the module's programs with the stream's entries. Each entry that passes every check is
// added as soon as it is read. On a TqsStreamError the method returns false, and the entries added
// before the fault stay in the module. m_modified is cleared only on success.
bool TqsCodeModule::readProgramStream(const QByteArray& stream, QString* error)
{
    freeAll();
    TqsStreamReader r(stream);
    qint64 sourceBytes = 0;
    try {
        while (!r.endOfList()) {
            const TqsStreamValue t = r.peekValueType();
            // An entry may start with an integer position. It is read past so that expect(vaList)
            // sees the entry itself.
            if (t == TqsStreamValue::vaInt8 || t == TqsStreamValue::vaInt16 || t == TqsStreamValue::vaInt32)
                r.readInteger(); // an entry's position: not used
            r.expect(TqsStreamValue::vaList);
            const QByteArray cls = r.readString();
            std::unique_ptr<TqsProgram> program = newProgram(cls);
            // The handler stays in loading mode while its properties are set in stream order. It
            // is switched back after the entry is complete, as storedHandler in the tests does.
            if (auto* h = dynamic_cast<TqsEventHandler*>(program.get()))
                h->setLoading(true);
            RefusedSource refused;
            while (!r.endOfList()) {
                const QByteArray name = r.readPropName();
                // With an unknown class every property is skipped without a per-property warning,
                // so that class gets a single warning below.
                if (!program || !readProperty(r, *program, name, refused)) {
                    r.skipValue(); // the values describe themselves: the next entry stays readable
                    if (program && warn)
                        warn(QStringLiteral("Unknown property %1 of %2 skipped")
                                 .arg(QString::fromUtf8(name), QString::fromUtf8(cls)));
                }
            }
            // An oversized source ends the whole read, not just this entry. The check comes after
            // the entry's last property, so a ProgramName stored after Source still names it. The
            // header's name is used only when ProgramName is empty.
            if (program && refused.size > 0) {
                const QByteArray name = program->ProgramName.isEmpty() ? refused.name : program->ProgramName;
                throw TqsStreamError(QStringLiteral("The code of %1 is too long: %2 bytes, at most %3 allowed")
                                         .arg(name.isEmpty() ? QStringLiteral("a program") : QString::fromUtf8(name))
                                         .arg(refused.size)
                                         .arg(TqsRunControl::maxSourceSize));
            }
            if (!program) {
                if (warn)
                    warn(QStringLiteral("Unknown program class %1 skipped").arg(QString::fromUtf8(cls)));
                continue;
            }
            if (auto* h = dynamic_cast<TqsEventHandler*>(program.get()))
                h->setLoading(false);
            // A program that fitsSlot refuses is dropped with a warning that shows its ChildType.
            // The unique_ptr frees it on continue.
            if (!fitsSlot(*program)) {
                if (warn)
                    warn(QStringLiteral("Program %1 of class %2 does not fit slot %3: skipped")
                             .arg(QString::fromUtf8(program->ProgramName), QString::fromUtf8(cls))
                             .arg(program->ChildType()));
                continue;
            }
            // This is a running total over the kept programs only. Skipped entries do not count
            // toward the module's limit.
            sourceBytes += program->GetSource().size();
            if (sourceBytes > TqsRunControl::maxModuleSourceSize)
                throw TqsStreamError(QStringLiteral("The code of the report is too long: more than %1 bytes")
                                         .arg(TqsRunControl::maxModuleSourceSize));
            // Ownership passes to the module only after every check. Each earlier exit, whether
            // throw or continue, deletes the program through the unique_ptr.
            AddProgram(program.release());
        }
    } catch (const TqsStreamError& e) {
        if (error)
            *error = e.message();
        return false;
    }
    m_modified = false;
    return true;
}

bool TqsCodeModule::saveToFile(const QString& path, QString* error) const
{
    // The Status result converts to bool; its error text is copied out only when a target is
    // given.
    const Status written = writeFileWhole(path, programStream());
    if (!written && error)
        *error = written.error();
    return written.ok();
}

// Reads a stream file into the module, then drops each event handler whose component the report
// does not have. goOn is asked about each such handler and may stop the import.
bool TqsCodeModule::importFile(const QString& path, QString* error, const std::function<bool(const QString&)>& goOn)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    if (!readProgramStream(file.readAll(), error))
        return false;
    // locals is a separate vector, so freeHandler can change the module's own list while it is
    // walked, last program first.
    const std::vector<TqsProgram*> locals = programs();
    for (auto it = locals.rbegin(); it != locals.rend(); ++it) {
        auto* h = dynamic_cast<TqsEventHandler*>(*it);
        // Programs that are not handlers, and handlers whose component is found, are kept.
        if (!h || FindUserObject(h->ComponentName))
            continue;
        const QString text = QStringLiteral("Unable to import %1 code for %2, no object with this name found.")
                                 .arg(QString::fromUtf8(h->EventName), QString::fromUtf8(h->ComponentName));
        // With no goOn, every stale handler is freed silently. When goOn returns false, the import
        // fails: handlers freed so far stay freed, and the rest of what was read stays in the
        // module.
        if (goOn && !goOn(text)) {
            if (error)
                *error = QStringLiteral("Unable to import code module.");
            return false;
        }
        freeHandler(h);
    }
    return true;
}

} // namespace cave::qs
