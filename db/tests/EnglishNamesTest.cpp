// The English build renames the shipped rows by key: every statement of the
// English files must find its row, or that row keeps its French name.
#include "DbTestKit.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QSqlQuery>

namespace cave::dbtest {
namespace {

// The one-line UPDATE statements of a file, without their ';'.
QStringList statements(const QString& path)
{
    QStringList result;
    for (const QByteArray& line : cave::test::readFile(path).split('\n')) {
        const QString text = QString::fromUtf8(line.trimmed());
        if (text.startsWith(QLatin1String("UPDATE ")) && text.endsWith(QLatin1Char(';')))
            result << text.chopped(1);
    }
    return result;
}

TEST(EnglishNames, EveryRenameFindsItsRow)
{
    struct Case {
        const char* file;
        QString database;
    };
    const Case cases[] = {
        {"db/data/lang/en.sql", builtModelPath()},
        {"db/sample/lang/en.sql", builtStarterPath()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const QString copy = cave::test::makeTempFolder(QStringLiteral("english")) + QStringLiteral("cave.dat");
        ASSERT_TRUE(cave::test::copyFile(c.database, copy));
        const QStringList updates = statements(cave::test::sourceFolder() + QLatin1String(c.file));
        ASSERT_FALSE(updates.isEmpty());
        Connection db(copy);
        ASSERT_TRUE(db.isOpen()) << db.lastError().toStdString();
        for (const QString& sql : updates) {
            QSqlQuery q(db.db());
            ASSERT_TRUE(q.exec(sql)) << sql.toStdString();
            EXPECT_GE(q.numRowsAffected(), 1) << sql.toStdString();
        }
    }
}

} // namespace
} // namespace cave::dbtest
