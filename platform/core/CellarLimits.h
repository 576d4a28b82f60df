// How much a cellar may hold, so that every sum of money the program and
// its database compute fits the columns that hold money.
//
// Money is NUMERIC(18,4): a 64-bit integer of ten-thousandths, at most
// 922,337,203,685,477.5807; a product or a SUM beyond it fails in the engine
// ("Integer overflow"). Every sum of money is a price of one bottle times a
// number of bottles:
// - a purchase: ENT_QTE * ENT_PRIX_ACHAT (views and reports);
// - a wine: SUM(ENT_PRIX_ACHAT * ENT_QTE) over its purchases (the average
//   price of the stock procedure and V_CALC_VALEUR_MOYENNE), and its stock
//   at the average or current price (V_CAVE);
// - the whole cellar: the summary's SUM(ENT_QTE * ENT_PRIX_ACHAT) over every
//   purchase and SUM(price * VIN_QTE) over every wine.
// None of them sees more bottles than the cellar bought in all (a stock is
// never below 0, so the stocks add up to at most that), and no price, nor an
// average of prices, is above the largest price. With at most 99,999,999
// bottles bought and a price of at most 9,000,000.00, no sum passes
// 899,999,991,000,000, within the column with room to spare. The count of
// bottles itself stays within INTEGER (VIN_QTE, VIN_ENTREES).
#pragma once

namespace cave {

// The largest price of one bottle (any money the user gives a wine).
inline constexpr double kMaxBottlePrice = 9000000.0;

// The most bottles a cellar may count as bought, all wines together.
inline constexpr long long kMaxCellarBottles = 99999999;

static_assert(kMaxBottlePrice * double(kMaxCellarBottles) < 922337203685477.0,
              "every money sum must fit NUMERIC(18,4)");

} // namespace cave
