// QSP sources shared by the scripting tests and benchmarks.
#pragma once

#include <QByteArray>

namespace cave::test {

// "function Deep(N: Integer): Integer" with `count` String local variables, which calls itself
// N times: each call that runs again keeps a frame of every local.
inline QByteArray manyLocalsFunction(int count)
{
    QByteArray names;
    for (int i = 0; i < count; ++i)
        names += (i ? ", S" : "S") + QByteArray::number(i);
    return "function Deep(N: Integer): Integer;\r\nvar " + names +
           ": String;\r\nbegin\r\n  S1 := 'x';\r\n"
           "  if N > 0 then Result := Deep(N - 1) + 1 else Result := 0;\r\nend;";
}

} // namespace cave::test
