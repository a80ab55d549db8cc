// The master record's save on a real server: its checks, the duplicate test of
// a changed record, the partner-name question, payroll totals, numbers sent
// as 0, the spelling of a renamed goods item, the automatic number, the
// opening lending amount and the server's refusals shown as they come.

#include "client/masterdata/record_save.h"
#include "client/core/tdata.h"
#include "tests/client/shell_fixture.h"
#include "tests/support/qstring_printer.h"
#include "tests/support/test_databases.h"

namespace record_save_test {

using namespace kalvo;
using namespace Qt::StringLiterals;
using client::LayoutRow;
using client::RecordEntry;
using client::SaveOutcome;

// Saves records through SaveRecord on each database engine and reads the stored rows back by id.
// The helpers share one path: entry builds the record as the editor would hold it, save passes it
// on with a callback that notes the questions, and add does both and answers the new id. All of
// them go through main_, which must be logged in first, and save changes the entry it is given.
// The flags here default to off, so a row names only those it needs.
struct Flags {
    // Designated initialisers must follow the order of declaration, so reordering these fields can
    // break the row lists below.
    bool require = false;
    bool ifkey = false;
    bool ifonly = false;
    QString xzname;
};

// The row's kind, object and places keep their defaults, as only the screen's layout needs them.
LayoutRow FieldRow(int ord, const QString &efname, const QString &cfname, const Flags &flags = {})
{
    LayoutRow row;
    row.ord = ord;
    row.efname = efname;
    row.cfname = cfname;
    row.require = flags.require;
    row.ifkey = flags.ifkey;
    row.ifonly = flags.ifonly;
    row.xzname = flags.xzname;
    return row;
}

// Number and name are each marked ifonly, so a match on either one is enough to make a duplicate.
const QList<LayoutRow> kCustomerRows = {
    FieldRow(1, u"number"_s, u"编号"_s, {.require = true, .ifonly = true}),
    FieldRow(2, u"name"_s, u"全名"_s, {.require = true, .ifonly = true}),
    FieldRow(3, u"birthday"_s, u"生日"_s, {.xzname = u"日期选择"_s}),
    FieldRow(4, u"txrq"_s, u"提醒日期"_s, {.xzname = u"日期选择"_s}),
};

// Only the number is ifonly here; the name is required but may repeat.
const QList<LayoutRow> kGoodsRows = {
    FieldRow(1, u"number"_s, u"商品编号"_s, {.require = true, .ifonly = true}),
    FieldRow(2, u"name"_s, u"商品全名"_s, {.require = true}),
    FieldRow(3, u"lsprice"_s, u"零售价"_s),
};

// The ifkey fields count as one key: the same employee in the same year and month is a duplicate,
// another month is not. The third row names three fields in one string, of which the tests set
// only employeeid on the record.
const QList<LayoutRow> kPayRows = {
    FieldRow(1, u"nf"_s, u"年份"_s, {.ifkey = true}),
    FieldRow(2, u"yf"_s, u"月份"_s, {.ifkey = true}),
    FieldRow(3, u"name,employeeid,id"_s, u"职员"_s, {.require = true, .ifkey = true}),
};

class RecordSaveTest : public test::ShellFixture, public testing::WithParamInterface<db::Engine>
{
protected:
    // The base class is built before SetUp runs, so it needs an engine before the requirement
    // below can be checked.
    RecordSaveTest() : ShellFixture(test::UsableEngine(GetParam())) {}

    void SetUp() override
    {
        KALVO_REQUIRE_ENGINE(GetParam());
        main_ = loggedIn();
    }

    // An id of 0 means a new record; any other id must exist already, since its stored row is
    // loaded.
    RecordEntry entry(const QString &kind, const QString &table, const QList<LayoutRow> &rows,
                      const QMap<QString, QString> &values, qint64 id = 0)
    {
        RecordEntry entry;
        entry.entryName = kind;
        entry.entryAction = id == 0 ? u"添加"_s : u"修改"_s;
        entry.recordId = id;
        entry.tableName = table;
        entry.rows = rows;
        // The record takes its columns from the table, so they must be there before a row is
        // loaded or a text set.
        entry.record = client::TypedRecord::OfTable(main_->data(), table);
        if (id != 0)
            entry.load(stored(table, id).first());
        // The values go in after the load, so they lie over the stored ones as a user's changes
        // would.
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            entry.record.setText(it.key(), it.value());
        return entry;
    }

    // The entry is passed by reference because the save writes the id and an automatic number back
    // into it. The answer is the same for every question of one call.
    SaveOutcome save(RecordEntry &entry, const QString &cost = {}, bool answer = true)
    {
        return client::SaveRecord(entry, cost, main_->data(), [&](const QString &question) {
            questions_ << question;
            return answer;
        });
    }

    // Adds a record and answers its id.
    qint64 add(const QString &kind, const QString &table, const QList<LayoutRow> &rows,
               const QMap<QString, QString> &values)
    {
        RecordEntry added = entry(kind, table, rows, values);
        const SaveOutcome outcome = save(added);
        // EXPECT and not ASSERT, because an ASSERT can only stand in a function that returns void.
        // After a failed save the test therefore goes on.
        EXPECT_TRUE(outcome.saved) << outcome.message.toStdString();
        return added.recordId;
    }

    db::RowSet stored(const QString &table, qint64 id)
    {
        // A table name cannot be bound as a parameter and is joined into the text; the id is
        // bound.
        return accountSet()->query(u"SELECT * FROM "_s + table + u" WHERE id = ?"_s, {id});
    }

    std::unique_ptr<client::TFmain> main_;
    // Gathers the questions of all saves in a test; nothing clears it in between.
    QStringList questions_;
};

TEST_P(RecordSaveTest, RequiredFieldsAndDatesRefuseWithTheFieldToFocus)
{
    const struct {
        QMap<QString, QString> values;
        QString message;
        // The ord of the row to focus, not its index.
        int focus;
    } cases[] = {
        {{{u"number"_s, u"001"_s}}, u"请输入全名"_s, 2},
        {{{u"number"_s, u"001"_s}, {u"name"_s, u"甲"_s}, {u"birthday"_s, u"2000/01/01"_s}},
         u"生日的格式应为'xxxx-xx-xx'或'xx-xx',例如：'2000-01-01'或'01-01'。"_s,
         3},
        {{{u"number"_s, u"001"_s}, {u"name"_s, u"甲"_s}, {u"birthday"_s, u"02-29"_s}, {u"txrq"_s, u"2024-13-45"_s}},
         u"日期的格式应为'xxxx-xx-xx',例如：'2000-01-01'。"_s,
         4},
    };
    // In the third case 02-29 passes as a birthday without a year, so the refusal comes from the
    // other date, which has the right shape but a month 13.
    for (const auto &c : cases) {
        RecordEntry customer = entry(u"零售客户录入"_s, u"customer"_s, kCustomerRows, c.values);
        const SaveOutcome outcome = save(customer);
        EXPECT_FALSE(outcome.saved);
        EXPECT_EQ(outcome.message, c.message);
        EXPECT_EQ(outcome.focusOrd, c.focus);
    }
    // None of the refused saves left a row behind.
    EXPECT_TRUE(accountSet()->query(u"SELECT id FROM customer"_s).isEmpty());

    RecordEntry birthday = entry(u"零售客户录入"_s, u"customer"_s, kCustomerRows,
                                 {{u"number"_s, u"001"_s}, {u"name"_s, u"甲"_s}, {u"birthday"_s, u"02-29"_s}});
    ASSERT_TRUE(save(birthday).saved);
    const db::RowSet customer = stored(u"customer"_s, birthday.recordId);
    EXPECT_EQ(customer.first().text(u"birthday"), u"02-29"_s);
    // The class was never typed; it comes from the kind of record.
    EXPECT_EQ(customer.first().text(u"class"), u"/零售客户"_s);
}

TEST_P(RecordSaveTest, AChangedRecordIsNeverItsOwnDuplicateButAnyOtherRowIs)
{
    add(u"零售客户录入"_s, u"customer"_s, kCustomerRows, {{u"number"_s, u"001"_s}, {u"name"_s, u"甲"_s}});
    const qint64 second =
        add(u"零售客户录入"_s, u"customer"_s, kCustomerRows, {{u"number"_s, u"002"_s}, {u"name"_s, u"乙"_s}});

    // Nothing is changed, so number and name both match the record's own row, which must not
    // count.
    RecordEntry unchanged = entry(u"零售客户录入"_s, u"customer"_s, kCustomerRows, {}, second);
    EXPECT_TRUE(save(unchanged).saved);

    // Its own number matches itself first; the name matches the other record.
    RecordEntry renamed = entry(u"零售客户录入"_s, u"customer"_s, kCustomerRows, {{u"name"_s, u"甲"_s}}, second);
    EXPECT_EQ(save(renamed).message, u"此零售客户已经录入。"_s);

    // The apostrophe in the name must not upset the duplicate test, which still finds the number
    // 001.
    RecordEntry repeated =
        entry(u"零售客户录入"_s, u"customer"_s, kCustomerRows, {{u"number"_s, u"001"_s}, {u"name"_s, u"丙'"_s}});
    EXPECT_EQ(save(repeated).message, u"此零售客户已经录入。"_s);
    // A retail customer's duplicate is refused outright, without the question that partners get.
    EXPECT_TRUE(questions_.isEmpty());
}

TEST_P(RecordSaveTest, APartnerNamedLikeAnotherIsSavedOnlyWhenTheUserAgrees)
{
    // The name carries no ifonly here; otherwise the save would refuse the second partner before
    // asking.
    const QList<LayoutRow> rows = {FieldRow(1, u"number"_s, u"编号"_s, {.ifonly = true}),
                                   FieldRow(2, u"name"_s, u"全名"_s)};
    add(u"批发客户录入"_s, u"customer"_s, rows, {{u"number"_s, u"P1"_s}, {u"name"_s, u"甲"_s}});

    RecordEntry refused = entry(u"批发客户录入"_s, u"customer"_s, rows, {{u"number"_s, u"P2"_s}, {u"name"_s, u"甲"_s}});
    const SaveOutcome no = save(refused, {}, false);
    EXPECT_FALSE(no.saved);
    // The user has just said no, so there is nothing more to tell.
    EXPECT_TRUE(no.message.isEmpty());
    EXPECT_EQ(questions_, QStringList{u"已存在名叫【甲】的客户。是否继续保存数据。"_s});

    // P2 can be used again, as the declined save stored nothing under that number.
    RecordEntry agreed = entry(u"批发客户录入"_s, u"customer"_s, rows, {{u"number"_s, u"P2"_s}, {u"name"_s, u"甲"_s}});
    EXPECT_TRUE(save(agreed, {}, true).saved);
    EXPECT_EQ(stored(u"customer"_s, agreed.recordId).first().text(u"class"), u"/批发客户"_s);
}

TEST_P(RecordSaveTest, PayRowsSumTheirItemsAndOneEmployeeIsPaidOnceAMonth)
{
    const QMap<QString, QString> pay = {{u"nf"_s, u"2026"_s},     {u"yf"_s, u"3"_s},       {u"employeeid"_s, u"1"_s},
                                        {u"ABCYF1"_s, u"1000"_s}, {u"ABCYF2"_s, u"200"_s}, {u"ABCYK1"_s, u"50"_s}};
    const qint64 id = add(u"工资录入"_s, u"pay"_s, kPayRows, pay);
    const db::RowSet row = stored(u"pay"_s, id);
    // The ABCYF items add up to 1000 + 200 = 1200 and the ABCYK item is 50, which leaves 1200 - 50
    // = 1150 as sfmoney.
    EXPECT_EQ(row.first().number(u"yfmoney"), 1200);
    EXPECT_EQ(row.first().number(u"ykmoney"), 50);
    EXPECT_EQ(row.first().number(u"sfmoney"), 1150);

    RecordEntry again = entry(u"工资录入"_s, u"pay"_s, kPayRows, pay);
    EXPECT_EQ(save(again).message, u"此工资已经录入。"_s);
    RecordEntry nextMonth = entry(u"工资录入"_s, u"pay"_s, kPayRows, pay);
    // Only the month differs from the stored row, which is enough to make the key new.
    nextMonth.record.setText(u"yf", u"4"_s);
    EXPECT_TRUE(save(nextMonth).saved);
}

TEST_P(RecordSaveTest, NumbersEmptiedSinceTheLoadAreSentAsZeroAndARenamedGoodsIsSpelledAnew)
{
    const qint64 id = add(u"商品录入"_s, u"goods"_s, kGoodsRows, {{u"number"_s, u"G1"_s}, {u"name"_s, u"北京镜片"_s}});
    EXPECT_EQ(stored(u"goods"_s, id).first().text(u"spelling"), u"bjjp"_s);
    // The price was never typed, and the stored row reads as 0.
    EXPECT_EQ(stored(u"goods"_s, id).first().number(u"lsprice"), 0);

    RecordEntry priced = entry(u"商品录入"_s, u"goods"_s, kGoodsRows, {{u"lsprice"_s, u"12.5"_s}}, id);
    ASSERT_TRUE(save(priced).saved);
    EXPECT_EQ(stored(u"goods"_s, id).first().number(u"lsprice"), 12.5);

    // The price was 12.5 when loaded and is now empty, so it must go out as 0 for the old price
    // not to stay. The new name brings a new spelling, made of the first letters of its syllables.
    RecordEntry cleared =
        entry(u"商品录入"_s, u"goods"_s, kGoodsRows, {{u"lsprice"_s, QString()}, {u"name"_s, u"上海镜片"_s}}, id);
    ASSERT_TRUE(save(cleared).saved);
    const db::RowSet row = stored(u"goods"_s, id);
    EXPECT_EQ(row.first().number(u"lsprice"), 0);
    EXPECT_EQ(row.first().text(u"spelling"), u"shjp"_s);

    RecordEntry notNumber = entry(u"商品录入"_s, u"goods"_s, kGoodsRows, {{u"lsprice"_s, u"12元"_s}}, id);
    const SaveOutcome refused = save(notNumber);
    EXPECT_EQ(refused.message, u"请输入数字。"_s);
    // The focus goes to the price, the row with ord 3.
    EXPECT_EQ(refused.focusOrd, 3);
}

TEST_P(RecordSaveTest, TheAutomaticNumberIsTheOneTheServerAllocates)
{
    // The counter stands at 41, so the next number given out is 42.
    accountSet()->execute(u"INSERT INTO systemset (id, mkey, name, f_value) VALUES (9001, '自动编号配置', "
                          "'零售客户自动编号当前号码', '41')"_s);
    setAccountSetting(u"自动编号配置"_s, u"零售客户自动编号前缀"_s, u"LS"_s);
    RecordEntry customer =
        entry(u"零售客户录入"_s, u"customer"_s, kCustomerRows, {{u"number"_s, u"我的编号"_s}, {u"name"_s, u"甲"_s}});
    // The entry helper leaves these two unset; with them on, the typed number is replaced.
    customer.autoNumbered = true;
    customer.numberPrefix = u"LS"_s;
    ASSERT_TRUE(save(customer).saved);
    // The number is written back into the entry too, so the editor can show what was stored.
    EXPECT_EQ(customer.record.text(u"number"), u"LS000042"_s);
    EXPECT_EQ(stored(u"customer"_s, customer.recordId).first().text(u"number"), u"LS000042"_s);
}

TEST_P(RecordSaveTest, AnOpeningBorrowingTakesItsAmountFromTheCostAndTheServerKeepsTheTotals)
{
    // Suppliers live in the customer table as well, told apart by the kind of record.
    const qint64 supplier =
        add(u"供货商录入"_s, u"customer"_s, kCustomerRows, {{u"number"_s, u"S1"_s}, {u"name"_s, u"甲"_s}});
    const qint64 goods = add(u"商品录入"_s, u"goods"_s, kGoodsRows, {{u"number"_s, u"G1"_s}, {u"name"_s, u"镜架"_s}});
    const QList<LayoutRow> rows = {
        FieldRow(1, u"name,customerid,id"_s, u"往来客商"_s, {.require = true, .ifkey = true}),
        FieldRow(2, u"name,goodsid,id"_s, u"商品全名"_s, {.require = true, .ifkey = true}),
        FieldRow(3, u"qcjjnumber"_s, u"借进数量"_s, {.require = true})};
    const QMap<QString, QString> values = {{u"customerid"_s, QString::number(supplier)},
                                           {u"goodsid"_s, QString::number(goods)},
                                           {u"qcjjnumber"_s, u"4"_s}};
    RecordEntry borrowed = entry(u"期初借进商品录入"_s, u"goodsinout"_s, rows, values);
    const SaveOutcome noCost = save(borrowed);
    EXPECT_EQ(noCost.message, u"请输入成本单价。"_s);
    // The cost box is no layout row and has no ord, so it has a focus flag of its own.
    EXPECT_TRUE(noCost.focusCost);
    EXPECT_EQ(save(borrowed, u"abc"_s).message, u"请输入数字。"_s);
    ASSERT_TRUE(save(borrowed, u"2.5"_s).saved);
    // The amount was never typed: 4 pieces at 2.5 make 10.
    EXPECT_EQ(stored(u"goodsinout"_s, borrowed.recordId).first().number(u"qcjjmoney"), 10);

    RecordEntry changed =
        entry(u"期初借进商品录入"_s, u"goodsinout"_s, rows, {{u"qcjjnumber"_s, u"6"_s}}, borrowed.recordId);
    ASSERT_TRUE(save(changed, u"2.5"_s).saved);
    const db::RowSet row = stored(u"goodsinout"_s, borrowed.recordId);
    // The change replaces the opening figures instead of adding to them: 6 pieces and not 4 + 6,
    // and 6 × 2.5 = 15.
    EXPECT_EQ(row.first().number(u"jjnumber"), 6);
    EXPECT_EQ(row.first().number(u"jjmoney"), 15);
}

TEST_P(RecordSaveTest, TheServersRefusalIsShownAsItComesAndTheInputStays)
{
    addOperator(2, u"李四"_s, u"secret-2"_s, QString(), {});
    // The new login must come before the entry is built, as both the entry and its save go through
    // main_.
    main_ = loggedIn(u"李四"_s, u"secret-2"_s);
    RecordEntry customer =
        entry(u"零售客户录入"_s, u"customer"_s, kCustomerRows, {{u"number"_s, u"001"_s}, {u"name"_s, u"甲"_s}});
    const SaveOutcome outcome = save(customer);
    EXPECT_FALSE(outcome.saved);
    EXPECT_EQ(outcome.message, u"对不起，您没有此项操作的权限。"_s);
    // A refused save leaves the typed values in the entry, so the user can go on from them.
    EXPECT_EQ(customer.record.text(u"name"), u"甲"_s);
}

// Every test above runs once per engine, with the engine in its name.
INSTANTIATE_TEST_SUITE_P(Engines, RecordSaveTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

} // namespace record_save_test
