// The operator's scope in the writing methods, one table for every method that
// takes a document or a store: an operator limited to a store and to one kind
// of sale is refused a document or stock row of another store and a bill or
// order of the other kind, and nothing in the account set changes; within his
// scope the work is done. The super user and an operator without a scope are
// never refused.

#include "common/replies.h"
#include "tests/server/shop_fixture.h"

#include <functional>

namespace operator_scope_test {

using namespace Qt::StringLiterals;

using namespace kalvo;
using test::Changes;
using test::ExpectDone;
using test::Fields;
using test::kAnId;

const QString kRetail = u"零售"_s;
const QString kWholesale = u"批发"_s;
const QString kRights =
    u"销售单录入权限=true|销售单审核权限=true|同价调拨单录入权限=true|收款单录入权限=true|销售订货权限=true|"
    "销售订货发货权限=true|进货订货收货权限=true|应收应付查询权限=true|业务模板管理权限=true|库存盘点权限=true|"
    "报溢单录入权限=true|报损单录入权限=true|期初库存商品录入权限=true"_s;

// Where a call's documents and stock rows are: a store and a kind of sale; and
// the calling clerk's own store, where a transfer comes from.
struct Place {
    qint64 store = 0;
    QString sale;
    qint64 home = 0;

    QString bill() const { return sale + u"单"_s; }
    QString order() const { return sale == kRetail ? u"零售订单"_s : u"销售订单"_s; }
};

struct ScopeCase {
    QString what;
    bool bySale = false;                            // the kind of sale decides as well as the store
    std::function<QStringList(const Place &)> args; // makes the rows the call needs there, answers its arguments
    QString method;
    QString done; // the reply of a call within the scope
};

class OperatorScopeTest : public test::ShopMethodTest
{
protected:
    void SetUp() override
    {
        ShopMethodTest::SetUp();
        if (IsSkipped())
            return;
        storeA_ = AddStore("一号店");
        storeB_ = AddStore("二号店");
        // A refused call takes no document number.
        AddRow("systemset", {{"mkey", "自动编号配置"}, {"name", "单据自动编号当前号码"}, {"f_value", "1"}});
    }

    // An operator with every right the cases need and the scope "store|sale", logged in.
    std::unique_ptr<remote::Client> Clerk(const QString &name, const QString &store, const QString &sale)
    {
        auto clerk = Operator(name, kRights);
        EXPECT_EQ(Call("writeuserinfo", {"权限范围", WritePipeList({Id(OperatorId(name)), store, sale})}),
                  reply::kTrue);
        return clerk;
    }

    // The header columns of a document in `store`.
    static QVariantMap In(qint64 store) { return {{"jhstoreid", store}, {"chstoreid", store}}; }

    QList<ScopeCase> Cases();

    qint64 storeA_ = 0, storeB_ = 0;
};

QStringList Check(const QString &entry, const QString &dotype, const QString &key, const QString &data1)
{
    return {entry, dotype, key, data1, "", "false", "false"};
}

QList<ScopeCase> OperatorScopeTest::Cases()
{
    const auto id = [](std::function<qint64(const Place &)> make) {
        return [=](const Place &p) { return QStringList{Id(make(p))}; };
    };
    return {
        {"a new bill", true,
         [](const Place &p) {
             return Check(p.bill() + "录入", "添加", "0", Fields({{"djtype", p.bill()}, {"chstoreid", Id(p.store)}}));
         },
         "writecheckinfo", kAnId},
        {"a change of a stored bill", true,
         [this](const Place &p) {
             return Check(p.bill() + "录入", "修改", Id(Document(p.bill(), In(p.store))), Fields({{"zy", "改过"}}));
         },
         "writecheckinfo", kAnId},
        {"the delete of an order", true,
         [this](const Place &p) { return Check("", "删除", Id(Document(p.order(), In(p.store))), ""); },
         "writecheckinfo", reply::kTrue},
        {"a transfer from the clerk's store", false,
         [](const Place &p) {
             return Check("同价调拨单录入", "添加", "0",
                          Fields({{"djtype", "同价调拨单"}, {"chstoreid", Id(p.home)}, {"jhstoreid", Id(p.store)}}));
         },
         "writecheckinfo", kAnId},
        {"a receipt settling a bill", true,
         [this](const Place &p) {
             return Check("收款单录入", "添加", "0",
                          Fields({{"djtype", "收款单"}, {"ysdjid", Id(Audited(p.bill(), In(p.store)))}}));
         },
         "writecheckinfo", kAnId},
        {"the opening stock of a store", false,
         [this](const Place &p) {
             const qint64 row = qint64(Number("SELECT id FROM storegoods WHERE storeid = ?", {p.store}));
             return QStringList{"期初库存商品录入", "修改", Id(row), "", "100|4"};
         },
         "writebegininfo", reply::kTrue},
        {"an audit", true,
         [this](const Place &p) {
             return QStringList{p.bill(), Id(Document(p.bill(), In(p.store))), "审核", "yes"};
         },
         "shcheck", reply::kTrue},
        {"a reversal", true,
         [this](const Place &p) {
             const qint64 bill = Document(p.bill(), In(p.store));
             EXPECT_EQ(Call("shcheck", {p.bill(), Id(bill), "审核", "yes"}), reply::kTrue);
             return QStringList{p.bill(), Id(bill), "反冲", "yes"};
         },
         "shcheck", reply::kTrue},
        {"a due date", true,
         [this](const Place &p) {
             return QStringList{WritePipeList({"2027-01-31", Id(Audited(p.bill(), In(p.store)))})};
         },
         "ysqx", reply::kTrue},
        {"a bill received in full", true, id([this](const Place &p) { return Audited(p.bill(), In(p.store)); }), "bjsk",
         reply::kTrue},
        {"a template of a bill", true, id([this](const Place &p) { return Document(p.bill(), In(p.store)); }),
         "makemb_query", "当前单据的业务模板已经生成，您可以到业务模板里查看。"},
        {"a bill from a template", true,
         id([this](const Place &p) { return Document(p.bill() + "模板", In(p.store)); }), "makeywdj_checkinfo", kAnId},
        {"a purchase from an order", false, id([this](const Place &p) { return Document("进货订单", In(p.store)); }),
         "makejhd_checkinfo", kAnId},
        {"a bill from an order", true, id([this](const Place &p) { return Document(p.order(), In(p.store)); }),
         "makexsd_checkinfo", kAnId},
        {"a receipt draft for a bill", true, id([this](const Place &p) { return Audited(p.bill(), In(p.store)); }),
         "makeskd_query", kAnId},
        {"a stock count", false,
         [](const Place &p) {
             return QStringList{"SELECT goodsid, storeid, kcnumber, kcmoney, reallynumber FROM storegoods "
                                "WHERE storeid = " +
                                Id(p.store)};
         },
         "pypk_qdetail", "自动盘盈盘亏已完成，所生成的盘盈，盘亏单已放入业务草稿。"},
    };
}

TEST_P(OperatorScopeTest, WritesOutsideTheScopeAreRefused)
{
    // Each limited clerk, his own place, and the places outside his scope with their refusals.
    struct Limit {
        std::unique_ptr<remote::Client> client;
        Place own;
        Place otherStore;
        Place otherSale;
        QString storeRefusal;
        QString saleRefusal;
    };
    Limit limits[] = {
        {Clerk("一号店零售", "一号店", kRetail),
         {storeA_, kRetail, storeA_},
         {storeB_, kRetail, storeA_},
         {storeA_, kWholesale, storeA_},
         reply::OutsideStore("一号店"),
         reply::kNoWholesaleRight},
        {Clerk("二号店批发", "二号店", kWholesale),
         {storeB_, kWholesale, storeB_},
         {storeA_, kWholesale, storeB_},
         {storeB_, kRetail, storeB_},
         reply::OutsideStore("二号店"),
         reply::kNoRetailRight},
    };
    auto unlimited = Clerk("不限者", "", "");

    for (const ScopeCase &c : Cases()) {
        SCOPED_TRACE((c.method + " " + c.what).toStdString());
        for (Limit &limit : limits) {
            QList<std::pair<Place, QString>> outside{{limit.otherStore, limit.storeRefusal}};
            if (c.bySale)
                outside.append({limit.otherSale, limit.saleRefusal});
            for (const auto &[place, refusal] : outside) {
                const QStringList args = c.args(place);
                const QStringList before = Books();
                EXPECT_EQ(limit.client->call(c.method, args), refusal) << args.join(u' ').toStdString();
                EXPECT_EQ(Changes(before, Books()), QStringList());
                ExpectDone(unlimited->call(c.method, c.args(place)), c.done);
                ExpectDone(admin_->call(c.method, c.args(place)), c.done);
            }
            ExpectDone(limit.client->call(c.method, c.args(limit.own)), c.done);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, OperatorScopeTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

} // namespace operator_scope_test
