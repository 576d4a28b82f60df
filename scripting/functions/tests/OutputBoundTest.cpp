// The engine makes room for a built-in's output bound before the call: no built-in makes more
// text than its bound says, whatever its inputs (texts that patterns and masks expand, under
// separators and names of several bytes).
#include "values/tests/ValueTestSupport.h"

#include "qsErrors.h"
#include "qsFunctionRegistry.h"
#include "qsSystemFunction.h"

using namespace cave::qs;
using namespace cave::qs::test;

namespace {

QByteArray repeated(const QByteArray& part, int times)
{
    QByteArray out;
    for (int i = 0; i < times; ++i)
        out += part;
    return out;
}

// A value of the type for one call: the text, the number or the day of the case.
TqsValue* valueOf(ValueScope& s, TqsDataType type, const QByteArray& text, qint32 number)
{
    switch (type) {
    case dtString:
        return s.string(text.constData());
    case dtChar:
        return s.character('c');
    case dtInteger:
        return s.integer(number);
    case dtSingle:
    case dtDouble:
    case dtExtended:
        return s.extended(-1234567.891L * number);
    case dtCurrency:
        return s.currency(-98765432LL * number);
    case dtDateTime:
    case dtDate:
    case dtTime:
        return s.dateTime(45352.37 + number);
    case dtBoolean:
        return s.boolean(true);
    default:
        return s.variant(QVariant(number));
    }
}

} // namespace

TEST(BuiltinOutputBounds, NoBuiltinMakesMoreTextThanItsBoundSays)
{
    ValueScope s;
    setFormatSettings(wideSettings());
    const QByteArray texts[] = {
        "",
        "  Clos  ",
        QByteArray(3000, 'c'),
        repeated("dddddd", 400),
        repeated("#,##0.00;", 300),
        repeated("0", 4000) + ",",
        repeated(":/0L\\a", 700),
        repeated("\xc3\xa9 x1", 900),
    };
    for (const QByteArray& name : TqsFunctionRegistry::names()) {
        TqsFunctionInfo info;
        ASSERT_TRUE(TqsFunctionRegistry::find(name, info));
        const TqsSignature& signature = qsCompileSignature(info);
        for (const QByteArray& text : texts) {
            for (const qint32 number : {1, 5, 100000}) {
                SCOPED_TRACE(name.toStdString() + " " + text.left(20).toStdString() + " " + std::to_string(number));
                TqsParamList params;
                for (const TqsSignature::Parameter& p : signature.parameters)
                    params.add({p.name, p.dataType, p.isVar, valueOf(s, p.dataType, text, number)});
                if (signature.isFunction) {
                    params.add({"Result", signature.resultType, true, valueOf(s, signature.resultType, "", 0)});
                    params.setHasResult(true);
                }
                const qint64 bound = info.outputBound ? info.outputBound(params) : qsDefaultOutputBound(params);
                try {
                    info.execute(params);
                } catch (const EqsError&) {
                    continue; // a conversion that fails makes nothing
                }
                qint64 made = 0;
                for (int i = 0; i < params.count(); ++i) {
                    if (params.entry(i).isVar && params.entry(i).dataType == dtString)
                        made += params.ref<QByteArray>(i).size();
                }
                EXPECT_LE(made, bound);
                s.bin().Clear();
            }
        }
    }
    setFormatSettings(FormatSettings());
}
