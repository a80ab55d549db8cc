#pragma once
// The books of the ledger drill-downs' tests, on a real server: goods X
// (/镜架/金属) with 10 worth 100 at 甲店 and none at 乙店, the supplier 华光,
// the wholesale customer C owing 100 at the start, and documents posted and
// audited by the server (`shcheck`); the client logged in on 2024-03-31.

#include "platform/db/counters.h"
#include "tests/support/inserted_row.h"
#include "tests/client/shell_fixture.h"
#include "tests/support/test_databases.h"

#include <QVariant>
#include <gtest/gtest.h>

namespace kalvo::test {

using namespace Qt::StringLiterals;

class LedgerBooks : public ShellFixture, public testing::WithParamInterface<db::Engine>
{
protected:
    LedgerBooks() : ShellFixture(UsableEngine(GetParam())) {}

    void SetUp() override
    {
        KALVO_REQUIRE_ENGINE(GetParam());
        auto set = accountSet();
        set->execute(u"DELETE FROM systemset WHERE mkey = '期初建帐' AND name = '是否为期初建帐阶段'"_s);
        test::InsertRow(*set, u"systemset"_s, {{u"mkey"_s, u"期初建帐"_s}, {u"name"_s, u"是否为期初建帐阶段"_s},
                                      {u"f_value"_s, u"false"_s}});
        test::InsertRow(*set, u"monthtable"_s, {{u"yf"_s, u"本月"_s}, {u"qsdate"_s, u"2024-01-01"_s}});
        shop_ = test::InsertRow(*set, u"store"_s, {{u"name"_s, u"甲店"_s}});
        other_ = test::InsertRow(*set, u"store"_s, {{u"name"_s, u"乙店"_s}});
        goods_ = test::InsertRow(*set, u"goods"_s, {{u"number"_s, u"X01"_s}, {u"name"_s, u"X"_s}, {u"unit"_s, u"副"_s},
                                           {u"class"_s, u"/镜架/金属"_s}, {u"lsprice"_s, 25.5}, {u"jhprice"_s, 10}});
        for (const qint64 store : {shop_, other_}) {
            const double opening = store == shop_ ? 10 : 0;
            test::InsertRow(*set, u"storegoods"_s, {{u"storeid"_s, store}, {u"goodsid"_s, goods_}, {u"kcnumber"_s, opening},
                                           {u"kcmoney"_s, opening * 10}, {u"qckcnumber"_s, opening},
                                           {u"qckcmoney"_s, opening * 10}});
        }
        supplier_ = partner(*set, u"华光"_s, u"/供货商"_s, 0);
        customer_ = partner(*set, u"C"_s, u"/批发客户"_s, 100);
        cash_ = set->query(u"SELECT id FROM subject WHERE name = '现金'"_s).first().integer(0);
        main_ = loggedIn(u"超级用户"_s, kTestPassword, u"2024-03-31"_s);
    }

    using Values = test::ColumnValues;

    static qint64 partner(db::Connection &set, const QString &name, const QString &partnerClass, double receivable)
    {
        return test::InsertRow(set, u"customer"_s,
                      {{u"name"_s, name}, {u"class"_s, partnerClass}, {u"yfmoney"_s, 0}, {u"qcyfmoney"_s, 0},
                       {u"ysmoney"_s, receivable}, {u"qcysmoney"_s, receivable}, {u"ysuplimit"_s, 0},
                       {u"xfmoney"_s, 0}, {u"jf"_s, 0}, {u"gmcs"_s, 0}});
    }

    // A line of X (quantity and price), or of an account (subject id and amount).
    struct Line {
        double number = 0;
        double price = 0;
        qint64 subject = 0;
    };

    // A document of `kind` with `lines`, audited by the server.
    void post(const QString &kind, const QString &date, const Values &header, const QList<Line> &lines)
    {
        auto set = accountSet();
        const qint64 id = test::InsertRow(*set, u"maincheck"_s,
                                 Values{{u"djtype"_s, kind}, {u"rq"_s, date}, {u"ifcheck"_s, u"false"_s},
                                        {u"ifrollback"_s, u"false"_s}} + header);
        for (const Line &line : lines) {
            if (line.subject != 0)
                test::InsertRow(*set, u"detailcheck"_s, {{u"checkid"_s, id}, {u"subjectid"_s, line.subject}, {u"je"_s, line.price}});
            else
                test::InsertRow(*set, u"detailcheck"_s, {{u"checkid"_s, id}, {u"goodsid"_s, goods_}, {u"number"_s, line.number},
                                                {u"price"_s, line.price}, {u"je"_s, line.number * line.price},
                                                {u"zk"_s, 1}});
        }
        ASSERT_EQ(main_->data().call(u"shcheck"_s, {kind, QString::number(id), u"审核"_s, u"yes"_s}), u"true"_s)
            << kind.toStdString();
    }

    // The books of the stock ledger: a purchase and a transfer in February, a sale and a gain in March.
    void postStockBooks()
    {
        post(u"进货单"_s, u"2024-02-10"_s,
             {{u"jhstoreid"_s, shop_}, {u"customerid"_s, supplier_}, {u"subjectid"_s, cash_}, {u"cjmoney"_s, 50},
              {u"sfmoney"_s, 0}},
             {{5, 10}});
        post(u"同价调拨单"_s, u"2024-02-20"_s, {{u"chstoreid"_s, shop_}, {u"jhstoreid"_s, other_}}, {{3, 0}});
        post(u"零售单"_s, u"2024-03-05"_s,
             {{u"chstoreid"_s, shop_}, {u"customerid"_s, 0}, {u"subjectid"_s, cash_}, {u"cjmoney"_s, 60},
              {u"sfmoney"_s, 60}},
             {{4, 15}});
        post(u"报溢单"_s, u"2024-03-10"_s, {{u"jhstoreid"_s, shop_}}, {{1, 0}});
    }

    // A sale of X from 甲店 to `customer`.
    Values sale(qint64 customer, double deal, double paid) const
    {
        return {{u"chstoreid"_s, shop_}, {u"customerid"_s, customer}, {u"subjectid"_s, cash_}, {u"cjmoney"_s, deal},
                {u"sfmoney"_s, paid}};
    }

    void setCondition(const QString &kind, const QString &caption, const QString &content)
    {
        data_.Dbsetdata().execute(u"UPDATE readset SET content = ? WHERE rname = ? AND setname = '查询条件' AND "
                                  u"cfname = ?"_s,
                                  {content, kind, caption});
    }

    // "caption=content" of the shown condition rows of `kind`, in order.
    QString conditions(const QString &kind)
    {
        QStringList items;
        for (const db::Row &row : data_.Dbsetdata().query(
                 u"SELECT cfname, content FROM readset WHERE rname = ? AND setname = '查询条件' AND ifr = 'true' "
                 u"ORDER BY ord, id"_s,
                 {kind}))
            items << row.text(0) + u'=' + row.text(1);
        return items.join(u' ');
    }

    std::unique_ptr<client::TFmain> main_;
    qint64 shop_ = 0;
    qint64 other_ = 0;
    qint64 goods_ = 0;
    qint64 supplier_ = 0;
    qint64 customer_ = 0;
    qint64 cash_ = 0;
};

} // namespace kalvo::test
