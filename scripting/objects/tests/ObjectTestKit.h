// A small bridged class for the object tests: a box with typed properties, methods, an indexed
// property and a constructor, and a program that sees one box by name.
#pragma once

#include "qsObjectTable.h"
#include "qsProgram.h"
#include "qsRtti.h"

#include <QList>
#include <QVariant>

#include <memory>

namespace cave::qs::test {

struct TestBox : TqsOwnedObject {
    QByteArray className() const override { return QByteArrayLiteral("TTestBox"); }
    qint32 count = 1;
    double ratio = 0.5;
    qint64 price = 0; // x 10 000
    double when = 0;
    QByteArray caption = "box";
    bool flag = false;
    char letter = 'a';
    QVariant any;
    TqsHandle child = qsNoHandle;
    QList<qint32> items;
    int calls = 0;
};

// Registers TTestBox (base TPersistent) and TTestCrate (base TTestBox) once.
void registerTestClasses();

// A program of `source` that resolves "Box1" to `box` (registered in the handle table).
std::unique_ptr<TqsProgram> compileWithBox(const QByteArray& source, TestBox& box);
// Runs the program with an owner for constructed objects; the run error text, or "".
QString runProgram(TqsProgram& program, TqsObjectOwner* owner = nullptr);
QStringList syntaxErrors(const TqsProgram& program);

} // namespace cave::qs::test
