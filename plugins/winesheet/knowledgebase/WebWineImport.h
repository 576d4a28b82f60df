// Fills the wine being entered from a row of the knowledge base: its fields
// (codes checked against the local lists), a producer created locally and
// linked by its new local key, the wine written, then its varieties. What
// it wrote is noted in the data module, so that a new wine cancelled later
// can be taken back.
#pragma once

#include "MemData.h"

#include <QLocale>

namespace cave::winesheet {

class TDM_Winesheet;

class WebWineImport {
  public:
    explicit WebWineImport(TDM_Winesheet& data, QLocale locale = QLocale());

    // `wine` is on the chosen row; `varieties` and `producer` are the fetched
    // tables or null. The sheet's wine row must be in edit or insert. False
    // when the wine could not be written (it stays being edited, nothing of
    // its children is written).
    bool run(const memdata::MemData& wine, memdata::MemData* varieties, memdata::MemData* producer);

  private:
    void copyWineFields(const memdata::MemData& wine);
    void linkProducer(const memdata::MemData& wine, memdata::MemData* producer);
    int insertProducer(memdata::MemData& producer);
    bool saveVarieties(memdata::MemData& varieties);
    void setFromWeb(memdata::MemData& target, const QString& field, const QString& text);

    TDM_Winesheet& m_data;
    QLocale m_locale;
};

} // namespace cave::winesheet
