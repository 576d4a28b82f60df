// A QSP source file holding several programs (procedures and functions) that call each other.
// Each program keeps the file's line and column numbers.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <memory>
#include <vector>

namespace cave::qs {

class TqsProgram;
class TqsSyntaxError;

class TqsScriptFile {
  public:
    TqsScriptFile();
    ~TqsScriptFile();
    TqsScriptFile(const TqsScriptFile&) = delete;
    TqsScriptFile& operator=(const TqsScriptFile&) = delete;

    // Splits the text at every "procedure" and "function" word and compiles every program by
    // the call rule of qsCallRule.h.
    // The text is dropped before compiling (pass a temporary or std::move it to free it).
    void load(QByteArray text);
    int programCount() const { return int(m_programs.size()); }
    TqsProgram* program(int index) const { return m_programs[size_t(index)].get(); }
    // The first program of that name (case-insensitive), or nullptr.
    TqsProgram* find(const QByteArray& name) const;
    // The first compile error of the file (in program order), or nullptr.
    TqsSyntaxError* firstError(TqsProgram** owner = nullptr) const;

  private:
    void resolve(const QByteArray& name, class TqsValue*& value) const;

    std::vector<std::unique_ptr<TqsProgram>> m_programs;
    QHash<QByteArray, int> m_byName; // name key -> first program of that name
};

} // namespace cave::qs
