// A copy of the model database, the globals pointing at it, and the shared
// data module on it (not connected).
#pragma once

#include "DatabaseSandbox.h"

namespace cave::maindata::test {

using CellarFixture = cave::test::DatabaseSandbox;

} // namespace cave::maindata::test
