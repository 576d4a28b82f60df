/*
 * Shows a wine's description as a column of captioned labels, bold and selectable. The table of
 * lines drives both steps: the constructor makes one label per line, named after it, and setWine
 * finds each label again by that name and sets its text from the member the line points to.
 */
#include "WineDescriptionBox.h"

#include "Language.h"
#include "WineDescription.h"

#include <QFormLayout>
#include <QLabel>

namespace cave::stock {

namespace {

struct Line {
    const char* name;
    const char* captionKey;
    // The WineDescription member shown on this line.
    QString WineDescription::*text; // null: the stock
};

// The order here is the order of the rows in the box; the names must all differ, since setWine
// looks the labels up by name.
const Line kLines[] = {
    {"Txt_vin_domaine_chateau", "WineryName", &WineDescription::winery},
    {"Txt_vin_cuvee", "Vintage", &WineDescription::cuvee},
    {"Txt_vin_millesime", "WineYear", &WineDescription::vintage},
    {"Txt_type_alcool", "AlcoholType", &WineDescription::drinkType},
    {"Txt_format", "BottleSize", &WineDescription::bottleSize},
    {"Txt_classement", "Classification", &WineDescription::classification},
    {"Txt_pays", "Country", &WineDescription::country},
    {"Txt_region", "Region", &WineDescription::region},
    {"Txt_appellation", "Appellation", &WineDescription::appellation},
    {"txt_StockQte", "Stock", nullptr},
};

} // namespace

WineDescriptionBox::WineDescriptionBox(QWidget* parent) : QGroupBox(GetLangText(QStringLiteral("Description")), parent)
{
    setObjectName(QStringLiteral("GroupDescription"));
    auto* form = new QFormLayout(this);
    for (const Line& line : kLines) {
        auto* value = new QLabel(this);
        value->setObjectName(QLatin1String(line.name));
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        QFont bold = value->font();
        bold.setBold(true);
        value->setFont(bold);
        form->addRow(GetLangText(QLatin1String(line.captionKey)), value);
    }
}

void WineDescriptionBox::setWine(const WineDescription& wine)
{
    for (const Line& line : kLines) {
        auto* value = findChild<QLabel*>(QLatin1String(line.name));
        // For example, a wine with stock 12 shows "12" on the line txt_StockQte.
        value->setText(line.text ? wine.*line.text : QString::number(wine.stock));
    }
}

} // namespace cave::stock
