#include "IntegrityWithWait.h"

#include "Language.h"
#include "LongWork.h"

namespace cave::shell {

namespace {

constexpr int kCheckShowsAfterMs = 200;

} // namespace

integrity::IntegrityReport checkIntegrityWithWait(bool silent, QWidget* over)
{
    return integrity::CheckDatabaseIntegrity(silent, nullptr, [over](const std::function<void()>& steps) {
        // An upgrade can follow at once and last long: the window comes sooner than for other work.
        ui::LongWork work(GetLangText(QStringLiteral("CheckingDatabase"), QStringLiteral("F_Wait")), over, QString(),
                          kCheckShowsAfterMs);
        work.runBeside([&steps](const std::atomic<bool>&) { steps(); });
    });
}

} // namespace cave::shell
