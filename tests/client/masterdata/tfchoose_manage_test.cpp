// The record chooser managing records on a real server: partners added,
// modified and deleted (the server's delete rules), a pick list edited and
// reordered, the stock per store, the lens-attribute lists and the subject
// add. The record editor is a stand-in that stores through writeBaseinfo.

#include "client/masterdata/choose_actions.h"
#include "client/core/goods_distribution.h"
#include "client/core/query_doors.h"
#include "client/core/tdata.h"
#include "common/replies.h"
#include "common/wire_lists.h"
#include "platform/db/connection.h"
#include "tests/client/masterdata/chooser_fixture.h"
#include "tests/client/screenshot.h"

#include <QToolButton>
#include <QTreeWidget>

namespace tfchoose_manage_test {

using namespace kalvo;
using namespace Qt::StringLiterals;

using test::ChosenColumn;
using test::Column;
using test::GoToRow;

using EditorValues = std::function<FieldValueList(const client::WindowCall &call)>;

QToolButton &ManageButton(client::TFchoose &chooser, const QString &name)
{
    return *chooser.findChild<QToolButton *>(name);
}

class ChooserManageTest : public test::ChooserFixture
{
protected:
    // The tests log in themselves, since some place their rows before the main window exists.
    void SetUp() override { KALVO_REQUIRE_ENGINE(GetParam()); }

    // Stands in for the record editor: records each call and stores the
    // fields `values` gives through writeBaseinfo, as the editor's save does;
    // no fields: cancelled.
    void fakeEditor(EditorValues values)
    {
        // `values` is captured by copy, because the window is opened after this function has
        // returned.
        windows_.addWindow(u"TFwbaseinfo"_s, [this, values](client::ClientContext &context,
                                                            const client::WindowCall &call) {
            // The call is recorded before the cancel check, so openings that store nothing count
            // in opened_ too.
            opened_.append(call);
            const FieldValueList fields = values(call);
            if (fields.isEmpty())
                return client::WindowResult{{u"Saved"_s, u"false"_s}};
            // The arguments go by position: entry name, action, record id, the fields in wire form
            // and an empty last one.
            const QString reply = context.data().call(
                u"writeBaseinfo"_s,
                {call.field(u"EntryName"), call.field(u"EntryAction"), call.field(u"RecordId"), fields.toWire(), {}});
            // EXPECT and not ASSERT, because ASSERT returns without a value and this lambda has to
            // return a result.
            EXPECT_TRUE(reply::IsSuccess(reply)) << reply.toStdString();
            // A successful reply is passed on as the record id, by which the chooser can then show
            // the new record alone.
            return client::WindowResult{{u"Saved"_s, u"true"_s}, {u"RecordId"_s, reply}};
        });
    }

    void addReadsetRow(const QString &rname, const QString &setname, const QString &etname, const QString &efname,
                       const QString &cfname, int ord, int width, const QString &content = {})
    {
        data_.Dbsetdata().execute(u"INSERT INTO readset (rname, setname, etname, efname, cfname, ord, ifr, width, "
                                  u"content) VALUES (?, ?, ?, ?, ?, ?, 'true', ?, ?)"_s,
                                  {rname, setname, etname, efname, cfname, ord, width, content});
    }

    // first() needs a row, so this suits count(*) queries, which return one even when nothing
    // matches.
    qint64 count(const QString &sql) { return accountSet()->query(sql).first().integer(0); }
};

TEST_P(ChooserManageTest, APartnerIsAddedUnderItsKindModifiedAndShownInTheEditor)
{
    // Viewing stores nothing, modifying changes the name alone, and the remaining action, the add,
    // stores number, name and category.
    fakeEditor([](const client::WindowCall &call) {
        if (call.field(u"EntryAction") == u"查看"_s)
            return FieldValueList();
        if (call.field(u"EntryAction") == u"修改"_s)
            return FieldValueList{{u"name"_s, u"乙商行"_s}};
        return FieldValueList{{u"number"_s, u"K31"_s}, {u"name"_s, u"甲商行"_s}, {u"class"_s, u"/批发客户"_s}};
    });
    // This older partner is in the same category, so seeing 甲商行 alone after the add proves that
    // the list was narrowed.
    accountSet()->execute(u"INSERT INTO customer (id, number, name, class) VALUES (5, 'K05', '老客户', '/批发客户')"_s);
    auto main = loggedIn();
    const auto result = choose(*main, {{u"ChooseMode"_s, u"批发客户选择"_s}}, [&](client::TFchoose &chooser) {
        prompter_.clear();
        chooser.SpeedButton2Click();
        // No partner kind has been picked in the tree yet, so the add is refused before an editor
        // opens.
        EXPECT_EQ(prompter_.texts(), QStringList{u"请先选中'零售客户','批发客户','供货商'中的一种,再进行添加。"_s});
        EXPECT_TRUE(opened_.isEmpty());

        auto *tree = chooser.findChild<QTreeWidget *>(u"TreeView1"_s);
        // Top node 1 is 批发客户, which decides the entry name 批发客户录入 expected below.
        tree->setCurrentItem(tree->topLevelItem(1));
        chooser.SpeedButton2Click();
        ASSERT_EQ(opened_.size(), 1);
        // The whole field list is compared: an add must not carry a RecordId.
        EXPECT_EQ(opened_[0].fields,
                  (QList<QPair<QString, QString>>{{u"EntryName"_s, u"批发客户录入"_s}, {u"EntryAction"_s, u"添加"_s}}));
        EXPECT_EQ(Column(*chooser.grid(), u"全名"_s), QStringList{u"甲商行"_s}) << "the new record alone";
        // The list is narrowed to the new record by an id condition in Filter; the last check of
        // the test makes sure that this condition does not leave with the result.
        EXPECT_TRUE(chooser.Filter.startsWith(u"id="_s));

        chooser.SpeedButton1Click(); // 修改(&E)
        ASSERT_EQ(opened_.size(), 2);
        EXPECT_EQ(opened_[1].field(u"EntryName"), u"批发客户录入"_s);
        EXPECT_EQ(opened_[1].field(u"EntryAction"), u"修改"_s);
        EXPECT_EQ(Column(*chooser.grid(), u"全名"_s), QStringList{u"乙商行"_s});

        chooser.SpeedButton6Click(); // 详细资料(&S)
        ASSERT_EQ(opened_.size(), 3);
        EXPECT_EQ(opened_[2].field(u"EntryAction"), u"查看"_s);
        EXPECT_EQ(opened_[2].field(u"RecordId"), opened_[1].field(u"RecordId"));
        chooser.SpeedButton4Click();
    });
    EXPECT_EQ(ChosenColumn(result, u"name"_s), QStringList{u"乙商行"_s});
    EXPECT_FALSE(result.value(u"Filter"_s).contains(u"id="_s)) << "the choice gives no id condition back";
}

TEST_P(ChooserManageTest, ThePartnerDeleteGoesThroughTheServersRules)
{
    auto db = accountSet();
    const QString partner =
        u"INSERT INTO customer (id, number, name, class, ysmoney) VALUES (?, ?, ?, '/零售客户', ?)"_s;
    // Each partner stands for one case: 21 has nothing open and can go, 22 gets goods on loan
    // below, and 23 has 5 in ysmoney.
    db->execute(partner, {21, u"K21"_s, u"甲"_s, 0});
    db->execute(partner, {22, u"K22"_s, u"乙"_s, 0});
    db->execute(partner, {23, u"K23"_s, u"丙"_s, 5});
    db->execute(
        u"INSERT INTO customerbl (id, customerid, number, name, jcrq) VALUES (1, 21, 'K21', '甲', '2026-01-02')"_s);
    // jcnumber is 2, so the loan quantities of partner 22 are not zero, and that alone blocks its
    // delete, as its ysmoney is 0.
    db->execute(u"INSERT INTO goodsinout (id, customerid, goodsid, jcnumber, jcmoney, jjnumber, jjmoney) "
                u"VALUES (1, 22, 1, 2, 20, 0, 0)"_s);
    auto main = loggedIn();
    choose(*main, {{u"ChooseMode"_s, u"零售客户选择"_s}}, [&](client::TFchoose &chooser) {
        QTableWidget &grid = *chooser.grid();
        EXPECT_EQ(ManageButton(chooser, u"SpeedButton5"_s).text(), u"删除(&D)"_s);
        EXPECT_TRUE(ManageButton(chooser, u"SpeedButton5"_s).isEnabled());
        // The delete works on the current row, so the row is set first. After the No it stays
        // current for the second try.
        GoToRow(grid, u"全名"_s, u"甲"_s);
        prompter_.queueAnswer(ui::Button::No);
        chooser.SpeedButton5Click();
        EXPECT_TRUE(Column(grid, u"全名"_s).contains(u"甲"_s));
        prompter_.queueAnswer(ui::Button::Yes);
        chooser.SpeedButton5Click();
        EXPECT_EQ(Column(grid, u"全名"_s), (QStringList{u"乙"_s, u"丙"_s}));

        // Drops the two questions about 甲, so that the list checked at the end starts with 乙.
        prompter_.clear();
        GoToRow(grid, u"全名"_s, u"乙"_s);
        prompter_.queueAnswer(ui::Button::Yes);
        chooser.SpeedButton5Click();
        GoToRow(grid, u"全名"_s, u"丙"_s);
        prompter_.queueAnswer(ui::Button::Yes);
        chooser.SpeedButton5Click();
        EXPECT_EQ(Column(grid, u"全名"_s), (QStringList{u"乙"_s, u"丙"_s}));
        chooser.reject();
    });
    // Question and refusal alternate: the question comes first, and the server refuses only after
    // the Yes.
    EXPECT_EQ(
        prompter_.texts(),
        (QStringList{u"数据删除后，将不可恢复，是否真的删除？"_s, u"此客商的借进借出商品数量不为零，不允许删除。"_s,
                     u"数据删除后，将不可恢复，是否真的删除？"_s, u"此往来客商的应收应付款不为零，不允许删除。"_s}));
    EXPECT_EQ(count(u"SELECT count(*) FROM customer WHERE id = 21"_s), 0);
    EXPECT_EQ(count(u"SELECT count(*) FROM customerbl"_s), 0) << "the case record goes with its customer";
    EXPECT_EQ(count(u"SELECT count(*) FROM customer WHERE id IN (22, 23)"_s), 2);
}

TEST_P(ChooserManageTest, APickListEntryIsModifiedMovedDeletedAndAdded)
{
    auto main = loggedIn();
    const QString entry = u"INSERT INTO systemparam (id, mkey, pname, pvalue) VALUES (?, '数据字典', '民族', ?)"_s;
    // The rows go in as 103, 101, 102, so an order by insertion would show 满族 first and fail the
    // first check.
    for (const auto &[id, value] : QList<QPair<int, QString>>{{103, u"满族"_s}, {101, u"汉族"_s}, {102, u"回族"_s}})
        accountSet()->execute(entry, {id, value});
    fakeEditor([](const client::WindowCall &call) {
        if (call.field(u"EntryAction") == u"修改"_s)
            return FieldValueList{{u"pvalue"_s, u"回族改"_s}};
        return FieldValueList{{u"mkey"_s, u"数据字典"_s}, {u"pname"_s, u"民族"_s}, {u"pvalue"_s, u"壮族"_s}};
    });
    const QList<QPair<QString, QString>> fields{{u"ChooseMode"_s, u"民族选择"_s}, {u"Filter"_s, u"pname='民族'"_s}};
    choose(*main, fields, [&](client::TFchoose &chooser) {
        QTableWidget &grid = *chooser.grid();
        const auto names = [&] { return Column(grid, u"民族"_s); };
        // The column with the empty header holds the record ids.
        const auto ids = [&] { return Column(grid, QString()); };
        EXPECT_EQ(names(), (QStringList{u"汉族"_s, u"回族"_s, u"满族"_s})) << "in the order of the ids";
        // The buttons change their job with the mode: SpeedButton6 moves down here, but opens the
        // details in the partner chooser.
        for (const auto &[button, caption] : QList<QPair<QString, QString>>{{u"SpeedButton1"_s, u"修改(&E)"_s},
                                                                            {u"SpeedButton5"_s, u"删除(&D)"_s},
                                                                            {u"SpeedButton8"_s, u"上移(&U)"_s},
                                                                            {u"SpeedButton6"_s, u"下移(&N)"_s}}) {
            EXPECT_EQ(ManageButton(chooser, button).text(), caption);
            EXPECT_TRUE(ManageButton(chooser, button).isEnabled()) << caption.toStdString();
        }
        test::SaveScreenshot(chooser, u"chooser-民族选择.png"_s);

        GoToRow(grid, u"民族"_s, u"回族"_s);
        chooser.SpeedButton1Click();
        EXPECT_EQ(opened_.last().fields,
                  (QList<QPair<QString, QString>>{
                      {u"EntryName"_s, u"民族录入"_s}, {u"EntryAction"_s, u"修改"_s}, {u"RecordId"_s, u"102"_s}}));
        EXPECT_EQ(names(), (QStringList{u"汉族"_s, u"回族改"_s, u"满族"_s}));
        EXPECT_EQ(grid.currentRow(), 1);

        GoToRow(grid, u"民族"_s, u"汉族"_s);
        chooser.SpeedButton8Click();
        GoToRow(grid, u"民族"_s, u"满族"_s);
        chooser.SpeedButton6Click();
        EXPECT_EQ(names(), (QStringList{u"汉族"_s, u"回族改"_s, u"满族"_s})) << "first up, last down: nothing";

        GoToRow(grid, u"民族"_s, u"回族改"_s);
        // Moving swaps contents while the ids stay in place: afterwards 101 holds 回族改 and 102
        // holds 汉族, so an id is not a lasting key for its entry.
        chooser.SpeedButton8Click();
        EXPECT_EQ(names(), (QStringList{u"回族改"_s, u"汉族"_s, u"满族"_s}));
        EXPECT_EQ(ids(), (QStringList{u"101"_s, u"102"_s, u"103"_s}));
        EXPECT_EQ(grid.currentRow(), 0);
        // The selection follows the moved entry, so two calls carry it from row 0 over row 1 to
        // row 2.
        chooser.SpeedButton6Click();
        chooser.SpeedButton6Click();
        EXPECT_EQ(names(), (QStringList{u"汉族"_s, u"满族"_s, u"回族改"_s}));
        EXPECT_EQ(grid.currentRow(), 2);

        prompter_.queueAnswer(ui::Button::Yes);
        // The current row is row 2 with id 103; with two rows left the selection falls back to row
        // 1.
        chooser.SpeedButton5Click();
        EXPECT_EQ(names(), (QStringList{u"汉族"_s, u"满族"_s}));
        EXPECT_EQ(grid.currentRow(), 1) << "the last row when the list got shorter";

        chooser.SpeedButton2Click();
        EXPECT_EQ(opened_.last().field(u"EntryName"), u"民族录入"_s);
        EXPECT_EQ(names(), QStringList{u"壮族"_s});
        chooser.reject();
    });
    EXPECT_EQ(count(u"SELECT count(*) FROM systemparam WHERE pname = '民族'"_s), 3);
    // The value is part of the condition, so the check holds even if the new entry was given id
    // 103 again.
    EXPECT_EQ(count(u"SELECT count(*) FROM systemparam WHERE id = 103 AND pvalue = '回族改'"_s), 0);
    EXPECT_EQ(count(u"SELECT count(*) FROM systemparam WHERE id = 101 AND pvalue = '汉族' AND mkey = '数据字典'"_s), 1);

    // A negative id sorts before the others and puts 待删 in the first row. While it is there, a
    // move is refused.
    accountSet()->execute(entry, {-1, u"待删"_s});
    prompter_.clear();
    choose(*main, fields, [&](client::TFchoose &chooser) {
        const QStringList before = Column(*chooser.grid(), u"民族"_s);
        EXPECT_EQ(before.first(), u"待删"_s);
        // Row 1 has a row above it to swap with, so the refusal is not the silent stop at the
        // list's edge.
        chooser.grid()->setCurrentCell(1, 1);
        chooser.SpeedButton8Click();
        EXPECT_EQ(Column(*chooser.grid(), u"民族"_s), before);
        chooser.reject();
    });
    EXPECT_EQ(prompter_.texts(), QStringList{u"请先删除第一行后，再进行此项操作。"_s});
}

TEST_P(ChooserManageTest, TheStockPerStoreFillsReadtempForTheDetailWindow)
{
    auto main = loggedIn();
    auto db = accountSet();
    db->execute(u"INSERT INTO store (id, number, name) VALUES (1, '01', '总店'), (2, '02', '分店')"_s);
    db->execute(u"INSERT INTO goods (id, number, name, class) VALUES (1, 'G1', '镜片A', '/镜片')"_s);
    db->execute(u"INSERT INTO storegoods (id, storeid, goodsid, kcnumber, kcmoney) VALUES (1, 1, 1, 3, 10), "
                u"(2, 2, 1, 0, 0)"_s);
    // the test's own conditions in place of the shipped definition
    data_.Dbsetdata().execute(u"DELETE FROM readset WHERE rname = ?"_s, {client::dkind::kGoodsByStore});
    // Old contents that the button must replace: the price basis, the goods name and the store.
    // They are read back at the end.
    for (const auto &[caption, content] : QList<QPair<QString, QString>>{
             {u"价格方式"_s, u"零售价"_s}, {u"商品全名"_s, u"旧"_s}, {u"仓库名称"_s, u"总店"_s}})
        addReadsetRow(client::dkind::kGoodsByStore, u"查询条件"_s, {}, {}, caption, 1, 80, content);
    const QList<QPair<QString, QString>> fields{
        {u"ChooseMode"_s, u"商品选择"_s}, {u"Filter"_s, u"goods.id=1"_s}, {u"StoreId"_s, u"1"_s}};
    choose(*main, fields, [&](client::TFchoose &chooser) {
        // The button stays off while no window is registered under DetailList::kWindow; the second
        // choose, after addWindow, finds it on.
        EXPECT_FALSE(ManageButton(chooser, u"SpeedButton7"_s).isEnabled()) << "no detail window yet";
        chooser.reject();
    });

    QList<QStringList> shares;
    windows_.addWindow(client::DetailList::kWindow, [&](client::ClientContext &m, const client::WindowCall &call) {
        opened_.append(call);
        // The rows must be copied while the window is open, because the table is dropped when it
        // closes.
        for (const db::Row &row :
             m.scratchDatabase().query(u"SELECT storename, kcnumber, cbjj, kcmoney FROM readtemp"_s))
            shares << QStringList{row.text(0), row.text(1), row.text(2), row.text(3)};
        return client::WindowResult();
    });
    choose(*main, fields, [&](client::TFchoose &chooser) {
        ASSERT_TRUE(ManageButton(chooser, u"SpeedButton7"_s).isEnabled());
        chooser.SpeedButton7Click();
        chooser.reject();
    });
    ASSERT_EQ(opened_.size(), 1);
    EXPECT_EQ(client::DetailList::argsOf(opened_[0]),
              (client::DetailList::Args{.kind = u"商品分布查询"_s, .priceBasis = u"成本均价"_s}));
    // The query names no order, so the rows are sorted before they are compared.
    std::sort(shares.begin(), shares.end());
    // Amount over quantity gives the price: 10 / 3 is 3.33 at two decimals. 分店 has quantity 0 and
    // so an empty price, not 0, and the total row adds the stores: 3 + 0 pieces, 10 + 0 money.
    EXPECT_EQ(shares, (QList<QStringList>{{u"全部仓库合计："_s, u"3"_s, u"3.33"_s, u"10"_s},
                                          {u"分店"_s, u"0"_s, QString(), u"0"_s},
                                          {u"总店"_s, u"3"_s, u"3.33"_s, u"10"_s}}));
    EXPECT_FALSE(data_.Dbywdata().hasTable(client::kReadTemp)) << "dropped when the detail window closed";
    QStringList contents;
    for (const db::Row &row : data_.Dbsetdata().query(u"SELECT content FROM readset WHERE rname = '商品分布查询' "
                                                      u"ORDER BY id"_s))
        contents << row.text(0);
    // The contents come in the insertion order of the three conditions. The store ends up empty
    // although the call carries StoreId 1, while the listing covers both stores.
    EXPECT_EQ(contents, (QStringList{u"成本均价"_s, u"镜片A"_s, QString()}));
}

TEST_P(ChooserManageTest, ALensBrandIsListedOnceAndChosenWithItsRows)
{
    auto main = loggedIn();
    const QString goods = u"INSERT INTO goods (id, number, name, class, pm) VALUES (?, ?, ?, ?, ?)"_s;
    auto db = accountSet();
    // The quote in A'牌 would end an SQL string literal early, so the choice works only if the
    // brand is escaped or bound.
    db->execute(goods, {11, u"L1"_s, u"甲1"_s, u"/镜片/树脂"_s, u"A'牌"_s});
    db->execute(goods, {12, u"L2"_s, u"甲2"_s, u"/镜片"_s, u"A'牌"_s});
    db->execute(goods, {13, u"L3"_s, u"乙"_s, u"/镜片"_s, u"B牌"_s});
    db->execute(goods, {14, u"F1"_s, u"架"_s, u"/镜架"_s, u"C牌"_s});
    db->execute(goods, {15, u"L4"_s, u"无"_s, u"/镜片"_s, QString()});
    // With an editor registered, the disabled add and detail buttons are due to this mode and not
    // to a missing window.
    fakeEditor([](const client::WindowCall &) { return FieldValueList(); });
    const auto result = choose(*main, {{u"ChooseMode"_s, u"品名选择"_s}, {u"Filter"_s, u"class like '/镜片%'"_s}},
                               [&](client::TFchoose &chooser) {
                                   QStringList brands = Column(*chooser.grid(), u"品名"_s);
                                   brands.sort();
                                   // Goods 11 and 12 share a brand and give one line; 14 is
                                   // outside the filter and 15 has no brand, so neither appears.
                                   EXPECT_EQ(brands, (QStringList{u"A'牌"_s, u"B牌"_s}));
                                   EXPECT_FALSE(ManageButton(chooser, u"SpeedButton2"_s).isEnabled());
                                   EXPECT_FALSE(ManageButton(chooser, u"SpeedButton6"_s).isEnabled());
                                   GoToRow(*chooser.grid(), u"品名"_s, u"A'牌"_s);
                                   chooser.SpeedButton4Click();
                               });
    EXPECT_EQ(result.value(u"Selected"_s), u"true"_s);
    EXPECT_EQ(ChosenColumn(result, u"pm"_s), QStringList{u"A'牌"_s});
}

TEST_P(ChooserManageTest, ASubjectAddMakesNameAndCategoryTypable)
{
    auto main = loggedIn();
    // The same condition picks the rows for the UPDATE and for the final count, so the zero speaks
    // of exactly the fields made read-only here.
    const QString subjectFields = u"wname = '科目录入' AND setname = '主表字段' AND efname IN ('name', 'class')"_s;
    data_.Dbsetdata().execute(u"UPDATE writeset SET readonly = 'true' WHERE "_s + subjectFields);
    // The editor is cancelled, so the change to writeset must come about without a save.
    fakeEditor([](const client::WindowCall &) { return FieldValueList(); });
    choose(*main, {{u"ChooseMode"_s, u"科目选择"_s}}, [&](client::TFchoose &chooser) {
        chooser.SpeedButton2Click();
        chooser.reject();
    });
    ASSERT_EQ(opened_.size(), 1);
    EXPECT_EQ(opened_[0].field(u"EntryName"), u"科目录入"_s);
    EXPECT_EQ(data_.Dbsetdata()
                  .query(u"SELECT count(*) FROM writeset WHERE "_s + subjectFields + u" AND readonly = 'true'"_s)
                  .first()
                  .integer(0),
              0);
}

INSTANTIATE_TEST_SUITE_P(Engines, ChooserManageTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

} // namespace tfchoose_manage_test
