// Message boxes driven by the Windows style numbers the program uses
// (MB_ICONERROR 16, MB_ICONWARNING 48, MB_YESNO | MB_DEFBUTTON2 ...),
// answering IDOK, IDCANCEL, IDYES, IDNO.
//
// Test hook: when CORKHAVEN_MSGBOX names a file, no box opens; each box
// appends "key<TAB>text" (line breaks written as \n) to that file and answers
// its default button, or CORKHAVEN_MSGBOX_ANSWER (yes, no, ok, cancel).
#pragma once

#include <QString>

class QWidget;

namespace cave::ui {

namespace mb {
// Buttons (low four bits).
inline constexpr unsigned Ok = 0x0;
inline constexpr unsigned OkCancel = 0x1;
inline constexpr unsigned AbortRetryIgnore = 0x2;
inline constexpr unsigned YesNoCancel = 0x3;
inline constexpr unsigned YesNo = 0x4;
inline constexpr unsigned RetryCancel = 0x5;
// Icons.
inline constexpr unsigned IconError = 0x10;
inline constexpr unsigned IconQuestion = 0x20;
inline constexpr unsigned IconWarning = 0x30;
inline constexpr unsigned IconInformation = 0x40;
// Default button.
inline constexpr unsigned DefButton2 = 0x100;
inline constexpr unsigned DefButton3 = 0x200;
// Window placement: the box stays above other windows.
inline constexpr unsigned SystemModal = 0x1000;
inline constexpr unsigned SetForeground = 0x10000;
inline constexpr unsigned TopMost = 0x40000;
// Closing the box with its window's close button answers IDCANCEL, even without a Cancel
// button (an OK box closed that way is not an OK).
inline constexpr unsigned CloseAnswersCancel = 0x1000000;
} // namespace mb

// Answers.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// A box whose text came from the language key `key` (the key itself when the
// text is missing). Owner: `owner`, else the active window.
int keyedMessageBox(const QString& key, const QString& text, const QString& caption, unsigned flags,
                    QWidget* owner = nullptr);

// A box with a fixed text; the hook records the text as its key.
int plainMessageBox(const QString& text, const QString& caption, unsigned flags, QWidget* owner = nullptr);

// The answer of the default button of a style (what Enter would choose).
int defaultAnswer(unsigned flags);

} // namespace cave::ui
