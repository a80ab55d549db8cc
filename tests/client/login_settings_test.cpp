// The client's own login settings in "health": found without regard to case,
// updated where they differ, appended with ids from the table's counter.

#include "client/shell/login_settings.h"
#include "platform/db/connection.h"
#include "platform/db/settings_database.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace login_settings_test {

using namespace Qt::StringLiterals;

using namespace kalvo;

// Each test gets a fresh settings database in its own temporary folder, seeded with one foreign
// row and the id counter. The tests store login settings through the client's functions, then
// check them both by reading them back and by looking at the raw rows.
class LoginSettingsTest : public testing::Test
{
protected:
    LoginSettingsTest()
    {
        // A row of another program and the counter that gave its id.
        health->execute(
            u"INSERT INTO systemset (id, mkey, name, f_value) VALUES (5, '帐套设置', '默认帐套', 'common')"_s);
        // The counter stands at 6, so the first two rows appended must get the ids 7 and 8.
        health->execute(u"INSERT INTO systemset (id, mkey, name, f_value) VALUES (6, '标识', 'systemset', '6')"_s);
    }

    db::RowSet loginRows()
    {
        // Sorting by id puts the rows in the order they were appended, which the checks by index
        // rely on.
        return health->query(u"SELECT id, name, f_value FROM systemset WHERE mkey = '登录设置' ORDER BY id"_s);
    }

    QTemporaryDir folder;
    // Must stay declared after folder: it is opened from the folder's path, and members are
    // destroyed in reverse order, so the connection closes before the directory is removed.
    std::unique_ptr<db::Connection> health = db::OpenSettingsDatabase(folder.path());
};

TEST_F(LoginSettingsTest, MissingRowsReadEmptyAndAreAppendedWithNewIds)
{
    EXPECT_TRUE(client::ReadLoginSettings(*health).lastChosenSet.isEmpty());
    EXPECT_FALSE(client::ChoosesSetFirst(client::ReadLoginSettings(*health)));

    client::StoreLoginSettings(*health, {u"默认帐套"_s, u"true"_s});
    const db::RowSet rows = loginRows();
    // One row for each of the two settings; ASSERT stops the test here, before a missing row is
    // indexed.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].integer(u"id"), 7);
    EXPECT_EQ(rows[1].integer(u"id"), 8);
    const client::LoginSettings read = client::ReadLoginSettings(*health);
    EXPECT_EQ(read.lastChosenSet, u"默认帐套"_s);
    EXPECT_TRUE(client::ChoosesSetFirst(read));
}

TEST_F(LoginSettingsTest, StoredRowsAreUpdatedInPlace)
{
    client::StoreLoginSettings(*health, {u"默认帐套"_s, u"true"_s});
    client::StoreLoginSettings(*health, {u"分店帐套"_s, u"false"_s});
    const db::RowSet rows = loginRows();
    // Still two rows after two stores: the second call changed the values and appended nothing.
    ASSERT_EQ(rows.size(), 2);
    const client::LoginSettings read = client::ReadLoginSettings(*health);
    EXPECT_EQ(read.lastChosenSet, u"分店帐套"_s);
    EXPECT_FALSE(client::ChoosesSetFirst(read));
}

TEST_F(LoginSettingsTest, TheChooseFirstFlagIgnoresCase)
{
    // The value goes in the second field, with the set name left empty. Of these words only "true"
    // counts, in whatever case; "yes" and a null string mean no.
    for (const auto &[value, first] :
         QList<QPair<QString, bool>>{{u"TRUE"_s, true}, {u"True"_s, true}, {u"yes"_s, false}, {QString(), false}})
        EXPECT_EQ(client::ChoosesSetFirst({{}, value}), first) << value.toStdString();
}

} // namespace login_settings_test
