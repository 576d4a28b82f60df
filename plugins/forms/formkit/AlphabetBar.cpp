/*
 * A list window's filter bar: twenty-six checkable letter buttons, a button for every row and a
 * quick-search box. Every button click goes through click(). It releases the previously down
 * button, records the new one in m_down and emits letterClicked, with an empty letter for the
 * "all" button. Edits typed into the box are forwarded as searchEdited. replayDownButton repeats
 * the last click so the list can be reloaded under the same letter.
 */
#include "AlphabetBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace cave::forms {

namespace {
QToolButton* letterButton(const QString& text, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setText(text);
    b->setCheckable(true);
    b->setAutoRaise(true);
    // A one-character text gives "Btn" plus that text. Because "*" is itself one character, the
    // all button is named "Btn*" here.
    b->setObjectName(QStringLiteral("Btn") + (text.size() == 1 ? text : QStringLiteral("All")));
    return b;
}
} // namespace

AlphabetBar::AlphabetBar(QWidget* parent)
    : QWidget(parent), m_all(letterButton(QStringLiteral("*"), this)), m_searchLabel(new QLabel(this)),
      m_search(new QLineEdit(this))
{
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout;
    row->setSpacing(1);
    rows->addLayout(row);
    for (char c = 'A'; c <= 'Z'; ++c) {
        QToolButton* b = letterButton(QString(QLatin1Char(c)), this);
        m_letters << b;
        row->addWidget(b);
    }
    // Renames the "*" button from "Btn*" to the name the tests look for.
    m_all->setObjectName(QStringLiteral("BtnAll"));
    row->addWidget(m_all);
    row->addStretch(1);
    auto* search = new QHBoxLayout;
    rows->addLayout(search);
    search->addWidget(m_searchLabel);
    m_search->setObjectName(QStringLiteral("QuickSearch"));
    m_search->setClearButtonEnabled(true);
    m_search->setMaximumWidth(320);
    search->addWidget(m_search, 1);
    search->addStretch(1);
    // The handler forces the clicked button checked, so clicking the button that is already down
    // keeps it down rather than toggling it off.
    for (QAbstractButton* b : m_letters + QList<QAbstractButton*>{m_all})
        connect(b, &QAbstractButton::clicked, this, [this, b] { click(b); });
    // Qt emits textEdited only for user edits, so setting the box's text from code does not
    // trigger a search.
    connect(m_search, &QLineEdit::textEdited, this, &AlphabetBar::searchEdited);
}

void AlphabetBar::setTexts(const QString& allCaption, const QString& searchCaption)
{
    m_all->setText(allCaption);
    m_searchLabel->setText(searchCaption);
}

QAbstractButton* AlphabetBar::button(const QString& letter) const
{
    // The all button's caption changes with setTexts, so it is reached by an empty letter rather
    // than by its text.
    if (letter.isEmpty())
        return m_all;
    for (QAbstractButton* b : m_letters)
        if (b->text() == letter)
            return b;
    return nullptr;
}

bool AlphabetBar::replayDownButton()
{
    if (!m_down)
        return false;
    click(m_down);
    return true;
}

void AlphabetBar::click(QAbstractButton* button)
{
    // Releases the previous button, keeping a single button down.
    if (m_down && m_down != button)
        m_down->setChecked(false);
    m_down = button;
    button->setChecked(true);
    emit letterClicked(button == m_all ? QString() : button->text());
}

} // namespace cave::forms
