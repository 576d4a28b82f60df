// libFuzzer entry of the "ProgramStream" reader and the module build.
#include "qsFuzzHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return cave::qs::qsFuzzStream(data, size);
}
