// Source files of several programs.
#include "qsScriptFile.h"

#include "qsCallRule.h"
#include "qsNameKey.h"
#include "qsParser.h"
#include "qsProgram.h"
#include "qsQSPProgramCallValue.h"
#include "qsSyntaxError.h"

namespace cave::qs {

TqsScriptFile::TqsScriptFile() = default;

// pop_back destroys one program at a time from the back, an order that clear() does not promise.
TqsScriptFile::~TqsScriptFile()
{
    // Calls between programs are links: free the programs last to first.
    while (!m_programs.empty())
        m_programs.pop_back();
}

TqsProgram* TqsScriptFile::find(const QByteArray& name) const
{
    // The hash holds, per name key, the index of the first program of that name. Only load fills
    // it, so before load every lookup misses.
    const auto it = m_byName.constFind(nameKey(name));
    return it == m_byName.constEnd() ? nullptr : m_programs[size_t(*it)].get();
}

void TqsScriptFile::resolve(const QByteArray& name, TqsValue*& value) const
{
    // The out-value is reset first, so a missing or uncallable program leaves nullptr. Each hit
    // makes a new call value bound to the found program and hands it to the program that asked
    // through onGetGlobalProgram.
    value = nullptr;
    TqsProgram* called = find(name);
    if (!qsCallable(called))
        return;
    auto* call = new TqsQSPProgramCallValue;
    call->SetProgramObject(called);
    value = call;
}

namespace {

// A "procedure" or "function" word of the file: where a program starts.
struct ProgramWord {
    // Byte offset of the word in the normalized source; the program starting here ends at the next
    // word's offset.
    qsizetype offset;
    int line;
    int column;
    TqsTokenType kind;
    QByteArray text;
};

// Finds the program words by the tokenizer's rules for words, strings and comments, keeping
// its line and column count, without building tokens.
std::vector<ProgramWord> findProgramWords(const QByteArray& source)
{
    // Only '\r' advances the line and resets the column, and '\n' counts as neither, so a \r\n
    // pair counts as one line break and adds no column.
    std::vector<ProgramWord> words;
    const char* s = source.constData();
    const qsizetype n = source.size();
    int line = 1;
    int column = 0;
    qsizetype i = 0;
    auto isWordByte = [](char c) {
        const TqsCharacterType type = qsCharacterType(static_cast<unsigned char>(c));
        return type == ctLetter || type == ctDigit;
    };
    while (i < n) {
        const char c = s[i];
        const qsizetype start = i;
        switch (qsCharacterType(static_cast<unsigned char>(c))) {
        case ctWhiteSpace:
            ++i;
            if (c == '\r') {
                ++line;
                column = 0;
            } else if (c != '\n') {
                ++column;
            }
            continue;
        // A word runs over letters and digits, and the table counts bytes from 128 up and '_' as
        // letters. The word is copied because fromRawData only points into source, which load
        // drops after splitting.
        case ctLetter: {
            while (i < n && isWordByte(s[i]))
                ++i;
            const QByteArray word = QByteArray::fromRawData(s + start, i - start);
            if (sameName(word, "procedure"))
                words.push_back({start, line, column, ttProcedure, QByteArray(word.constData(), word.size())});
            else if (sameName(word, "function"))
                words.push_back({start, line, column, ttFunction, QByteArray(word.constData(), word.size())});
            column += int(i - start);
            continue;
        }
        // Words inside a string are not program words. The string ends at its closing apostrophe
        // or just before a line break, which the whitespace case then counts; 'it''s procedure'
        // yields no word.
        case ctQuote:
            ++i;
            while (i < n && s[i] != '\r' && s[i] != '\n') {
                if (s[i++] != '\'')
                    continue;
                if (i < n && s[i] == '\'')
                    ++i; // a doubled apostrophe
                else
                    break;
            }
            column += int(i - start);
            continue;
        // A comment runs to '}' or the end of the text. The column after it is the old column plus
        // the comment's length when it has no break, else the bytes after its last break: "{ab", a
        // break, "cd}" leaves column 3.
        case ctComment: {
            qsizetype lastBreak = -1;
            while (i < n) {
                const char d = s[i++];
                if (d == '\r')
                    ++line;
                if (d == '\r' || d == '\n')
                    lastBreak = i;
                if (d == '}')
                    break;
            }
            column = lastBreak < 0 ? column + int(i - start) : int(i - lastBreak);
            continue;
        }
        // Digits, specials and unknown bytes each take one column. A digit run is not a word, so
        // letters right after it start one.
        default:
            ++i;
            ++column;
            continue;
        }
    }
    return words;
}

} // namespace

// Each program keeps its place in the file by its origin (line and column of its first
// character), so programs are not padded to their positions.
void TqsScriptFile::load(QByteArray text)
{
    // Clearing both containers first makes a second load replace the programs instead of adding to
    // them.
    m_programs.clear();
    m_byName.clear();
    QByteArray source = qsNormalizeLineEnds(text);
    text = QByteArray();
    std::vector<ProgramWord> words = findProgramWords(source);
    // Text without any program word still becomes one program, of kind ttUnknown, covering the
    // whole text.
    if (words.empty())
        words.push_back({0, 1, 0, ttUnknown, QByteArray()});
    words.front().offset = 0; // text before the first word belongs to the first program
    words.front().line = 1;
    words.front().column = 0;
    m_programs.reserve(words.size());
    for (size_t i = 0; i < words.size(); ++i) {
        // Each program spans from its word to the next word: words at 0 and 120 in 300 bytes give
        // parts [0,120) and [120,300).
        const qsizetype end = i + 1 < words.size() ? words[i + 1].offset : source.size();
        auto program = std::make_unique<TqsProgram>();
        program->SetSource(source.mid(words[i].offset, end - words[i].offset));
        program->setSourceOrigin(words[i].line, words[i].column);
        // The last program gets no following word.
        if (i + 1 < words.size()) {
            const ProgramWord& next = words[i + 1];
            program->setFollowingWord(next.kind, next.text, next.line, next.column);
        }
        // The hook captures this, so programs look up other programs only through the file that
        // owns them.
        program->onGetGlobalProgram = [this](const QByteArray& name, TqsValue*& value) { resolve(name, value); };
        m_programs.push_back(std::move(program));
    }
    source = QByteArray(); // each program holds its own part
    words = {};
    std::vector<TqsProgram*> all;
    for (const auto& program : m_programs)
        all.push_back(program.get());
    // Headers are read over all programs together, before ProgramName is used for the name index
    // below.
    qsReadHeaders(all);
    // Inserting from last to first lets QHash::insert overwrite the later duplicates, so the first
    // program of a repeated name wins.
    for (int i = int(m_programs.size()) - 1; i >= 0; --i)
        m_byName.insert(nameKey(m_programs[size_t(i)]->ProgramName), i);
    // Compiling comes after the index is complete, so a call to a program further down the file
    // still resolves through resolve().
    for (const auto& program : m_programs)
        program->Compile(false, false);
}

TqsSyntaxError* TqsScriptFile::firstError(TqsProgram** owner) const
{
    // Programs are scanned in file order. owner is set only when an error is found and owner is
    // not null.
    for (const auto& program : m_programs) {
        if (program->GetSyntaxErrorCount() > 0) {
            if (owner)
                *owner = program.get();
            return program->GetSyntaxErrorForIndex(0);
        }
    }
    return nullptr;
}

} // namespace cave::qs
