// Every write that a client's own statement could make in an account set,
// tried by the super user (who holds every right) on both engines: an insert into each
// table of the schema, a delete from it and an update of each of its columns
// (the key among them). The engine lets through exactly what the provider
// allow-list names and refuses the rest with the server-only text, leaving
// the table as it was; and it does so whatever form the statement takes.

#include "platform/db/guard.h"
#include "platform/db/schema.h"
#include "platform/remote/remote_error.h"
#include "server/accountset/account_set_guard.h"
#include "tests/support/server_method_test.h"

namespace provider_allow_list_test {

using namespace Qt::StringLiterals;

using namespace kalvo;
using remote::RemoteError;

// A value of the column's type that no fixture row holds.
QString NewValue(const db::ColumnDef &column)
{
    switch (column.type) {
    case db::ColumnType::Integer: return u"777777"_s;
    case db::ColumnType::Float: return u"7777.5"_s;
    default: return u"'甲7'"_s;
    }
}

QString KeyOf(const db::TableDef &table)
{
    for (const db::ColumnDef &column : table.columns)
        if (column.key)
            return column.name.toLower();
    return {};
}

class ProviderAllowListTest : public test::ServerMethodTest
{
protected:
    // The row each table's statements work on: one that the row rules let a
    // client write (an order, an empty lending row, a settings row of a key
    // the windows write).
    QString FixtureKey(const db::TableDef &table)
    {
        if (table.name == u"t_blob") {
            Execute(u"INSERT INTO t_blob (f_name, f_value) VALUES ('测试树', '')"_s);
            return u"'测试树'"_s;
        }
        QVariantMap row;
        if (table.name == u"maincheck")
            row = {{"djtype", "进货订单"}, {"ifcheck", "false"}};
        else if (table.name == u"systemset")
            row = {{"mkey", "日期录入"}, {"name", "起始日期"}};
        else if (table.name == u"userinfo")
            row = {{"name", "李四"}};
        return QString::number(AddRow(table.name, row));
    }

    // Runs `sql` as the super user; answers whether it ran. A refusal must carry
    // the server-only text and leave the table as it was.
    bool Runs(const QString &table, const QString &sql)
    {
        const QString before = Content(table);
        try {
            admin_->execute(1, sql);
            return true;
        } catch (const RemoteError &e) {
            EXPECT_EQ(e.message(), db::kServerOnlyRefusal) << sql.toStdString();
            EXPECT_EQ(Content(table), before) << sql.toStdString();
            return false;
        }
    }
};

TEST_P(ProviderAllowListTest, EveryTableTakesExactlyTheWritesTheAllowListNames)
{
    const db::GuardPolicy &policy = *server::ProviderPolicy();
    for (const db::TableDef &table : db::AccountSetSchema().tables) {
        SCOPED_TRACE(table.name.toStdString());
        const QString key = KeyOf(table);
        const QString fixture = FixtureKey(table);
        for (const db::ColumnDef &column : table.columns) {
            const QString name = column.name.toLower();
            const QString sql =
                u"update %1 set %2 = %3 where %4 = %5"_s.arg(table.name, name, NewValue(column), key, fixture);
            EXPECT_EQ(Runs(table.name, sql), policy.mayUpdate(table.name, name)) << sql.toStdString();
        }
        QString insert = u"insert into %1 (%2) values (%3)"_s.arg(table.name, key, NewValue(*table.column(key)));
        if (table.name == u"systemset")
            insert = u"insert into systemset (id, mkey, name) values (777777, '日期录入', '终止日期')"_s;
        EXPECT_EQ(Runs(table.name, insert), policy.mayInsert(table.name)) << insert.toStdString();
        const QString remove = u"delete from %1 where %2 = %3"_s.arg(table.name, key, fixture);
        EXPECT_EQ(Runs(table.name, remove), policy.mayDelete(table.name)) << remove.toStdString();
    }
}

TEST_P(ProviderAllowListTest, NoFormOfAStatementWritesPastTheList)
{
    const bool pg = GetParam() == db::Engine::PostgreSQL;
    const qint64 store = AddRow("store", {{"name", "总店"}});
    const qint64 goods = AddRow("goods", {{"number", "G1"}, {"name", "镜架"}});
    const qint64 stock = AddRow("storegoods", {{"storeid", store}, {"goodsid", goods}, {"kcnumber", 5}});
    const QString counter = Text("SELECT id FROM systemset WHERE mkey = '标识' AND name = 'goods'");
    ASSERT_FALSE(counter.isEmpty());
    const QString id = QString::number(stock);
    const QStringList writes = {
        "update storegoods set storeid = storeid + 1000",
        "update storegoods set id = id + 1000 where id = " + id,
        "with s as (select 1) delete from storegoods",
        "with s as (select 1) update storegoods set kcnumber = 1000000",
        "update storegoods set reallynumber = 1, kcnumber = 1000000 where id = " + id,
        "insert into storegoods (id, storeid, goodsid, kcnumber, kcmoney) values (900, " + QString::number(store) +
            ", " + QString::number(goods) + ", 1000000, 1000000)",
        "insert into goods (id) values (" + QString::number(goods) + ") on conflict (id) do update set jfl = 1",
        "insert into systemset (id, mkey, name, f_value) values (" + counter +
            ", '日期录入', '起始日期', '1') on conflict (id) do update set f_value = '1'",
        "insert into systemset (id, mkey, name, f_value) values (778, '标识', 'goods', '1')",
        "insert into systemset (id, mkey, name, f_value) values (779, '短信管理', '密码', 'x')",
        "update systemset set f_value = '1' where mkey = '标识'",
        "insert into customer (id, name, ysmoney) values (900, '客户', 1000000)",
        "insert into goodsinout (id, customerid, goodsid, jcnumber, jcmoney) values (900, 1, 1, 5, 50)",
        "delete from subject where id = 1",
        "insert into subject (id, name, ljmoney) values (900, '现金2', 1000000)",
    };
    QStringList sqliteOnly = {
        "insert or replace into systemset (id, mkey, name, f_value) values (" + counter +
            ", '日期录入', '起始日期', '1')",
        "replace into goods (id, number) values (" + QString::number(goods) + ", 'G2')",
    };
    const QString books = Content("storegoods") + Content("systemset") + Content("goods") + Content("customer") +
                          Content("subject") + Content("goodsinout");
    for (const QString &sql : pg ? writes : writes + sqliteOnly) {
        EXPECT_THROW(admin_->execute(1, sql), RemoteError) << sql.toStdString();
    }
    if (pg) { // a write inside a read is a write
        EXPECT_THROW(admin_->open(1, "with d as (delete from storegoods returning *) select count(*) from d"),
                     RemoteError);
    }
    EXPECT_EQ(Content("storegoods") + Content("systemset") + Content("goods") + Content("customer") +
                  Content("subject") + Content("goodsinout"),
              books);
    EXPECT_NO_THROW(admin_->execute(1, "update storegoods set reallynumber = 2 where id = " + id + " returning id"));
    EXPECT_EQ(Number("SELECT reallynumber FROM storegoods WHERE id = ?", {stock}), 2);
}

INSTANTIATE_TEST_SUITE_P(Engines, ProviderAllowListTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

} // namespace provider_allow_list_test
