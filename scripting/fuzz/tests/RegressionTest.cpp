// Every input the fuzzer ever found a fault with, replayed through the same harness.
#include "TestSupport.h"

#include "qsFuzzHarness.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// Replays each saved file through the harness of its folder; an abort or an escaping exception
// ends the test.
TEST(FuzzRegressions, EverySavedInputRunsThrough)
{
    const struct {
        const char* folder;
        int (*harness)(const std::uint8_t*, std::size_t);
    } kinds[] = {{"regressions", cave::qs::qsFuzzOne}, {"regressions-stream", cave::qs::qsFuzzStream}};
    for (const auto& kind : kinds) {
        const QDir folder(cave::test::sourceFolder() + QStringLiteral("scripting/fuzz/") + QLatin1String(kind.folder));
        const QFileInfoList files = folder.entryInfoList(QDir::Files, QDir::Name);
        // An empty or missing folder fails, so a wrong source path cannot pass unnoticed.
        ASSERT_FALSE(files.isEmpty()) << kind.folder;
        for (const QFileInfo& file : files) {
            // README describes the folder and is not an input.
            if (file.fileName() == QLatin1String("README"))
                continue;
            SCOPED_TRACE(file.fileName().toStdString());
            const QByteArray data = cave::test::readFile(file.filePath());
            // Both harnesses answer 0 on every path that returns.
            EXPECT_EQ(kind.harness(reinterpret_cast<const std::uint8_t*>(data.constData()), size_t(data.size())), 0);
        }
    }
}

} // namespace
