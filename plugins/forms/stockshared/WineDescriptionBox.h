// The group "Description" of the stock forms: the wine's names and stock.
#pragma once

#include <QGroupBox>

namespace cave::stock {

struct WineDescription;

class WineDescriptionBox : public QGroupBox {
    Q_OBJECT
  public:
    explicit WineDescriptionBox(QWidget* parent = nullptr);
    void setWine(const WineDescription& wine);
};

} // namespace cave::stock
