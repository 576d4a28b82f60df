// Built-in calls to the user: through the engine's host, so scripts run headless.
#include "qsFunctionDefs.h"

#include "qsHost.h"
#include "qsRunControl.h"

namespace cave::qs {

namespace {

void messageBeep(TqsParamList&)
{
    qsHost()->messageBeep();
}

void showMessage(TqsParamList& p)
{
    const TqsRunControl::UserWait answering; // the box waits for the user: no code time
    qsHost()->showMessage(stringParam(p, 0));
}

const TqsFunctionDef kFunctions[] = {
    {"MessageBeep", "procedure MessageBeep;", messageBeep},
    {"ShowMessage", "procedure ShowMessage(const Msg: string);", showMessage},
};

} // namespace

std::span<const TqsFunctionDef> qsUtilityFunctions()
{
    return kFunctions;
}

} // namespace cave::qs
