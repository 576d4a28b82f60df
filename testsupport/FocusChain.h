// The stops Tab takes through a window, as the user meets them: from the
// widget with the focus, Tab pressed until the focus comes back round.
#pragma once

#include <QApplication>
#include <QStringList>
#include <QTest>
#include <QWidget>

namespace cave::test {

// The name a focused widget goes by: its own, or its named owner's for the
// parts Qt builds inside an editor (the text of a date or a combo box).
inline QString stopName(QWidget* widget)
{
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
            return w->objectName();
    }
    return QStringLiteral("(unnamed)");
}

// The focused widget first, then one name per stop (a date's sections are
// one stop), ending with the first stop met again; at most `limit` presses.
inline QStringList tabChain(QWidget* window, int limit = 60)
{
    QApplication::setActiveWindow(window);
    QStringList chain{stopName(QApplication::focusWidget())};
    for (int i = 0; i < limit; ++i) {
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused ? focused : window, Qt::Key_Tab);
        const QString name = stopName(QApplication::focusWidget());
        if (name == chain.last())
            continue;
        chain << name;
        if (name == chain.first())
            break;
    }
    return chain;
}

} // namespace cave::test
