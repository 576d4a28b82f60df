// Visibility of the report engine's public classes (a shared library built
// with hidden visibility by default).
#pragma once

#define CAVE_REPORT_EXPORT __attribute__((visibility("default")))
