#include "IntegrityWithWait.h"

#include "Language.h"
#include "LongWork.h"

namespace cave::shell {

integrity::IntegrityReport checkIntegrityWithWait(bool silent, QWidget* over)
{
    return integrity::CheckDatabaseIntegrity(silent, nullptr, [over](const std::function<void()>& steps) {
        ui::LongWork work(GetLangText(QStringLiteral("CheckingDatabase"), QStringLiteral("F_Wait")), over);
        work.runBeside([&steps](const std::atomic<bool>&) { steps(); });
    });
}

} // namespace cave::shell
