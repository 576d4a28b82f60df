// The grid's file and device operations answer with the common result type.
#pragma once

#include "Result.h"

namespace cave::ui {

using OpResult = cave::Status;

} // namespace cave::ui
