/*
 * Fills in the placeholders of language texts: ExpandNewLines turns "%n" into CR LF in place,
 * FormatLangArgs builds a new string that replaces "%1" to "%9" and "%%", and ReplaceChar swaps
 * every copy of one character for another.
 */
#include "LangFormat.h"

namespace cave {

QString ExpandNewLines(const QString& text)
{
    QString out = text;
    for (qsizetype i = 0; i + 1 < out.size(); ++i) {
        if (out[i] != QLatin1Char('%'))
            continue;
        if (out[i + 1] == QLatin1Char('n')) {
            out[i] = QLatin1Char('\r');
            out[i + 1] = QLatin1Char('\n');
        }
        // So "%%n" stays as it is, because the second '%' is skipped and never pairs with the 'n'.
        ++i; // the character after "%" is never read as a "%"
    }
    return out;
}

QString FormatLangArgs(const QString& text, const QStringList& args)
{
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        // A '%' that is the last character is copied as it is.
        if (c != QLatin1Char('%') || i + 1 >= text.size()) {
            out += c;
            ++i;
            continue;
        }
        const QChar next = text[i + 1];
        // A non-digit gives a number outside 1..9, so "%a" and "%0" keep their '%'; "%5" with only
        // two arguments is kept as well.
        const int number = next.unicode() - u'0';
        if (number >= 1 && number <= 9 && number <= args.size()) {
            out += args[number - 1];
            i += 2;
        } else if (next == QLatin1Char('%')) {
            out += QLatin1Char('%');
            i += 2;
        } else {
            out += QLatin1Char('%'); // scanning goes on with the next character
            ++i;
        }
    }
    return out;
}

QString ReplaceChar(const QString& text, QChar from, QChar to)
{
    QString out = text;
    return out.replace(from, to);
}

} // namespace cave
