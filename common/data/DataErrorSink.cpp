/*
 * Sends data-layer error reports to one process-wide sink that can be swapped at any time and
 * returns the sink it replaced. With no sink set, reports go to Qt's warning log, with the
 * statement on its own line.
 */
#include "DataErrorSink.h"

#include <QDebug>

namespace cave {

namespace {

DataErrorSink& currentSink()
{
    static DataErrorSink sink;
    return sink;
}

} // namespace

DataErrorSink setDataErrorSink(DataErrorSink sink)
{
    DataErrorSink previous = std::move(currentSink());
    currentSink() = std::move(sink);
    return previous;
}

void reportDataError(const DataErrorReport& report)
{
    if (currentSink()) {
        currentSink()(report);
        return;
    }
    qWarning().noquote() << "data error:" << report.message
                         << (report.statement.isEmpty() ? QString() : QStringLiteral("\n") + report.statement);
}

} // namespace cave
