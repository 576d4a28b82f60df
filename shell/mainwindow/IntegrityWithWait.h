// The integrity check of the database (with its schema upgrade) from the
// main window: its steps run beside the window's thread, so that the
// windows keep painting, and the wait window says what is done once it has
// lasted a moment. No Cancel: an upgrade stopped half-way is no safe state.
#pragma once

#include "DatabaseIntegrity.h"

class QWidget;

namespace cave::shell {

integrity::IntegrityReport checkIntegrityWithWait(bool silent, QWidget* over);

} // namespace cave::shell
