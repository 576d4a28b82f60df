// libFuzzer entry.
#include "qsFuzzHarness.h"

// Each libFuzzer input goes to the code harness, which answers 0.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return cave::qs::qsFuzzOne(data, size);
}
