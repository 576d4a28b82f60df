// The wine record sheet itself, built on the sample cellar and shown at
// 1024 x 768, driven as a user drives it: clicks on the buttons shown,
// keys typed into the editors, the answers of the recorded message boxes.
#pragma once

#include "MemData.h"
#include "TF_Vin.h"
#include "WinesheetFixture.h"

#include <memory>

class QLineEdit;
class QToolButton;

namespace cave::winesheet::test {

class SheetFixture : public WinesheetFixture {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Builds and shows the sheet in an open mode on a wine, once activated.
    TF_Vin& open(int mode, int key);
    TF_Vin& sheet() { return *m_sheet; }
    bool isOpen() const { return m_sheet && m_sheet->isVisible(); }

    // The button showing an action: in the ribbon, or in a tab's command bar.
    QToolButton* ribbonButton(const char* action) const;
    QToolButton* tabButton(const char* action) const;
    // Clicks a button; fails when it is hidden or disabled.
    void click(QToolButton* button);
    void click(const char* action) { click(ribbonButton(action)); }
    // Shows a tab by clicking its title.
    void showTab(const char* name);

    QLineEdit* line(const char* name) const;
    // Replaces an editor's text by typing; the field takes it when the focus leaves.
    void type(const char* editor, const QString& text);
    // Moves the focus out of the editor, as clicking elsewhere does.
    void leaveField();

    // The keys of the boxes shown since the last call.
    QStringList takeBoxKeys();
    // Answers the next questions Yes (else they take their default, No).
    void answerYes(bool yes);

    QString wineRow(int key, const QString& columns);
    // The row the knowledge-base search hands over for a chosen wine: the
    // wine 9001 "Domaine de la Source" of 2015 from country 1, and `more`.
    static void fillWebRow(memdata::MemData& web, const QList<QPair<const char*, const char*>>& more = {});
    // True when VIN_QTE, VIN_ENTREES and VIN_SORTIES are what the purchases and exits give.
    void expectStockAgreesWithRows(int key);

    std::unique_ptr<TDM_Winesheet> m_data;
    WineRecordState m_state;
    std::unique_ptr<TF_Vin> m_sheet;
};

} // namespace cave::winesheet::test
