// Plays the user's part in the modal windows a call opens: each step waits
// for its window (the top of the modal windows), then queues what the user
// does there.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace cave::test {

// The window of type T the user faces now (the top of the modal windows).
template <typename T> T* facing()
{
    return qobject_cast<T*>(QApplication::activeModalWidget());
}

// Runs `run`; each step answers false until its window is there.
inline void withUser(const std::function<void()>& run, std::vector<std::function<bool()>> steps)
{
    size_t next = 0;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (next < steps.size() && steps[next]())
            ++next;
    });
    watcher.start(30);
    run();
    watcher.stop();
    EXPECT_EQ(next, steps.size()) << "steps the user could not take";
}

inline void press(QAbstractButton* button)
{
    QMetaObject::invokeMethod(button, &QAbstractButton::click, Qt::QueuedConnection);
}

// The button of `role` in the dialog's own button box.
inline QPushButton* dialogButton(QWidget* dialog, QDialogButtonBox::ButtonRole role)
{
    for (QDialogButtonBox* box : dialog->findChildren<QDialogButtonBox*>()) {
        if (box->window() != dialog)
            continue; // the boxes of the windows inside it
        for (QAbstractButton* b : box->buttons()) {
            if (box->buttonRole(b) == role)
                return qobject_cast<QPushButton*>(b);
        }
    }
    return nullptr;
}

// A message box answered with `button`; its text kept in `text`.
inline std::function<bool()> answer(QMessageBox::StandardButton button, QString* text = nullptr)
{
    return [button, text] {
        auto* box = facing<QMessageBox>();
        if (!box)
            return false;
        if (text)
            *text = box->text();
        press(box->button(button));
        return true;
    };
}

// A save dialog: in `folder`, `name` typed into its name field, then Save.
inline std::function<bool()> typeFileName(const QString& folder, const QString& name)
{
    return [folder, name] {
        auto* dialog = facing<QFileDialog>();
        if (!dialog)
            return false;
        dialog->setDirectory(folder);
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        EXPECT_NE(edit, nullptr) << "the dialog's name field";
        if (edit) {
            edit->clear();
            QTest::keyClicks(edit, name);
        }
        press(dialogButton(dialog, QDialogButtonBox::AcceptRole));
        return true;
    };
}

// A file dialog closed with Cancel.
inline std::function<bool()> cancelFileDialog()
{
    return [] {
        auto* dialog = facing<QFileDialog>();
        if (!dialog)
            return false;
        press(dialogButton(dialog, QDialogButtonBox::RejectRole));
        return true;
    };
}

// Names a user types into a PDF save dialog, against an existing file of the
// name each leads to.
struct TypedPdfName {
    const char* typed;
    const char* written;
    bool dialogAsks; // else the program asks, once the dialog is closed
};
inline constexpr TypedPdfName kTypedPdfNames[] = {
    {"x", "x.pdf", true},
    {"x.pdf", "x.pdf", true},
    {"x.PDF", "x.PDF", true},
    {"x 2024.03", "x 2024.03.pdf", false},
};

} // namespace cave::test
