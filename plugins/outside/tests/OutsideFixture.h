// A cellar database with the shipped schema, this process's data module
// connected to it, and message boxes recorded to a file.
#pragma once

#include "DM_Objet.h"
#include "DbTestKit.h"
#include "Globals.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include <cstdlib>
#include <functional>
#include <memory>

namespace cave::outside::fixture {

class OutsideFixture : public ::testing::Test {
  protected:
    void SetUp() override
    {
        resetGlobals();
        m_data = cave::test::makeTempFolder(QStringLiteral("data")) + QLatin1Char('/');
        ASSERT_EQ(
            dbtest::createDatabase(m_data + QStringLiteral("cave.dat"), dbtest::schemaFiles() + dbtest::dataFiles()),
            QString());
        Globals& g = globals();
        g.applicationFolder = QStringLiteral(CAVE_TEST_APP_DIR); // where the plug-ins are built
        g.dataFolder = m_data;
        g.databaseUser = dbtest::databaseUser();
        g.databasePassword = dbtest::databasePassword();
        m_messages = cave::test::makeTempFolder(QStringLiteral("msg")) + QStringLiteral("/boxes.txt");
        setenv("CORKHAVEN_MSGBOX", m_messages.toLocal8Bit().constData(), 1);
        m_module = std::make_unique<TDM_Objet>();
        DM_Objet = m_module.get();
        ASSERT_TRUE(DM_Objet->ConnectDatabase());
    }
    void TearDown() override
    {
        DM_Objet = nullptr;
        m_module.reset();
        unsetenv("CORKHAVEN_MSGBOX");
        resetGlobals();
    }

    QString messages() const { return QString::fromUtf8(cave::test::readFile(m_messages)); }
    bool exec(const QString& sql) { return DM_Objet->ExecSql(sql); }
    int scalar(const QString& sql) { return DM_Objet->ScalarInt(sql).valueOr(-1); }
    static Result<int> nextKey(const QString& name) { return DM_Objet->NextCounterValue(name); }

    QString m_data;
    QString m_messages;
    std::unique_ptr<TDM_Objet> m_module;
};

// Acts on the first modal window that opens while a plug-in runs.
class ModalDriver {
  public:
    explicit ModalDriver(std::function<void(QWidget*)> act) : m_act(std::move(act))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                m_timer.stop();
                m_act(modal);
            }
        });
        m_timer.start(10);
    }

  private:
    QTimer m_timer;
    std::function<void(QWidget*)> m_act;
};

} // namespace cave::outside::fixture
