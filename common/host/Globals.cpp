/*
 * Holds the module's version block in its own section and the single shared Globals object, which
 * globals() hands out and resetGlobals() sets back to default values.
 */
#include "Globals.h"

#include "VersionInfo.h"

namespace cave {

namespace {
// The version block every module carries, in a section of its own so that
// TMRVersion reads it without reading the whole file.
[[gnu::used, gnu::section(".cave_version")]] const char kVersionBlock[] = "\x01"
                                                                          "CAVE-VERSION-BLOCK"
                                                                          "\x01"
                                                                          "Translation=040904B0\n"
                                                                          "CompanyName=Mirelon\n"
                                                                          "FileDescription=Corkhaven wine cellar\n"
                                                                          "FileVersion=" CAVE_FILE_VERSION "\n"
                                                                          "InternalName=Corkhaven\n"
                                                                          "LegalCopyright=Mirelon\n"
                                                                          "ProductName=Corkhaven\n"
                                                                          "ProductVersion=" CAVE_PRODUCT_VERSION "\n";
} // namespace

Globals& globals()
{
    // A function-local static is built on the first call, and that first construction is
    // thread-safe in C++11 and later.
    static Globals g;
    return g;
}

void resetGlobals()
{
    // Assigns over the same object instead of replacing it, so references taken earlier from
    // globals() stay valid and see the default values.
    globals() = Globals{};
}

} // namespace cave
