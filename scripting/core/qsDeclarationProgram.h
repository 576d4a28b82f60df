// The global "const" and "var" blocks of a code module: parameterless procedures whose body
// is a declaration section.
#pragma once

#include "qsProgram.h"

namespace cave::qs {

class TqsDeclarationProgram : public TqsProgram {
  public:
    QByteArray ClassName() const override { return QByteArrayLiteral("TqsDeclarationProgram"); }
    // "procedure " + name + ";" CR LF.
    QByteArray declarationLine() const { return "procedure " + ProgramName + ";\r\n"; }
    void GenerateProgramShell() override;

  protected:
    // The body runs from line index 1 to the line before the first line holding "begin".
    void LocateBodyText() override;
    // "const" or "var".
    virtual QByteArray sectionWord() const = 0;
};

class TqsConstProgram : public TqsDeclarationProgram {
  public:
    TqsConstProgram() { setChildTypeValue(child::ConstProgram); }
    QByteArray ClassName() const override { return QByteArrayLiteral("TqsConstProgram"); }

  protected:
    QByteArray sectionWord() const override { return QByteArrayLiteral("const"); }
};

class TqsVarProgram : public TqsDeclarationProgram {
  public:
    TqsVarProgram() { setChildTypeValue(child::VarProgram); }
    QByteArray ClassName() const override { return QByteArrayLiteral("TqsVarProgram"); }

  protected:
    QByteArray sectionWord() const override { return QByteArrayLiteral("var"); }
};

} // namespace cave::qs
