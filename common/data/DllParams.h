// The parameter block passed to every plug-in entry: NAME=value lines, each
// ended by CR LF, then a NUL. Hosts build it; plug-ins read it and may answer
// in the same buffer.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <stdexcept>
#include <vector>

namespace cave {

// A value of the block that a reader needed as a number and could not convert.
class DllParamError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class DllParams {
  public:
    DllParams() = default;

    // Lines of a block; CR LF, LF and CR all end a line (bytes are UTF-8).
    static DllParams fromText(const QByteArray& text);
    // The NUL-terminated block a plug-in received.
    static DllParams fromBlock(const char* block);

    // Appends "name=value"; CR, LF and NUL in the value become blanks so that
    // no value can start a line of its own.
    void add(const QString& name, const QString& value);
    // Appends a whole "NAME=value" line, sanitised like add().
    void addLine(const QString& line);

    // Names compare without regard to case; the first line with the name counts.
    bool contains(const QString& name) const;
    // The value trimmed; empty when the name is absent.
    QString value(const QString& name) const;
    // The value as an integer; `absent` when the name is missing or its value
    // empty. A value that is not a number throws DllParamError.
    int intValue(const QString& name, int absent = 0) const;

    const QStringList& lines() const { return m_lines; }
    // The text form: every line followed by CR LF (UTF-8, no NUL).
    QByteArray toText() const;

  private:
    int indexOfName(const QString& name) const;

    QStringList m_lines;
};

// A host's buffer for one call: the block text with its NUL, exactly
// text length + 1 bytes, owned by the host for the length of the call.
class DllBlockBuffer {
  public:
    explicit DllBlockBuffer(const QByteArray& text);

    char* data() { return m_bytes.data(); }
    std::size_t size() const { return m_bytes.size(); }
    // What the buffer holds now, up to its first NUL (never past its end).
    QByteArray text() const;

  private:
    std::vector<char> m_bytes;
};

// Value of the "_RESULT" line of a block text, trimmed; empty when none.
QString GetDllResult(const QByteArray& blockText);

// Text-to-integer of an answer: 0 when empty or not a number.
int dllResultToInt(const QString& answer);

// The plug-in side's reader of the common keys into this module's globals.
// Absent keys leave their globals as they are; the images folder is always
// set from the application folder. False when "_MODEOUVERTURE" is present
// but not a number (the open mode then stays as it was).
bool ReadDllParams(const DllParams& params);

// Writes the answer "_RESULT=value" CR LF NUL over a block the host passed.
// The buffer is the request's length + 1 bytes: an answer that would not fit
// is not written at all, and false is returned.
bool writeDllResult(char* block, const QString& value);

} // namespace cave
