// Work run on a thread of its own while the calling thread (the window's)
// goes on ticking: handling the window system's events, showing progress,
// noticing a Cancel. The work gets a flag that a tick which throws sets.
#pragma once

#include <atomic>
#include <functional>

namespace cave {

// The time between two ticks.
inline constexpr int kWorkTickMs = 40;

// Runs `work` beside this thread and calls `tick` every few hundredths of a
// second until it ended. When `tick` throws, `stop` is set and the work
// awaited (the events of the window system still handled, not the user's)
// before the exception goes on; the work's own exception is raised here once
// it ended.
void runBeside(const std::function<void()>& work, const std::function<void()>& tick, std::atomic<bool>& stop);

} // namespace cave
