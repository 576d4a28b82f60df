// The SQL conditions that decide which wines the main grid loads: the one
// built from the ribbon's filter actions and the special filters set from
// plug-ins and side windows.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>

namespace cave::shell {

struct FilterActions {
    bool hideZeroStock = false; // A_HideStockEmpty
    bool alert = false;         // A_Filter_Alert
    bool preOrdered = false;    // A_PreOrderList
    bool toDrink = false;       // A_Vins_Boire
};

// Stock only, alert, pre-ordered or else delivered, to drink, joined with
// " AND " in that order; dates of `today`, years of its year.
QString gridCondition(const FilterActions& actions, const QDate& today);

// Wines in stock that suit a dish.
QString dishCondition(int dishKey);
// Wines in stock of a maturity class.
QString maturityCondition(int maturityClass);
// Wines shared with a friend.
QString friendCondition(int friendKey);

// Keys per "IN (...)" list; longer lists are split into lists OR-joined.
constexpr int kMaxKeysPerList = 1500;
// "VIN_IDX IN (k1,k2,...)" for the integer keys, in their order; a
// condition that matches nothing when there is none.
QString keyListCondition(const QVariantList& keys);

} // namespace cave::shell
