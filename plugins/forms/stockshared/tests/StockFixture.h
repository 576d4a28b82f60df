// The stock plug-ins in a program folder of their own, with the recorder
// test plug-in standing in for the cellar-places and contacts plug-ins, on a
// cellar database with the shipped schema. Message boxes go to a file.
#pragma once

#include "DM_Objet.h"
#include "ModalDriver.h"

#include <gtest/gtest.h>

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

namespace cave::stocktest {

class StockFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // A wine with one purchase of `bought` bottles, its stock recalculated.
    int addWine(const QString& winery, int bought, const QString& cuvee = QString(), int vintage = 0);
    int addPurchase(int wine, int quantity);
    int addExit(int wine, int quantity);
    void addPlaces(int wine, int count);
    int addFriend(const QString& name);
    int addContact(const QString& fullName);

    int scalar(const QString& sql, const QVariantList& values = {});
    int stockOf(int wine) { return scalar(QStringLiteral("SELECT VIN_QTE FROM VINS WHERE VIN_IDX = ?"), {wine}); }
    int placesOf(int wine)
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM STOCK_VIN WHERE SV_CODE_VIN = ?"), {wine});
    }
    int exitsOf(int wine)
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM SORTIES WHERE SOR_CODE_VIN = ?"), {wine});
    }
    // Purchases minus exits, as the stock procedure counts them.
    int boughtMinusDrunk(int wine);
    // Checks VIN_QTE, VIN_ENTREES and VIN_SORTIES against the wine's rows.
    void expectStockMatchesRows(int wine);

    // Makes statements fail: a trigger on `table` before `event` that raises
    // when `condition` holds (on NEW or OLD values).
    void injectFault(const char* table, const char* event, const char* condition);

    // Runs a library of the program folder with `lines`, acting on its form.
    QString run(const char* library, const QStringList& lines, const std::function<void(QWidget*)>& act);
    // The keys of the message boxes shown so far, then forgets them.
    QStringList takeMessages();
    // The block the cellar-places or contacts stand-in received ("" when not called), then forgets it.
    QByteArray takeOutsideCall();

    static void click(QWidget* form, const char* name);
    static void setText(QWidget* form, const char* name, const QString& text);
    static void setDate(QWidget* form, const char* name, const QDate& date);
    static void clearDate(QWidget* form, const char* name);
    static void closeIfOpen(QWidget* form, const char* cancelButton = "BtnCancel");

    QString m_app;
    QString m_data;
    QString m_messages;
    QString m_record;
    QWidget m_owner;
    std::unique_ptr<TDM_Objet> m_module;
};

} // namespace cave::stocktest
