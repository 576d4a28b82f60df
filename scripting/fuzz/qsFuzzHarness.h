// One fuzz input: tokenise, compile every program of it, run the parameterless ones with a
// step bound. Shared by the libFuzzer target and the regression test.
#pragma once

#include <cstddef>
#include <cstdint>

namespace cave::qs {

int qsFuzzOne(const std::uint8_t* data, std::size_t size);

} // namespace cave::qs
