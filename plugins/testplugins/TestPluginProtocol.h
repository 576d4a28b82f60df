// What the test plug-ins and the tests that load them agree on.
#pragma once

#include <QEvent>

namespace cave::testplugin {

// Folder where the recorder writes "block.bin" (the exact block it received),
// "report.bin" (the block of ImprimeEtat) and "facts.txt" (name=value lines).
inline constexpr const char* kRecordFolderVariable = "CORKHAVEN_TEST_RECORD";

// The recorder's answer: a text to answer, or one of the words below.
inline constexpr const char* kAnswerVariable = "CORKHAVEN_TEST_ANSWER";
inline constexpr const char* kAnswerNone = "none";     // leave the block unchanged
inline constexpr const char* kAnswerLong = "long";     // an answer longer than the request
inline constexpr const char* kAnswerThrow = "throw";   // the form throws inside the common body
inline constexpr const char* kAnswerEscape = "escape"; // OpenFormDLL itself throws

// Registered message names ("Cave_message_Next_Rec", ...), separated by
// commas, that the recorder sends to the owner window while its dialog is
// open, as the wine record's navigation buttons do.
inline constexpr const char* kSendVariable = "CORKHAVEN_TEST_SEND";

// Registered message names, separated by commas, that the recorder posts to
// the owner window (wParam 7) just before its call returns: they are
// delivered after the host has unloaded it.
inline constexpr const char* kPostVariable = "CORKHAVEN_TEST_POST";

// Sent by the recorder to the owner window (form call) or to the application
// window (report call) while its modal dialog is open.
inline constexpr QEvent::Type kDuringCallEvent = static_cast<QEvent::Type>(QEvent::User + 900);

} // namespace cave::testplugin
