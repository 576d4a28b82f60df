// Every key that the sources ask of the language API exists in every shipped
// language file (the convention is described in Language.h).
#include "IniFile.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

namespace {

// Each entry is one literal key found in the sources, with the section it is looked up in. `where`
// is printed when the key is missing from a language file.
struct KeyUse {
    QString key;
    QString section; // empty: "CommonMessages"
    bool anySection; // the section is not a literal
    QString where;   // file:line
};

// The table gives zero-based argument positions. ShowLangMessage takes a leading box type, so its
// key is argument 1 and its section argument 3. A call with fewer arguments than sectionArg uses
// the default section.
struct LangFunction {
    const char* name;
    int keyArg;
    int sectionArg;
};

const LangFunction kFunctions[] = {
    {"GetLangText", 0, 1},
    {"GetLangMessage", 0, 2},
    {"ShowLangMessage", 1, 3},
    {"AskLangQuestion", 0, 2},
};

// The text between the parentheses that open at `open`; empty when unbalanced.
QString callArguments(const QString& text, qsizetype open)
{
    // The walk starts on the opening parenthesis and counts depth. Quoted text is skipped, with a
    // backslash skipping the next character, so a ')' inside a string such as f(")") does not
    // close the call.
    int depth = 0;
    QChar quote;
    for (qsizetype i = open; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!quote.isNull()) {
            if (c == QLatin1Char('\\'))
                ++i;
            else if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\''))
            quote = c;
        else if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')') && --depth == 0)
            return text.mid(open + 1, i - open - 1);
    }
    return {};
}

QStringList splitArguments(const QString& args)
{
    // Only commas at depth 0 outside quotes split the text. Any kind of bracket protects a comma,
    // so {path, QStringLiteral("a, b")} stays one argument. A blank last piece is dropped, so
    // empty arguments give an empty list.
    QStringList out;
    QString current;
    int depth = 0;
    QChar quote;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QChar c = args[i];
        current += c;
        if (!quote.isNull()) {
            if (c == QLatin1Char('\\') && i + 1 < args.size())
                current += args[++i];
            else if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\''))
            quote = c;
        else if (QStringLiteral("({[").contains(c))
            ++depth;
        else if (QStringLiteral(")}]").contains(c))
            --depth;
        else if (c == QLatin1Char(',') && depth == 0) {
            // The comma has already been appended to current, so it is chopped before the argument
            // is stored.
            current.chop(1);
            out << current.trimmed();
            current.clear();
        }
    }
    if (!current.trimmed().isEmpty())
        out << current.trimmed();
    return out;
}

// The text of QStringLiteral("...") or QLatin1String("..."); null otherwise.
QString literalOf(const QString& arg)
{
    static const QRegularExpression re(
        QStringLiteral(R"re(^(?:QStringLiteral|QLatin1String)\(\s*"((?:[^"\\]|\\.)*)"\s*\)$)re"));
    const QRegularExpressionMatch m = re.match(arg);
    if (!m.hasMatch())
        return {};
    return m.captured(1)
        .replace(QStringLiteral("\\\""), QStringLiteral("\""))
        .replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
}

bool isKey(const QString& text)
{
    // A key is a letter or underscore followed by letters, digits, underscores or dots. This
    // rejects null strings and whole sentences, such as a message written directly in place of a
    // key.
    static const QRegularExpression re(QStringLiteral(R"(^[A-Za-z_][A-Za-z0-9_.]*$)"));
    return re.match(text).hasMatch();
}

bool isEmptySection(const QString& arg)
{
    // No argument, QString() and {} all mean the default section, CommonMessages. Any other
    // non-literal makes the section unknown.
    return arg.isEmpty() || arg == QLatin1String("QString()") || arg == QLatin1String("{}");
}

// Comment lines (examples in headers) are blanked; line numbers stay.
QString withoutCommentLines(const QString& text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        if (line.trimmed().startsWith(QLatin1String("//")))
            line.clear();
    }
    return lines.join(QLatin1Char('\n'));
}

QList<KeyUse> keyUses(const QString& source, const QString& fileName)
{
    const QString text = withoutCommentLines(source);
    QList<KeyUse> uses;
    for (const LangFunction& f : kFunctions) {
        // \b keeps a longer name ending in the same letters from matching. capturedEnd() - 1 is
        // the position of the opening parenthesis that callArguments starts from.
        const QRegularExpression call(QStringLiteral("\\b%1\\s*\\(").arg(QLatin1String(f.name)));
        for (auto it = call.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const QStringList args = splitArguments(callArguments(text, m.capturedEnd() - 1));
            const QString key = args.size() > f.keyArg ? literalOf(args[f.keyArg]) : QString();
            // Calls whose key is not a literal, and declarations such as "QString
            // GetLangText(const QString& key, ...)", give no key and are skipped.
            if (!isKey(key))
                continue;
            const QString sectionArg = args.size() > f.sectionArg ? args[f.sectionArg] : QString();
            const QString section = literalOf(sectionArg);
            // The section is "any" only when an argument exists and is neither a literal nor one
            // of the empty spellings, as with objectName(). hasKey then accepts the key in any
            // section.
            const bool any = section.isNull() && !isEmptySection(sectionArg);
            // Counting newlines before the match start gives the 1-based line, which stays exact
            // because comment lines were blanked rather than removed.
            const int line = int(text.left(m.capturedStart()).count(QLatin1Char('\n'))) + 1;
            uses.append({key, section, any, fileName + QLatin1Char(':') + QString::number(line)});
        }
    }
    return uses;
}

// The value of a file's section constant: `const QString kSection = QStringLiteral("F_Prod");`.
QString constantOf(const QString& text, const QString& name)
{
    // The pattern allows an optional [] for char arrays and an optional literal wrapper. The first
    // assignment to the name in the file wins, and no match gives an empty string.
    const QRegularExpression re(
        QStringLiteral(R"re(\b%1\s*(?:\[\s*\])?\s*=\s*(?:QStringLiteral\(|QLatin1String\()?\s*"([^"]*)")re")
            .arg(QRegularExpression::escape(name)));
    return re.match(text).captured(1);
}

// A file's own text helpers that look a key up in one fixed section,
// `QString text(const char* key) { return GetLangText(QLatin1String(key), kSection); }`,
// and the literal keys the file hands them.
QList<KeyUse> wrapperKeyUses(const QString& source, const QString& fileName)
{
    const QString text = withoutCommentLines(source);
    // Group 1 is the helper's name, group 2 its parameter, and group 3 the optional section
    // identifier. The \2 backreference requires the helper to hand its own parameter to
    // GetLangText, so helpers that transform the key are not matched.
    static const QRegularExpression wrapper(QStringLiteral(
        R"re(QString\s+(\w+)\s*\(\s*(?:const\s+char\s*\*|const\s+QString\s*&)\s*(\w+)\s*\)\s*\{\s*return\s+)re"
        R"re(GetLangText\s*\(\s*(?:QLatin1String\(|QString::fromLatin1\()?\s*\2\s*\)?\s*(?:,\s*(\w+)\s*)?\)\s*;\s*\})re"));
    QList<KeyUse> uses;
    for (auto it = wrapper.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch w = it.next();
        // A helper without a section argument reads CommonMessages, which an empty section stands
        // for.
        const QString section = w.captured(3).isEmpty() ? QString() : constantOf(text, w.captured(3));
        if (!w.captured(3).isEmpty() && section.isEmpty())
            continue; // a section the scan cannot name
        // Only calls that pass a plain string literal, bare or wrapped, are collected, so
        // text(name) is ignored. The helper's own definition does not match because its argument
        // is a declaration.
        const QRegularExpression call(
            QStringLiteral(
                R"re(\b%1\s*\(\s*(?:QStringLiteral\(|QLatin1String\()?\s*"([A-Za-z_][A-Za-z0-9_.]*)"\s*\)?\s*\))re")
                .arg(w.captured(1)));
        for (auto c = call.globalMatch(text); c.hasNext();) {
            const QRegularExpressionMatch m = c.next();
            const int line = int(text.left(m.capturedStart()).count(QLatin1Char('\n'))) + 1;
            uses.append({m.captured(1), section, false, fileName + QLatin1Char(':') + QString::number(line)});
        }
    }
    return uses;
}

bool hasKey(const cave::ini::IniFile& file, const KeyUse& use)
{
    // A known section, with empty meaning CommonMessages, must hold the key. For an unknown
    // section, the key may sit in any section of the file.
    if (!use.anySection)
        return file.valueExists(use.section.isEmpty() ? QStringLiteral("CommonMessages") : use.section, use.key);
    const QStringList sections = file.sections();
    return std::any_of(sections.begin(), sections.end(),
                       [&](const QString& s) { return file.valueExists(s, use.key); });
}

QStringList shippedLanguageFiles()
{
    QStringList files;
    // The list is sorted so failures and the "first" file of the consistency check come out in the
    // same order on every run.
    QDirIterator it(cave::test::sourceFolder() + QStringLiteral("resources/lang"), {QStringLiteral("*.ISL")},
                    QDir::Files);
    while (it.hasNext())
        files << it.next();
    files.sort();
    return files;
}

} // namespace

TEST(LanguageKeyScanner, FindsKeysAndSectionsOfEachCallForm)
{
    // Four uses are expected. The sentence key fails isKey, error.text() is not a literal, the
    // declaration has no literal key, and the commented call is blanked. DatabaseFileNotFound
    // passes no section argument, Hello passes QString(), ConfirmDelete passes objectName() and so
    // gets "any", and the comma in "a, b" stays inside its braces.
    const QString code = QStringLiteral(R"(
        GetLangText(QStringLiteral("PleaseWait"), QStringLiteral("F_Wait"));
        ShowLangMessage(48, QStringLiteral("DatabaseFileNotFound"), {path, QStringLiteral("a, b")});
        AskLangQuestion(QStringLiteral("ConfirmDelete"), {}, objectName());
        GetLangMessage(QStringLiteral("Hello"), {f(1, 2)}, QString());
        ShowLangMessage(16, QStringLiteral("Erreur lors de la mise à jour !!!"));
        ShowLangMessage(16, error.text());
        QString GetLangText(const QString& key, const QString& section = QString());
        // GetLangText(QStringLiteral("InAComment"));
    )");
    const QList<KeyUse> uses = keyUses(code, QStringLiteral("x.cpp"));
    ASSERT_EQ(uses.size(), 4);
    QStringList seen;
    for (const KeyUse& u : uses)
        seen << u.key + QLatin1Char('/') + u.section + (u.anySection ? QStringLiteral("/any") : QString());
    seen.sort();
    EXPECT_EQ(seen, (QStringList{QStringLiteral("ConfirmDelete//any"), QStringLiteral("DatabaseFileNotFound/"),
                                 QStringLiteral("Hello/"), QStringLiteral("PleaseWait/F_Wait")}));
}

TEST(LanguageKeyScanner, FindsKeysHandedToAFilesOwnTextHelper)
{
    // text() reads F_Prod through kSection, while common() has no section and so reads
    // CommonMessages. text(name) is skipped because it passes no literal.
    const QString code = QStringLiteral(R"(
        const QString kSection = QStringLiteral("F_Prod");
        QString text(const char* key)
        {
            return GetLangText(QLatin1String(key), kSection);
        }
        QString common(const QString& key) { return GetLangText(key); }
        label->setText(text("Caption"));
        box->setTitle(common(QStringLiteral("Title")));
        other->setText(text(name));
        // text("InAComment");
    )");
    QStringList seen;
    for (const KeyUse& u : wrapperKeyUses(code, QStringLiteral("x.cpp")))
        seen << u.key + QLatin1Char('/') + u.section;
    seen.sort();
    EXPECT_EQ(seen, (QStringList{QStringLiteral("Caption/F_Prod"), QStringLiteral("Title/")}));
}

TEST(LanguageFiles, EveryKeyTheSourcesAskForIsShipped)
{
    const QStringList languageFiles = shippedLanguageFiles();
    ASSERT_GE(languageFiles.size(), 2);
    QList<KeyUse> uses;
    const QString root = cave::test::sourceFolder();
    // The whole source tree is scanned. Build output, test folders and hidden folders are excluded
    // by their path relative to the root, and files that cannot be opened are skipped.
    QDirIterator it(root, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = path.mid(root.size());
        if (relative.startsWith(QLatin1String("build")) || relative.contains(QLatin1String("/tests/")) ||
            relative.startsWith(QLatin1Char('.')))
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        uses += keyUses(text, relative);
        uses += wrapperKeyUses(text, relative);
    }
    EXPECT_FALSE(uses.isEmpty());
    // Every use is checked in every shipped language file, so a key that any translation lacks
    // fails here with its file:line.
    for (const QString& path : languageFiles) {
        const cave::ini::IniFile file(path);
        for (const KeyUse& use : uses) {
            EXPECT_TRUE(hasKey(file, use)) << use.where.toStdString() << ": key " << use.key.toStdString() << " ["
                                           << (use.section.isEmpty() ? "CommonMessages" : use.section.toStdString())
                                           << "] missing in " << path.toStdString();
        }
    }
}

TEST(LanguageFiles, AllFilesHoldTheSameKeysAndASetup)
{
    const QStringList paths = shippedLanguageFiles();
    ASSERT_GE(paths.size(), 2);
    // Keys are compared in both directions against the first file in name order, which catches
    // keys missing from a file as well as keys only one file has. Every file also needs a
    // non-empty LanguageName.
    const cave::ini::IniFile first(paths.first());
    QStringList codes;
    for (const QString& path : paths) {
        const cave::ini::IniFile file(path);
        codes << file.readString(QStringLiteral("Setup"), QStringLiteral("LanguageInternationalCode"), QString());
        EXPECT_FALSE(file.readString(QStringLiteral("Setup"), QStringLiteral("LanguageName"), QString()).isEmpty());
        for (const QString& section : first.sections()) {
            for (const QString& key : first.keys(section))
                EXPECT_TRUE(file.valueExists(section, key))
                    << section.toStdString() << "/" << key.toStdString() << " missing in " << path.toStdString();
        }
        for (const QString& section : file.sections()) {
            for (const QString& key : file.keys(section))
                EXPECT_TRUE(first.valueExists(section, key))
                    << section.toStdString() << "/" << key.toStdString() << " only in " << path.toStdString();
        }
    }
    // After duplicates are removed, one code per file must remain. Two files sharing a code fail
    // this check, and so do two files that both lack one, since both give an empty code.
    codes.removeDuplicates();
    EXPECT_EQ(codes.size(), paths.size()); // one file per language
}

// Two branches adding the same key or section merge into a repeat that
// hides one text: the reader sees only the first section of a name.
TEST(LanguageFiles, NoKeyOrSectionIsGivenTwice)
{
    for (const QString& path : shippedLanguageFiles()) {
        const QStringList lines = QString::fromUtf8(cave::test::readFile(path)).split(QLatin1Char('\n'));
        QString section;
        QSet<QString> seen;
        QSet<QString> sections;
        // The raw lines are scanned, because IniFile would hide the repeats. Keys are prefixed
        // with their section header so the same key may appear in different sections. Lines
        // starting with ';', lines without '=' and lines starting with '=' are skipped.
        for (const QString& raw : lines) {
            const QString line = raw.trimmed();
            if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
                section = line;
                EXPECT_FALSE(sections.contains(section)) << path.toStdString() << ": " << section.toStdString()
                                                         << " given twice (scripts/dedupe-language-files)";
                sections.insert(section);
                continue;
            }
            const qsizetype eq = line.indexOf(QLatin1Char('='));
            if (eq <= 0 || line.startsWith(QLatin1Char(';')))
                continue;
            const QString key = section + line.left(eq).trimmed();
            EXPECT_FALSE(seen.contains(key))
                << path.toStdString() << ": " << key.toStdString() << " given twice (scripts/dedupe-language-files)";
            seen.insert(key);
        }
    }
}
