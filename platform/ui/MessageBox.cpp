/*
 * Turns Windows-style style words into Qt message boxes and their answers into ID numbers. The low
 * four bits choose the buttons, the next four the icon, and higher bits the default button,
 * placement and close behaviour. keyedMessageBox tries three routes in order. The test hook file
 * records the box and answers it without a window. During termination the text goes to stderr with
 * the least-changing answer. Otherwise a real box is shown modally.
 */
#include "MessageBox.h"

#include "Termination.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace cave::ui {

namespace {

// The answers of each button set, in the order of the buttons.
std::vector<int> buttonAnswers(unsigned flags)
{
    // Button-set values not listed (6 to 15) fall back to a single OK button.
    switch (flags & 0xF) {
    case mb::OkCancel:
        return {IDOK, IDCANCEL};
    case mb::AbortRetryIgnore:
        return {IDABORT, IDRETRY, IDIGNORE};
    case mb::YesNoCancel:
        return {IDYES, IDNO, IDCANCEL};
    case mb::YesNo:
        return {IDYES, IDNO};
    case mb::RetryCancel:
        return {IDRETRY, IDCANCEL};
    default:
        return {IDOK};
    }
}

// IDOK and any unknown answer both map to Ok.
QMessageBox::StandardButton standardButton(int answer)
{
    switch (answer) {
    case IDCANCEL:
        return QMessageBox::Cancel;
    case IDABORT:
        return QMessageBox::Abort;
    case IDRETRY:
        return QMessageBox::Retry;
    case IDIGNORE:
        return QMessageBox::Ignore;
    case IDYES:
        return QMessageBox::Yes;
    case IDNO:
        return QMessageBox::No;
    default:
        return QMessageBox::Ok;
    }
}

int answerOf(QMessageBox::StandardButton button)
{
    // Scans answers IDOK to IDNO for the first one whose button matches. A button outside that
    // mapping answers IDCANCEL.
    for (int answer = IDOK; answer <= IDNO; ++answer) {
        if (standardButton(answer) == button)
            return answer;
    }
    return IDCANCEL;
}

QMessageBox::Icon iconOf(unsigned flags)
{
    // Bits 4 to 7 choose the icon; any other value there shows no icon.
    switch (flags & 0xF0) {
    case mb::IconError:
        return QMessageBox::Critical;
    case mb::IconQuestion:
        return QMessageBox::Question;
    case mb::IconWarning:
        return QMessageBox::Warning;
    case mb::IconInformation:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

QString oneLine(QString text)
{
    // CRLF is replaced first so that it becomes one \n escape, not two. For example, "a\r\nb"
    // gives "a\nb" with a literal backslash-n.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\\n"));
    text.replace(QLatin1Char('\r'), QStringLiteral("\\n"));
    text.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    return text;
}

// What changes least: Cancel (or what closing answers), else No, else the default button.
int answerWhileEnding(unsigned flags)
{
    // For example, a YesNo box answers IDNO, and an OK box with no close flag answers its default,
    // IDOK.
    if (flags & mb::CloseAnswersCancel)
        return IDCANCEL;
    const std::vector<int> answers = buttonAnswers(flags);
    for (const int least : {IDCANCEL, IDNO})
        if (std::find(answers.begin(), answers.end(), least) != answers.end())
            return least;
    return defaultAnswer(flags);
}

int hookAnswer(unsigned flags)
{
    // Trimmed and case-insensitive. Any other or missing value gives the default button. A named
    // answer is returned even when the box has no such button.
    const QString wanted = qEnvironmentVariable("CORKHAVEN_MSGBOX_ANSWER").trimmed().toLower();
    if (wanted == QLatin1String("yes"))
        return IDYES;
    if (wanted == QLatin1String("no"))
        return IDNO;
    if (wanted == QLatin1String("ok"))
        return IDOK;
    if (wanted == QLatin1String("cancel"))
        return IDCANCEL;
    return defaultAnswer(flags);
}

// True when the hook took the box.
bool recordInHook(const QString& key, const QString& text, unsigned flags, int& answer)
{
    const QString path = qEnvironmentVariable("CORKHAVEN_MSGBOX");
    if (path.isEmpty())
        return false;
    // If the file cannot be opened the line is not written, but the hook still takes the box and
    // answers.
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Append))
        file.write((oneLine(key) + QLatin1Char('\t') + oneLine(text) + QLatin1Char('\n')).toUtf8());
    // While the program ends, and no answer is forced, the least-changing answer is used.
    // Otherwise the forced or default answer is used.
    answer = terminationRequested() && qEnvironmentVariableIsEmpty("CORKHAVEN_MSGBOX_ANSWER") ? answerWhileEnding(flags)
                                                                                              : hookAnswer(flags);
    return true;
}

int showBox(const QString& text, const QString& caption, unsigned flags, QWidget* owner)
{
    // CRLF becomes plain line breaks for display. Without an owner the box is parented to the
    // active window, which may be none.
    QMessageBox box(iconOf(flags), caption, QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
                    QMessageBox::NoButton, owner ? owner : QApplication::activeWindow());
    for (int answer : buttonAnswers(flags))
        box.addButton(standardButton(answer));
    box.setDefaultButton(standardButton(defaultAnswer(flags)));
    // SystemModal and TopMost both keep the box above other windows; SystemModal also blocks every
    // window of the application.
    if (flags & (mb::SystemModal | mb::TopMost))
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    if (flags & mb::SystemModal)
        box.setWindowModality(Qt::ApplicationModal);
    // A button pressed (or Esc, which presses one) says so; the window's close button does not.
    bool pressed = false;
    QObject::connect(&box, &QMessageBox::buttonClicked, &box, [&pressed] { pressed = true; });
    box.exec();
    if (!pressed && (flags & mb::CloseAnswersCancel))
        return IDCANCEL;
    // Closing the window answers like Cancel where there is one, else the default.
    const QMessageBox::StandardButton clicked = box.standardButton(box.clickedButton());
    // Closed without any button, for example through the close button without CloseAnswersCancel:
    // Cancel if the set has one, else the default.
    if (clicked == QMessageBox::NoButton) {
        const std::vector<int> answers = buttonAnswers(flags);
        return std::find(answers.begin(), answers.end(), IDCANCEL) != answers.end() ? IDCANCEL : defaultAnswer(flags);
    }
    return answerOf(clicked);
}

} // namespace

int defaultAnswer(unsigned flags)
{
    const std::vector<int> answers = buttonAnswers(flags);
    // DefButton3 is tested first, so a style with both bits picks the third button.
    size_t index = 0;
    if (flags & mb::DefButton3)
        index = 2;
    else if (flags & mb::DefButton2)
        index = 1;
    // The index is clamped to the last button, so YesNo with DefButton3 answers IDNO, and an OK
    // box always answers IDOK.
    return answers[std::min(index, answers.size() - 1)];
}

int keyedMessageBox(const QString& key, const QString& text, const QString& caption, unsigned flags, QWidget* owner)
{
    int answer = IDOK;
    // The hook sets answer only when it takes the box.
    if (recordInHook(key, text, flags, answer))
        return answer;
    // While the program ends nobody answers: the text goes to the error output.
    if (terminationRequested()) {
        // Written as one line in the local 8-bit encoding, with line breaks escaped like the hook
        // file.
        fprintf(stderr, "%s\n", oneLine(text).toLocal8Bit().constData());
        return answerWhileEnding(flags);
    }
    return showBox(text, caption, flags, owner);
}

int plainMessageBox(const QString& text, const QString& caption, unsigned flags, QWidget* owner)
{
    // The text doubles as the key, so the hook file shows the text twice.
    return keyedMessageBox(text, text, caption, flags, owner);
}

} // namespace cave::ui
