/*
 * Prepares each upgrade test with a temporary data folder holding a copy of the built model
 * database, and points the process globals at that folder and the test database credentials;
 * TearDown resets them. Tests then build a user database from the schema and data files plus extra
 * SQL, run further SQL, and read schemas back. expectSchemaContains compares them: each model
 * object must exist in the user schema with the same creation SQL, and table fields are compared
 * by position.
 */
#include "UpgradeFixture.h"

#include "DbTestKit.h"
#include "Globals.h"
#include "SchemaReader.h"
#include "TestSupport.h"
#include "UpgradeConnection.h"

namespace cave::upgrade::test {

void UpgradeFixture::SetUp()
{
    // Resetting first keeps settings left by an earlier test out of this one.
    resetGlobals();
    m_folder = cave::test::makeTempFolder(QStringLiteral("upgrade"));
    // A failed copy ends SetUp before the globals point at the folder, and gtest then skips the
    // test body.
    ASSERT_TRUE(cave::test::copyFile(dbtest::builtModelPath(), modelPath())) << "build the databases target first";
    globals().dataFolder = m_folder;
    globals().databaseUser = dbtest::databaseUser();
    globals().databasePassword = dbtest::databasePassword();
}

void UpgradeFixture::TearDown()
{
    resetGlobals();
}

void UpgradeFixture::buildUserDatabase(const QString& sql)
{
    const QString error = dbtest::createDatabase(userPath(), dbtest::schemaFiles() + dbtest::dataFiles(), sql);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
}

void UpgradeFixture::run(const QString& path, const QString& sql)
{
    const QString error = dbtest::runSql(path, sql);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
}

Schema UpgradeFixture::readSchema(const QString& path)
{
    UpgradeConnection connection(path);
    Schema schema;
    // A failure here is only recorded, so the caller gets an empty or partly read schema; reading
    // is skipped when the connection did not open.
    EXPECT_TRUE(connection.isOpen() && SchemaReader(connection.db()).read(schema)) << path.toStdString();
    return schema;
}

namespace {

std::string s(const QString& text)
{
    return text.toStdString();
}

void expectTableContains(const Table& user, const Table& model)
{
    // This guards the index into user.fields below; on failure only this table's check ends. Extra
    // user fields after the model's pass.
    ASSERT_GE(user.fields.size(), model.fields.size()) << s(model.name);
    for (int i = 0; i < model.fields.size(); ++i) {
        const Field& m = model.fields[i];
        const Field& u = user.fields[i];
        // Positions in the message count from 1.
        EXPECT_EQ(s(u.name), s(m.name)) << s(model.name) << " position " << i + 1;
        EXPECT_EQ(s(u.definition()), s(m.definition())) << s(model.name) << "." << s(m.name);
    }
}

} // namespace

void expectSchemaContains(const Schema& user, const Schema& model)
{
    for (const Domain& d : model.domains) {
        const Domain* u = user.domain(d.name);
        // A missing object returns from the whole comparison, so no later objects are checked.
        ASSERT_NE(u, nullptr) << "domain " << s(d.name);
        EXPECT_EQ(s(u->creationSql()), s(d.creationSql()));
    }
    for (const Table& t : model.tables) {
        const Table* u = user.table(t.name);
        ASSERT_NE(u, nullptr) << "table " << s(t.name);
        expectTableContains(*u, t);
    }
    for (const PrimaryKey& pk : model.primaryKeys) {
        // Primary keys are matched only by table and name, not by definition.
        EXPECT_TRUE(user.hasPrimaryKey(pk.table, pk.name)) << "primary key " << s(pk.name);
    }
    for (const Index& i : model.indices) {
        const Index* u = user.index(i.name);
        ASSERT_NE(u, nullptr) << "index " << s(i.name);
        EXPECT_EQ(s(u->creationSql()), s(i.creationSql()));
    }
    for (const Procedure& p : model.procedures) {
        const Procedure* u = user.procedure(p.name);
        ASSERT_NE(u, nullptr) << "procedure " << s(p.name);
        EXPECT_EQ(s(u->creationSql()), s(p.creationSql()));
    }
    for (const View& v : model.views) {
        const View* u = user.view(v.name);
        ASSERT_NE(u, nullptr) << "view " << s(v.name);
        EXPECT_EQ(s(u->creationSql()), s(v.creationSql()));
    }
}

} // namespace cave::upgrade::test
