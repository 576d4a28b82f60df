// Classes every wine by its maturity in a year and stores the class in
// VIN_MATURITE, in one transaction: -1 not in stock (or not of the type),
// 1 too young, 2 ready, 3 at its peak, 4 past its peak, 5 too old. A later
// class overwrites an earlier one; bottles are counted at each step.
#pragma once

#include "Result.h"

#include <array>

namespace cave {
class TDM_Objet;
}

namespace cave::maturite {

inline constexpr int kClassCount = 5;
// Bottles of classes 1 to 5.
using ClassCounts = std::array<int, kClassCount>;

// `drinkType` below 0 classes every type of drink.
Result<ClassCounts> classifyWines(TDM_Objet& dm, int year, int drinkType);

} // namespace cave::maturite
