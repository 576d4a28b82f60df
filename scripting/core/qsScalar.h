// The result of evaluating an operand: an Integer or Boolean held inline (no allocation), or a
// value object (owned elsewhere: a node, a variable or the throw-away bin).
#pragma once

#include <QtGlobal>

namespace cave::qs {

class TqsValue;

struct TqsScalar {
    enum Kind : quint8 { None, Integer, Boolean, Value };

    Kind kind = None;
    bool boolean = false;
    qint32 integer = 0;
    TqsValue* value = nullptr;

    static TqsScalar ofInteger(qint32 v)
    {
        TqsScalar s;
        s.kind = Integer;
        s.integer = v;
        return s;
    }
    static TqsScalar ofBoolean(bool v)
    {
        TqsScalar s;
        s.kind = Boolean;
        s.boolean = v;
        return s;
    }
    static TqsScalar ofValue(TqsValue* v)
    {
        TqsScalar s;
        s.kind = v ? Value : None;
        s.value = v;
        return s;
    }
};

// A value object for a scalar: Integer and Boolean become temporaries in the throw-away bin of
// `context`; a value is answered as it is; None gives nullptr.
TqsValue* qsMaterialize(TqsValue* context, const TqsScalar& scalar);

} // namespace cave::qs
