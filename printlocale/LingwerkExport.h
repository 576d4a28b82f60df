// Symbol visibility of the lingwerkps shared library.
#pragma once

#if defined(LINGWERKPS_LIBRARY)
#define LINGWERKPS_EXPORT __attribute__((visibility("default")))
#else
#define LINGWERKPS_EXPORT
#endif
