// A "*.skinres" file: INI text with one section per skin ("MySkin_<Name>")
// whose keys are palette colours ("#rrggbb"): Window, WindowText, Base,
// AlternateBase, Text, Button, ButtonText, Highlight, HighlightedText,
// ToolTipBase, ToolTipText, Link, BrightText, PlaceholderText, and
// DisabledText for the disabled texts.
#pragma once

#include <QPalette>
#include <QStringList>

namespace cave::ui {

struct [[nodiscard]] SkinRead {
    QPalette palette;
    QString error; // empty when read
    bool ok() const { return error.isEmpty(); }
};

class SkinFile {
  public:
    // The skin names the file holds, in file order; none for a missing file.
    static QStringList skinNames(const QString& path);
    // Fails on a missing file or skin, a missing required colour or a bad colour.
    static SkinRead palette(const QString& path, const QString& skinName);
};

} // namespace cave::ui
