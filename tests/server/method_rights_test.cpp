// The rights of the write methods, one table for all of them: an operator
// without the method's right is refused and nothing in the account set
// changes; an operator who holds it (the super user, for the methods that
// are his alone) gets the work done.

#include "common/replies.h"
#include "tests/server/shop_fixture.h"

#include <functional>

namespace method_rights_test {

using namespace Qt::StringLiterals;

using namespace kalvo;
using test::Changes;
using test::ExpectDone;
using test::Fields;
using test::kAnId;

using kalvo::reply::kOnlySuperUser;

// Runs write methods first as an operator without rights and then as one who holds exactly the
// rights of the case, or as the super user when `rights` is empty. Five builders supply the cases
// and one test loops over them: it makes the arguments, compares the books around the refused
// call, grants the rights, repeats the call and takes the rights back. All cases share one account
// set, so `args` is a function that creates its rows only when its case is reached, and the order
// of the cases matters.
struct RightCase {
    QString method;
    QString rights; // the holder's rights as the rights window sends them; empty: the super user's alone
    std::function<QStringList()> args; // makes the rows the call needs, answers its arguments
    QString refusal;
    QString done; // the holder's reply
};

class MethodRightsTest : public test::ShopMethodTest
{
protected:
    void SetUp() override
    {
        ShopMethodTest::SetUp();
        // A skip in the base SetUp only leaves that function, so this one has to stop by itself
        // before it adds a row.
        if (IsSkipped())
            return;
        // The opening case for 固定资产期初录入 finds this row by its name.
        AddRow("subject", {{"name", "收银机"}, {"class", "/资产类/固定资产合计"}, {"qcmoney", 0}, {"ljmoney", 0}});
    }

    // The builders are members because their closures use the fixture's helpers and ids through
    // `this`; the closures must not outlive the fixture.
    QList<RightCase> MasterDataCases();
    QList<RightCase> OpeningCases();
    QList<RightCase> DocumentCases();
    QList<RightCase> GeneratorCases();
    QList<RightCase> OtherCases();
};

// Puts the arguments of writeBaseinfo in the order it takes them: entry, operation, key of the
// row, field values and a final "false".
QStringList Base(const QString &entry, const QString &dotype, const QString &key, const QString &data1)
{
    return {entry, dotype, key, data1, "false"};
}

QList<RightCase> MethodRightsTest::MasterDataCases()
{
    const auto add = [](const QString &entry, const QString &right, const QString &data1) {
        // Captured by value because the closure runs long after this lambda's parameters are gone.
        // Key "0" goes with adding, where no row exists yet.
        return RightCase{"writeBaseinfo", right + "=true", [=] { return Base(entry, "添加", "0", data1); },
                         reply::kNoRight, kAnId};
    };
    const QString named = Fields({{"name", "新的"}});
    const auto inClass = [](const QString &category) { return Fields({{"name", "新的"}, {"class", category}}); };
    // Adds a new customer row when it is called, so the change and the deletion below work on
    // separate rows.
    const auto partner = [this](const QString &name) {
        return Id(AddRow("customer", {{"name", name}, {"class", "/供货商"}, {"ysmoney", 0}, {"yfmoney", 0}}));
    };
    // 员工录入 and 科目录入 appear twice with different rights because either one alone is enough. Other
    // entries borrow a right: 镜片录入 and 服务项目录入 go by 商品录入权限, and 客户病历录入 goes by 零售客户录入权限.
    return {
        add("供货商录入", "供货商录入权限", Fields({{"name", "新厂家"}, {"class", "/供货商"}})),
        add("零售客户录入", "零售客户录入权限", Fields({{"name", "新顾客"}, {"class", "/零售客户"}})),
        add("批发客户录入", "批发客户录入权限", Fields({{"name", "新批发商"}, {"class", "/批发客户"}})),
        add("商品录入", "商品录入权限", named),
        add("镜片录入", "商品录入权限", named),
        add("服务项目录入", "商品录入权限", Fields({{"name", "验光"}, {"class", "/服务项目"}})),
        add("分店仓库录入", "分店仓库录入权限", named),
        add("员工录入", "职员录入权限", named),
        add("员工录入", "员工录入权限", named),
        add("科目录入", "会计科目录入权限", inClass("/负债类")),
        add("科目录入", "科目录入权限", inClass("/负债类")),
        add("银行帐户录入", "银行帐户录入权限", inClass("/资产类/银行存款合计")),
        add("费用类型录入", "费用类型录入权限", inClass("/费用成本类/费用合计")),
        add("其它收入录入", "其它收入录入权限", inClass("/收入成果类/其它收入合计")),
        add("固定资产录入", "固定资产录入权限", inClass("/资产类/固定资产合计")),
        add("客户病历录入", "零售客户录入权限", Fields({{"customerid", Id(customer_)}})),
        add("工资录入", "工资管理权限", Fields({{"nf", "2026"}, {"yf", "12"}})),
        {"writeBaseinfo", "供货商录入权限=true", [=] { return Base("供货商录入", "修改", partner("改名厂家"), named); },
         reply::kNoRight, kAnId},
        {"writeBaseinfo", "供货商录入权限=true", [=] { return Base("供货商录入", "删除", partner("旧厂家"), ""); },
         reply::kNoRight, reply::kTrue},
    };
}

// Two shapes of writebegininfo: changing amounts on a row that exists, and adding a row for
// borrowed or lent goods.
QList<RightCase> MethodRightsTest::OpeningCases()
{
    const auto amount = [](const QString &entry, const QString &right, std::function<qint64()> key,
                           const QString &amounts) {
        return RightCase{"writebegininfo", right + "=true",
                         [=] {
                             // The row is looked up here, when the case runs. Amounts travel in
                             // the fifth argument and the fourth stays empty; adding below does
                             // the reverse.
                             return QStringList{entry, "修改", Id(key()), "", amounts};
                         },
                         reply::kNoRight, reply::kTrue};
    };
    const auto lending = [this](const QString &entry, const QString &right, const QString &side) {
        return RightCase{"writebegininfo", right + "=true",
                         [=, this] {
                             // Each case makes its own goods, named after the entry, so the
                             // borrowed and the lent row do not concern the same goods.
                             const qint64 goods = AddRow("goods", {{"name", entry}, {"class", "/镜片"}});
                             return QStringList{
                                 entry, "添加", "0",
                                 Fields({{"customerid", Id(supplier_)}, {"goodsid", Id(goods)}, {side, "1"}}), ""};
                         },
                         reply::kNoRight, kAnId};
    };
    const auto stockRow = [this] { return qint64(Number("SELECT id FROM storegoods WHERE goodsid = ?", {goods_})); };
    // A function that returns a function: the name is fixed while the list is built, and the query
    // waits until the case runs.
    const auto subject = [this](const QString &name) {
        return [this, name] { return qint64(Number("SELECT id FROM subject WHERE name = ?", {name})); };
    };
    return {
        amount("期初库存商品录入", "期初库存商品录入权限", stockRow, "10|4"),
        amount(
            "期初应收应付款录入", "期初应收应付录入权限", [this] { return supplier_; }, "0|30"),
        amount(
            "期初客户消费金额录入", "期初客户消费金额消费积分录入权限", [this] { return customer_; }, "100|10"),
        amount("现金银行期初录入", "期初现金银行录入权限", subject("现金"), "500"),
        amount("固定资产期初录入", "期初固定资产录入权限", subject("收银机"), "800"),
        amount("待摊费用期初录入", "期初待摊费用录入权限", subject("待摊费用"), "60"),
        lending("期初借进商品录入", "期初借进商品录入权限", "qcjjnumber"),
        lending("期初借出商品录入", "期初借出商品录入权限", "qcjcnumber"),
    };
}

QList<RightCase> MethodRightsTest::DocumentCases()
{
    const auto store = [](const QString &kind, const QString &right) {
        return RightCase{
            "writecheckinfo", right + "=true",
            [=] {
                // The entry is the kind plus 录入, so 进货单 gives 进货单录入, while `djtype` carries the
                // bare kind. A refusal here is kFalse, not kNoRight.
                return QStringList{kind + "录入", "添加", "0", Fields({{"djtype", kind}}), "", "false", "false"};
            },
            reply::kFalse, kAnId};
    };
    const auto post = [this](const QString &right, const QString &operation, std::function<qint64()> document) {
        return RightCase{"shcheck", right + "=true",
                         [=] {
                             return QStringList{"进货单", Id(document()), operation, "yes"};
                         },
                         reply::kNoRight, reply::kTrue};
    };
    // Makes a new document on each call, so posting or deleting one leaves nothing behind that the
    // next case relies on.
    const auto draft = [this] { return Document("进货单"); };
    // Posts through the fixture's Call, so the holder's own rights play no part in the
    // preparation. A failure is reported with EXPECT because ASSERT cannot be used in a lambda
    // that returns a value.
    const auto posted = [this] {
        const qint64 id = Document("进货单");
        EXPECT_EQ(Call("shcheck", {"进货单", Id(id), "审核", "yes"}), reply::kTrue);
        return id;
    };
    // Posting is accepted with either 进货单审核权限 or 批量审核权限. Reversing is tried with the first of
    // them, on a document that is already posted.
    return {
        store("进货单", "进货单录入权限"),
        store("零售单", "销售单录入权限"),
        store("进货订单", "进货订货权限"),
        {"writecheckinfo", "进货单录入权限=true", [=] { return QStringList{"", "删除", Id(draft()), "", "", "", ""}; },
         reply::kFalse, reply::kTrue},
        post("进货单审核权限", "审核", draft),
        post("批量审核权限", "审核", draft),
        post("进货单审核权限", "反冲", posted),
    };
}

QList<RightCase> MethodRightsTest::GeneratorCases()
{
    // Delays making the document until the arguments are asked for, then passes its id as the sole
    // argument.
    const auto id = [](std::function<qint64()> make) { return [=] { return QStringList{Id(make())}; }; };
    const auto fixed = [](const QString &arg) { return [=] { return QStringList{arg}; }; };
    // Rights joined by '|' are granted together. The refused operator holds none of them, so these
    // cases say nothing about holding just one.
    return {
        {"makejhd_query", "库存下限报警权限=true|进货单录入权限=true", fixed("SELECT id, 5 AS tznumber FROM goods"),
         reply::kNoRight, "系统自动生成的进货单已放入业务草稿中。"},
        {"makedbd_query", "库存下限报警权限=true|同价调拨单录入权限=true", fixed("SELECT id, 5 AS tznumber FROM goods"),
         reply::kNoRight, "系统自动生成的同价调拨单已放入业务草稿中。"},
        {"pypk_qdetail", "库存盘点权限=true|报溢单录入权限=true|报损单录入权限=true",
         fixed("SELECT goodsid, storeid, kcnumber, kcmoney, reallynumber FROM storegoods"), reply::kNoRight,
         "自动盘盈盘亏已完成，所生成的盘盈，盘亏单已放入业务草稿。"},
        {"makeskd_query", "应收应付查询权限=true|收款单录入权限=true", id([this] { return Audited("批发单"); }),
         reply::kNoRight, kAnId},
        {"makemb_query", "业务模板管理权限=true", id([this] { return Document("进货单"); }), reply::kNoRight,
         "当前单据的业务模板已经生成，您可以到业务模板里查看。"},
        {"makeywdj_checkinfo", "进货单录入权限=true", id([this] { return Document("进货单模板"); }), reply::kNoRight,
         kAnId},
        {"makejhd_checkinfo", "进货订货收货权限=true", id([this] { return Document("进货订单"); }), reply::kNoRight,
         kAnId},
        {"makexsd_checkinfo", "销售订货发货权限=true", id([this] { return Document("销售订单"); }), reply::kNoRight,
         kAnId},
        {"makejhdd_main", "进货订货权限=true",
         [this] {
             // The method takes no arguments, so its work has to be in the books: a goods row
             // whose stock stands at -3.
             const qint64 missing = AddRow("goods", {{"name", "缺货"}, {"class", "/镜片"}});
             AddRow("storegoods", {{"storeid", store_}, {"goodsid", missing}, {"kcnumber", -3}, {"kcmoney", 0}});
             return QStringList{};
         },
         reply::kNoRight, kAnId},
    };
}

QList<RightCase> MethodRightsTest::OtherCases()
{
    // The row count goes into the name, so with 5 operators the next one is 职员5, and further calls
    // get other names as long as the rows stay.
    const auto newOperator = [this] {
        return Id(AddRow("userinfo", {{"number", "0200"}, {"name", u"职员%1"_s.arg(Count("userinfo"))}}));
    };
    return {
        {"xtpz", "系统配置权限=true", [] { return QStringList{"edit1=明远眼镜"}; }, reply::kFalse, reply::kTrue},
        {"khclear", "客户清理权限=true",
         [this] {
             // Gives the clearing a customer without any documents to work on.
             AddRow("customer", {{"name", "过客"}, {"class", "/零售客户"}, {"ysmoney", 0}, {"yfmoney", 0}});
             return QStringList{};
         },
         reply::kNoRight, reply::kTrue},
        {"copygz", "工资管理权限=true",
         [this] {
             // A pay row in the source month, 2026|11, gives the copy to 2026|12 something to
             // carry over.
             AddRow("pay", {{"nf", "2026"}, {"yf", "11"}, {"employeeid", 1}, {"ABCYF1", 3000}});
             return QStringList{"2026|11|2026|12"};
         },
         reply::kNoRight, reply::kTrue},
        {"ysqx", "应收应付查询权限=true",
         [this] {
             return QStringList{WritePipeList({"2027-01-31", Id(Audited("批发单"))})};
         },
         reply::kNoRight, reply::kTrue},
        {"bjsk", "应收应付查询权限=true", [this] { return QStringList{Id(Audited("批发单"))}; }, reply::kNoRight,
         reply::kTrue},
        {"writeuserinfo", "",
         [] {
             return QStringList{"添加", "0300|新人"};
         },
         kOnlySuperUser, reply::kTrue},
        {"writeuserinfo", "",
         [=] {
             return QStringList{"删除", newOperator()};
         },
         kOnlySuperUser, reply::kTrue},
        {"writeuserinfo", "",
         [=] {
             return QStringList{"权限范围", newOperator() + "|总店|零售"};
         },
         kOnlySuperUser, reply::kTrue},
        {"userright", "",
         [=] {
             return QStringList{newOperator(), "系统配置权限=true", ""};
         },
         kOnlySuperUser, reply::kTrue},
        {"sendsms", "短信管理权限=true",
         [] {
             // The account set has no SMS account, so the holder gets that reply instead of
             // success. It still shows that he passed the check of the right, which answers
             // differently.
             return QStringList{"13800000001", "hi"};
         },
         reply::kNoRight, reply::kNoSmsAccount},
        {"smspassword", "短信管理权限=true",
         [] {
             return QStringList{"shop", "old", "new"};
         },
         reply::kNoRight, reply::kNoSmsAccount},
        // Last: the month-end close moves the month past the business date of the documents above.
        {"yjc", "月结存权限=true", [] { return QStringList{"十二月"}; }, reply::kNoRight,
         "月结存已完成,从现在开始进入下一个月。"},
    };
}

TEST_P(MethodRightsTest, EachWriteMethodNeedsItsRight)
{
    // Both start without rights and stay logged in for the whole loop, so a grant has to take
    // effect in a running session.
    auto nobody = Operator("无权者", "");
    auto holder = Operator("持权者", "");
    const QString holderId = Id(OperatorId("持权者"));
    // OtherCases has to stay at the end, since its own last case closes the month.
    const QList<RightCase> cases =
        MasterDataCases() + OpeningCases() + DocumentCases() + GeneratorCases() + OtherCases();
    for (const RightCase &c : cases) {
        SCOPED_TRACE((c.method + " " + c.rights).toStdString());
        // Called once and before the snapshot: both calls then use the same rows, and the rows
        // made here do not count as changes. Taken after the snapshot, they would be blamed on the
        // refused call.
        const QStringList args = c.args();
        const QStringList before = Books();
        EXPECT_EQ(nobody->call(c.method, args), c.refusal) << args.join(u' ').toStdString();
        EXPECT_EQ(Changes(before, Books()), QStringList());

        if (!c.rights.isEmpty()) {
            // Stops the test on failure, because the holder's call would otherwise fail for a
            // misleading reason.
            ASSERT_EQ(Call("userright", {holderId, c.rights, ""}), reply::kTrue);
        }
        remote::Client &client = c.rights.isEmpty() ? *admin_ : *holder;
        ExpectDone(client.call(c.method, args), c.done);
        if (!c.rights.isEmpty()) {
            // "a=true|b=true" becomes "a=false|b=false", so no right is carried into the next
            // case. The copy is needed because replace() changes the string in place and the case
            // is const.
            ASSERT_EQ(Call("userright", {holderId, QString(c.rights).replace("=true", "=false"), ""}), reply::kTrue);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, MethodRightsTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

} // namespace method_rights_test
