#pragma once
// The books of the ledger drill-downs' tests: the stock books with the
// wholesale customer C owing 100 at the start; the client logged in on
// 2024-03-31.

#include "tests/client/query/stock_books.h"

namespace kalvo::test {

using namespace Qt::StringLiterals;

class LedgerBooks : public StockBooks
{
protected:
    void SetUp() override
    {
        StockBooks::SetUp();
        if (IsSkipped())
            return;
        auto set = accountSet();
        customer_ = partner(*set, u"C"_s, u"/批发客户"_s, 100);
        main_ = loggedIn(u"超级用户"_s, kTestPassword, u"2024-03-31"_s);
    }

    // A sale of X from 甲店 to `customer`.
    Values sale(qint64 customer, double deal, double paid) const
    {
        return {{u"chstoreid"_s, shop_},
                {u"customerid"_s, customer},
                {u"subjectid"_s, cash_},
                {u"cjmoney"_s, deal},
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
    qint64 customer_ = 0;
};

} // namespace kalvo::test
