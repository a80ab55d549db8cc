// The length bounds of the texts that clients write (data/guard/
// text_lengths.tsv), on both engines: every text column that a provider write
// reaches has one; a client's longer value is refused by the database engine
// with the column's text, through the apply and through a statement of his
// own, and one at the bound is stored (characters are counted, not bytes); a
// longer value that the set holds already stays while its row changes
// otherwise; and the server's methods refuse a longer value sent to them.

#include "common/wire_lists.h"
#include "platform/db/schema.h"
#include "platform/remote/remote_error.h"
#include "server/accountset/account_set_guard.h"
#include "server/accountset/text_lengths.h"
#include "tests/support/server_method_test.h"

namespace text_length_bounds_test {

using namespace Qt::StringLiterals;

using namespace kalvo;
using remote::ApplyChange;
using remote::RemoteError;
using server::TextLength;

TEST(TextLengthBoundsTest, EveryTextThatAProviderWritesHasABound)
{
    const db::GuardPolicy &policy = *server::ProviderPolicy();
    for (auto table = policy.writes.cbegin(); table != policy.writes.cend(); ++table) {
        const db::TableDef *def = db::AccountSetSchema().table(table.key());
        ASSERT_NE(def, nullptr) << table.key().toStdString();
        for (const db::ColumnDef &column : def->columns) {
            const bool written = table->insert || table->updatable.contains(column.name.toLower());
            if (column.type == db::ColumnType::Text && written) {
                EXPECT_NE(server::TextLengthOf(def->name, column.name), nullptr)
                    << def->name.toStdString() << '.' << column.name.toStdString();
            }
        }
    }
}

// A text of `characters` characters of three bytes each.
QString TextOf(int characters)
{
    return QString(characters, u'字');
}

class TextLengthBoundsTest : public test::ServerMethodTest
{
protected:
    // A row of `table` as the windows' writes find it (t_blob: by its name); answers its key.
    QVariant FixtureRow(const QString &table)
    {
        if (table == u"t_blob") {
            Execute(u"INSERT INTO t_blob (f_name, f_value) VALUES ('测试类别', '')"_s);
            return u"测试类别"_s;
        }
        const QHash<QString, QVariantMap> rows = {
            {u"goods"_s, {{"number", "G1"}, {"name", "镜架"}}},
            {u"storegoods"_s, {{"ifcheck", " "}}},
            {u"customer"_s, {{"name", "客户甲"}}},
            {u"maincheck"_s, {{"djtype", "进货订单"}, {"number", "D1"}, {"ifcheck", "false"}}},
            {u"systemparam"_s, {{"mkey", "数据字典"}, {"pname", "民族"}, {"pvalue", "汉"}}},
            {u"systemset"_s, {{"mkey", "日期录入"}, {"name", "起始日期"}, {"f_value", "2026-01-01"}}},
        };
        return AddRow(table, rows.value(table));
    }

    // The change that writes `value` into the bounded column: an update of
    // the fixture row where clients update it, else a new settings row.
    ApplyChange ChangeOf(const TextLength &length, const QVariant &key, const QString &value)
    {
        if (server::ProviderPolicy()->mayUpdate(length.table, length.column))
            return {ApplyChange::Update, key, {{length.column, value}}};
        QList<QPair<QString, QVariant>> row = {{u"mkey"_s, u"日期录入"_s},
                                               {u"name"_s, u"终止日期"_s},
                                               {u"f_value"_s, u"2026-12-31"_s},
                                               {u"f_param"_s, u""_s}};
        for (auto &[column, old] : row)
            if (column == length.column)
                old = value;
        return {ApplyChange::Insert, {}, row};
    }

    QString Apply(const QString &table, const ApplyChange &change)
    {
        try {
            admin_->apply(1, {table, table == u"t_blob" ? u"f_name"_s : u"id"_s, {change}});
            return {};
        } catch (const RemoteError &e) {
            return e.message();
        }
    }
};

TEST_P(TextLengthBoundsTest, AClientsLongerTextIsRefusedAndOneAtTheBoundStored)
{
    for (const TextLength &length : server::ClientTextLengths()) {
        // A settings row's key is one of the keys the windows write; its rules refuse any other first.
        if (length.table == u"systemset" && length.column == u"mkey")
            continue;
        SCOPED_TRACE((length.table + u'.' + length.column).toStdString());
        const QVariant key = FixtureRow(length.table);
        const QString longer = u"length(%1) > %2"_s.arg(length.column).arg(length.most);
        EXPECT_EQ(Apply(length.table, ChangeOf(length, key, TextOf(length.most + 1))), TooLongRefusal(length));
        EXPECT_EQ(Count(length.table, longer), 0);

        EXPECT_EQ(Apply(length.table, ChangeOf(length, key, TextOf(length.most))), QString());
        EXPECT_EQ(Count(length.table, length.column + u" = ?"_s, {TextOf(length.most)}), 1);
    }
}

TEST_P(TextLengthBoundsTest, AStatementOfTheClientsOwnMeetsTheSameBound)
{
    // Five writes of 15 MB each once made the settings key too large to read.
    const qint64 date = AddRow("systemset", {{"mkey", "日期录入"}, {"name", "起始日期"}, {"f_value", "2026-01-01"}});
    const TextLength &length = *server::TextLengthOf(u"systemset", u"f_value");
    try {
        admin_->execute(1,
                        u"update systemset set f_value = '%1' where id = %2"_s.arg(TextOf(length.most + 1)).arg(date));
        ADD_FAILURE() << "a longer value was stored";
    } catch (const RemoteError &e) {
        EXPECT_EQ(e.message(), TooLongRefusal(length));
    }
    EXPECT_EQ(admin_->open(1, u"select f_value from systemset where mkey='日期录入'"_s).first().text(u"f_value"),
              u"2026-01-01"_s);
}

TEST_P(TextLengthBoundsTest, ALongerValueInTheSetStaysWhileItsRowChanges)
{
    const QString longNumber = TextOf(300);
    const qint64 goods = AddRow("goods", {{"number", longNumber}, {"name", "旧商品"}});
    EXPECT_EQ(Apply(u"goods"_s, {ApplyChange::Update, goods, {{u"jfl"_s, 2}}}), QString());
    EXPECT_EQ(Apply(u"goods"_s, {ApplyChange::Update, goods, {{u"number"_s, longNumber}}}), QString());
    EXPECT_EQ(Call("writeBaseinfo", {"商品录入", "修改", QString::number(goods),
                                     test::Fields({{"number", longNumber}, {"name", "改名的旧商品"}}), "false"}),
              QString::number(goods));
    EXPECT_EQ(Text("SELECT number FROM goods WHERE id = ?", {goods}), longNumber);
    EXPECT_EQ(Apply(u"goods"_s, {ApplyChange::Update, goods, {{u"number"_s, TextOf(301)}}}),
              TooLongRefusal(*server::TextLengthOf(u"goods", u"number")));
}

TEST_P(TextLengthBoundsTest, TheMethodsRefuseALongerTextThatAClientSends)
{
    const auto refusal = [](const char *table, const char *column) {
        return TooLongRefusal(*server::TextLengthOf(QString::fromUtf8(table), QString::fromUtf8(column)));
    };
    const qint64 goodsBefore = Count("goods");
    EXPECT_EQ(Call("writeBaseinfo",
                   {"商品录入", "添加", "0", test::Fields({{"number", TextOf(101)}, {"name", "新商品"}}), "false"}),
              refusal("goods", "number"));
    EXPECT_EQ(Count("goods"), goodsBefore);

    const qint64 documentsBefore = Count("maincheck");
    const QString header =
        test::Fields({{"djtype", "进货订单"}, {"rq", "2026-12-14"}, {"number", "D1"}, {"zy", TextOf(256)}});
    EXPECT_EQ(Call("writecheckinfo", {"进货订单录入", "添加", "0", header, "", "false", "false"}),
              refusal("maincheck", "zy"));
    EXPECT_EQ(Count("maincheck"), documentsBefore);

    const QString settingsBefore = Content(u"systemset"_s);
    NameValueList configuration;
    configuration.append(u"edit1"_s, TextOf(256));
    EXPECT_EQ(Call("xtpz", {configuration.toWire()}), refusal("systemset", "f_value"));
    EXPECT_EQ(Content(u"systemset"_s), settingsBefore);
}

INSTANTIATE_TEST_SUITE_P(Engines, TextLengthBoundsTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

} // namespace text_length_bounds_test
