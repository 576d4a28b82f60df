// Whether a stock plug-in's block names a wine: without one the plug-in
// shows nothing at all, so it looks before connecting to the database.
#pragma once

namespace cave::stock {

// False when "_CLE" is missing, empty or 0; a key that is no number is left
// to the common body, which tells the user.
bool blockNamesAWine(const char* block) noexcept;

} // namespace cave::stock
