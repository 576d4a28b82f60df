// A date typed as text, read as the date editors take one: day, month and
// year as digits in the order of the dates shown (DisplayTexts.h), the year with
// four digits, separated by anything but digits or not at all ("8/3/2026",
// "08.03.2026", "08032026"); or year first, "2026-03-08", in every locale.
#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

#include <optional>

namespace cave::ui {

std::optional<QDate> readTypedDate(const QString& text, const QLocale& locale = QLocale());

} // namespace cave::ui
