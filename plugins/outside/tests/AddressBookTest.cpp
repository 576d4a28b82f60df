// Contacts of the rosterbook plug-in, and the custom field captions of options.
#include "AddressBook.h"
#include "CustomFieldLabels.h"
#include "OutsideFixture.h"

using namespace cave;
using namespace cave::outside;

namespace {

using AddressBookTest = fixture::OutsideFixture;

} // namespace

TEST_F(AddressBookTest, NewContactsGetCounterKeysAndAComposedName)
{
    // Keys for new contacts come from the fixture's counter function, so each new contact draws
    // the next counter value.
    AddressBook book(DM_Objet->database(), &cave::outside::fixture::OutsideFixture::nextKey);
    Address first;
    first.firstName = QStringLiteral("Zoé");
    first.lastName = QStringLiteral("O'Neil");
    first.comment = QStringLiteral("caves; \"old\"");
    const auto key = book.save(first);
    ASSERT_TRUE(key) << key.error().toStdString();
    Address shop;
    shop.company = QStringLiteral("Cellier du Port");
    const int shopKey = book.save(shop).value();
    // Two new contacts saved in a row get consecutive keys.
    EXPECT_EQ(shopKey, key.value() + 1);

    const QList<Address> all = book.all().value();
    ASSERT_EQ(all.size(), 2);
    // The shop comes first and Zoé second. A company alone gives the composed name; first and last
    // names are joined by a space. The quote, semicolon and double quotes in the comment survive
    // the round trip.
    EXPECT_EQ(all[0].fullName, QStringLiteral("Cellier du Port"));
    EXPECT_EQ(all[1].fullName, QStringLiteral("Zoé O'Neil"));
    EXPECT_EQ(all[1].comment, QStringLiteral("caves; \"old\""));

    Address changed = all[1];
    changed.town = QStringLiteral("Beaune");
    changed.fullName = QStringLiteral("Zoé");
    // Saving a contact that already has a key updates its row: the same key comes back and the
    // count stays at two.
    EXPECT_EQ(book.save(changed).value(), key.value());
    EXPECT_EQ(book.all().value()[1].town, QStringLiteral("Beaune"));
    EXPECT_EQ(book.all().value().size(), 2);

    // An empty Address has no name part at all, so saving it fails.
    EXPECT_FALSE(book.save(Address{})) << "a contact without any name";
}

TEST_F(AddressBookTest, CustomFieldCaptionsAreInsertedThenUpdated)
{
    exec(QStringLiteral("DELETE FROM CHAMPS_PERSO"));
    // With the table empty, loading answers four empty captions.
    EXPECT_EQ(loadCustomFieldLabels(DM_Objet->database()).value(), QStringList(4));
    ASSERT_TRUE(saveCustomFieldLabels(DM_Objet->database(), {QStringLiteral("Cask"), QStringLiteral("Bin")}));
    ASSERT_TRUE(saveCustomFieldLabels(DM_Objet->database(),
                                      {QStringLiteral("Cask"), QStringLiteral("Bin"), QStringLiteral("Gift")}));
    // The second save updates the row the first one inserted. The caption that was never given
    // loads as an empty string.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM CHAMPS_PERSO")), 1);
    EXPECT_EQ(loadCustomFieldLabels(DM_Objet->database()).value(),
              (QStringList{QStringLiteral("Cask"), QStringLiteral("Bin"), QStringLiteral("Gift"), QString()}));
}
