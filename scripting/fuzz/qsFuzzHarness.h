// The fuzz inputs, shared by the libFuzzer targets and the regression test.
#pragma once

#include <cstddef>
#include <cstdint>

namespace cave::qs {

// Code: tokenise, compile every program of it, run the parameterless ones with a step bound;
// the framework bridges are there (no file may be read or written).
int qsFuzzOne(const std::uint8_t* data, std::size_t size);

// A code module's "ProgramStream": read it (a read error is an answer), write what was read,
// read that back (it must read) and write it again (the same bytes), then build the module
// and run its global programs with a step bound. A broken round trip aborts.
int qsFuzzStream(const std::uint8_t* data, std::size_t size);

} // namespace cave::qs
