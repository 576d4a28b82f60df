// Editors bound to an in-memory table: what they show, when they accept
// typing, what typing writes and the row's action mark.
#include "ChoiceBindings.h"
#include "LabelPictureCases.h"
#include "MemData.h"
#include "NumberBinding.h"
#include "PictureBinding.h"
#include "ProgramLanguage.h"
#include "RecordSource.h"
#include "TextBindings.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace cave::ui::dataaware {
namespace {

using memdata::DataSetState;
using memdata::FieldType;
using memdata::MemData;

// The fixture holds two wine rows and a country lookup table. The source writes action marks into
// md_action_record.
class DataAware : public ::testing::Test {
  protected:
    void SetUp() override
    {
        m_wines.setFields({{QStringLiteral("NAME"), FieldType::String, 40},
                           {QStringLiteral("PRICE"), FieldType::Float},
                           {QStringLiteral("COUNTRY"), FieldType::Integer},
                           {QStringLiteral("WATCH"), FieldType::Integer},
                           {QStringLiteral("md_action_record"), FieldType::String, 20}});
        // Alpha has price 12.5, country 2 (Italy) and watch 1. Beta has a null price, a country 0
        // that matches no ID, and watch 0, so the second row covers the empty and unmatched cases.
        m_wines.appendLoaded({QStringLiteral("Alpha"), 12.5, 2, 1, QVariant()});
        m_wines.appendLoaded({QStringLiteral("Beta"), QVariant(), 0, 0, QVariant()});
        m_wines.endLoad();
        m_wines.open();
        m_countries.setFields(
            {{QStringLiteral("ID"), FieldType::Integer}, {QStringLiteral("LABEL"), FieldType::String, 40}});
        m_countries.appendLoaded({1, QStringLiteral("France")});
        m_countries.appendLoaded({2, QStringLiteral("Italy")});
        m_countries.endLoad();
        m_countries.open();
        m_source.setMarkField(QStringLiteral("md_action_record"));
    }

    // Members are destroyed in reverse order, so m_parent and the editors it owns go before
    // m_source and the tables. m_source is declared after the tables because its constructor
    // connects to m_wines.
    MemData m_wines;
    MemData m_countries;
    RecordSource m_source{&m_wines};
    QWidget m_parent;
};

TEST_F(DataAware, EditorsFollowTheCurrentRow)
{
    auto* name = new QLineEdit(&m_parent);
    auto* price = new QLineEdit(&m_parent);
    auto* country = new QComboBox(&m_parent);
    auto* watch = new QCheckBox(&m_parent);
    new LineEditBinding(&m_source, QStringLiteral("NAME"), name);
    // The price is shown with 2 decimals, so 12.5 appears as "12.50".
    new NumberBinding(&m_source, QStringLiteral("PRICE"), price, NumberColumn::numeric(18, 4), 2);
    // The combo shows the LABEL of the lookup row whose ID equals COUNTRY: 2 shows Italy.
    new LookupBinding(&m_source, QStringLiteral("COUNTRY"), country, &m_countries, QStringLiteral("ID"),
                      QStringLiteral("LABEL"));
    // 1 shows checked and 0 unchecked, as Alpha and Beta show.
    new CheckBinding(&m_source, QStringLiteral("WATCH"), watch, 1, 0);
    price->setLocale(QLocale::c());

    EXPECT_EQ(name->text(), QStringLiteral("Alpha"));
    EXPECT_EQ(price->text(), QStringLiteral("12.50"));
    EXPECT_EQ(country->currentText(), QStringLiteral("Italy"));
    EXPECT_TRUE(watch->isChecked());
    // Moving the cursor emits recordChanged through the source, and every editor rereads its
    // field.
    m_wines.next();
    EXPECT_EQ(name->text(), QStringLiteral("Beta"));
    EXPECT_EQ(price->text(), QString());
    EXPECT_EQ(country->currentText(), QString()) << "key 0 shows nothing";
    EXPECT_FALSE(watch->isChecked());
}

TEST_F(DataAware, TypingStartsAnEditAndMarksTheRow)
{
    auto* name = new QLineEdit(&m_parent);
    new LineEditBinding(&m_source, QStringLiteral("NAME"), name);
    // setText left the cursor at the end, so "!" is appended. The row was at rest, so the
    // keystroke started an edit through auto-edit, and entering Edit wrote "U".
    QTest::keyClicks(name, QStringLiteral("!"));
    EXPECT_EQ(m_wines.state(), DataSetState::Edit);
    EXPECT_EQ(m_wines.asString(QStringLiteral("NAME")), QStringLiteral("Alpha!"));
    EXPECT_EQ(m_wines.asString(QStringLiteral("md_action_record")), QStringLiteral("U"));
    m_wines.cancel();
    EXPECT_EQ(name->text(), QStringLiteral("Alpha")) << "a cancel shows the stored value again";

    // Append enters Insert: the mark becomes "I" and editors show the blank new row.
    m_wines.append();
    EXPECT_EQ(m_wines.asString(QStringLiteral("md_action_record")), QStringLiteral("I"));
    EXPECT_EQ(name->text(), QString());
    m_wines.edit();
    EXPECT_EQ(m_wines.asString(QStringLiteral("md_action_record")), QStringLiteral("I")) << "an insert stays an insert";
}

TEST_F(DataAware, WithoutAutoEditARowAtRestRefusesTyping)
{
    // Auto-edit is off before the bindings exist, so they start out refusing input.
    m_source.setAutoEdit(false);
    auto* name = new QLineEdit(&m_parent);
    auto* watch = new QCheckBox(&m_parent);
    new LineEditBinding(&m_source, QStringLiteral("NAME"), name);
    new CheckBinding(&m_source, QStringLiteral("WATCH"), watch, 1, 0);
    EXPECT_TRUE(name->isReadOnly());
    EXPECT_FALSE(watch->isEnabled());
    // An edit started on the table itself makes the editors accept input; the post returns them to
    // read-only.
    m_wines.edit();
    EXPECT_FALSE(name->isReadOnly());
    EXPECT_TRUE(watch->isEnabled());
    m_wines.post();
    EXPECT_TRUE(name->isReadOnly());

    // Detached: nothing follows the table.
    m_source.setEnabled(false);
    m_wines.next();
    EXPECT_EQ(name->text(), QStringLiteral("Alpha"));
    // Re-enabling emits recordChanged, so the name catches up with the row the cursor moved to
    // while detached.
    m_source.setEnabled(true);
    EXPECT_EQ(name->text(), QStringLiteral("Beta"));
}

TEST_F(DataAware, NumbersAreTypedInTheProgramLanguageAndRefusedWhenTheyDoNotFit)
{
    // The unary + turns the captureless lambda into a plain function pointer. With a French
    // program language, a comma is the decimal mark.
    setLanguageCodeSource(+[] { return QStringLiteral("FR"); });
    const QLocale french(QLocale::French, QLocale::France);
    auto* price = new QLineEdit(&m_parent);
    price->setLocale(french);
    auto* binding = new NumberBinding(&m_source, QStringLiteral("PRICE"), price, NumberColumn::numeric(18, 4), 2);
    QStringList refused;
    QObject::connect(binding, &NumberBinding::refused, [&](const QString& text, NumberRefusal) { refused << text; });
    // Emitting editingFinished by hand stands in for leaving the field, with no focus needed.
    const auto type = [price](const char* text) {
        price->setText(QString::fromUtf8(text));
        emit price->editingFinished();
    };
    type("9,75");
    EXPECT_DOUBLE_EQ(m_wines.asFloat(QStringLiteral("PRICE")), 9.75);
    type("28,125");
    EXPECT_DOUBLE_EQ(m_wines.asFloat(QStringLiteral("PRICE")), 28.125) << "a French comma is never a thousands mark";
    EXPECT_EQ(price->text(), QStringLiteral("28,125")) << "shown with the decimals it has";
    // Each text is refused: not a number, too many decimals, and too large for the column.
    for (const char* wrong : {"nine", "1,23456", "1e308"}) {
        type(wrong);
        EXPECT_EQ(price->text(), QLatin1String(wrong)) << "kept for the user to mend";
        EXPECT_TRUE(binding->holdsRefusedText());
    }
    // A second finish on the same refused text does not refuse it again.
    emit price->editingFinished();
    EXPECT_EQ(refused, (QStringList{QStringLiteral("nine"), QStringLiteral("1,23456"), QStringLiteral("1e308")}))
        << "refused once each";
    // Refusals leave the last accepted value stored and the row still in Edit.
    EXPECT_DOUBLE_EQ(m_wines.asFloat(QStringLiteral("PRICE")), 28.125);
    EXPECT_EQ(m_wines.state(), DataSetState::Edit) << "the row stays being edited";
    type("30");
    EXPECT_FALSE(binding->holdsRefusedText());
    EXPECT_DOUBLE_EQ(m_wines.asFloat(QStringLiteral("PRICE")), 30.0);
    // Clearing the field and finishing stores null.
    price->clear();
    emit price->editingFinished();
    EXPECT_TRUE(m_wines.isNull(QStringLiteral("PRICE")));
    // The language source is reset so later tests do not read French.
    setLanguageCodeSource(nullptr);
}

TEST_F(DataAware, LookupWritesTheChosenKeyAndFollowsItsList)
{
    auto* country = new QComboBox(&m_parent);
    auto* binding = new LookupBinding(&m_source, QStringLiteral("COUNTRY"), country, &m_countries, QStringLiteral("ID"),
                                      QStringLiteral("LABEL"));
    QVariant chosen;
    QObject::connect(binding, &LookupBinding::chosen, [&](const QVariant& key) { chosen = key; });
    country->setCurrentIndex(1);
    // Emitting activated stands in for a user pick, which writes the chosen key and reports it
    // through chosen.
    emit country->activated(1);
    EXPECT_EQ(m_wines.value(QStringLiteral("COUNTRY")).toInt(), 1);
    EXPECT_EQ(chosen.toInt(), 1);
    EXPECT_EQ(binding->displayText(), QStringLiteral("France"));

    // The lookup table is reloaded with a new label for ID 1. The combo shows the new label
    // without the wine row changing.
    m_countries.close();
    m_countries.appendLoaded({1, QStringLiteral("Francia")});
    m_countries.endLoad();
    m_countries.open();
    EXPECT_EQ(country->currentText(), QStringLiteral("Francia"));
}

TEST(PictureFit, LargePicturesAreFittedAndCentredSmallOnesKept)
{
    // 800x400 into 200x200 scales by a quarter to 200x100. The free height is 100, and half of it
    // is 50, so rows 50 to 149 are picture and rows 49 and 150 are colour.
    QImage wide(800, 400, QImage::Format_RGB888);
    wide.fill(Qt::black);
    const QImage fitted = fitPicture(wide, QSize(200, 200), Qt::yellow);
    ASSERT_EQ(fitted.size(), QSize(200, 200));
    EXPECT_EQ(fitted.pixelColor(100, 49), QColor(Qt::yellow));
    EXPECT_EQ(fitted.pixelColor(100, 50), QColor(Qt::black));
    EXPECT_EQ(fitted.pixelColor(100, 149), QColor(Qt::black));
    EXPECT_EQ(fitted.pixelColor(100, 150), QColor(Qt::yellow));

    // A 50x30 picture fits the box and keeps its size; a missing file gives a null image.
    QImage small(50, 30, QImage::Format_ARGB32);
    EXPECT_EQ(fitPicture(small, QSize(200, 200), Qt::yellow).size(), QSize(50, 30));
    EXPECT_TRUE(readPicture(QStringLiteral("/no/such/picture.jpg")).isNull());
}

// The wine record's label: transparent parts show the panel's colour, the
// picture kept at its size or scaled down.
TEST(PictureFit, TransparentPartsShowTheColourWhateverTheSize)
{
    const QColor panel(230, 240, 200);
    // Cases that do not print or do not decode are skipped. The 200 and 30 boxes make both the
    // kept-size and the scaled path run.
    for (const cave::test::LabelPictureCase& c : cave::test::labelPictureCases()) {
        const QImage picture = QImage::fromData(c.bytes);
        if (!c.prints || picture.isNull())
            continue;
        for (const QSize box : {QSize(200, 200), QSize(30, 30)}) {
            const QImage fitted = fitPicture(picture, box, panel);
            EXPECT_EQ(cave::test::fittedPictureFault(fitted, c), QString())
                << c.file.toStdString() << " in " << box.width();
            // The left edge at mid-height must be close to the panel colour where the picture is
            // transparent.
            if (c.transparent) {
                EXPECT_TRUE(cave::test::looksLike(fitted.pixelColor(0, fitted.height() / 2), panel, 8))
                    << c.file.toStdString();
            }
        }
    }
}

} // namespace
} // namespace cave::ui::dataaware
