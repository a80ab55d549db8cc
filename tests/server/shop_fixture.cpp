/*
 * Fills a set with one small shop and reads the whole set back as lines of text. SetUp keeps the
 * ids of its rows in fields that the other helpers write into store, stock and document rows, so
 * it must run first, and the goods before the first store. Two readings, one on each side of a
 * call, then show what the call changed.
 */
#include "tests/server/shop_fixture.h"

#include "common/document_kinds.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace kalvo::test {

void ShopMethodTest::SetUp()
{
    ServerMethodTest::SetUp();
    // A skip in the base SetUp returns only from that function, so without this check the rows
    // below would still be attempted.
    if (IsSkipped())
        return;
    goods_ = AddRow("goods", {{"name", "镜架"}, {"class", "/镜架"}, {"jhprice", 4}});
    store_ = AddStore("总店");
    supplier_ = AddRow("customer", {{"name", "厂家"}, {"class", "/供货商"}, {"ysmoney", 0}, {"yfmoney", 0}});
    customer_ = AddRow("customer", {{"name", "老顾客"}, {"class", "/零售客户"}, {"ysmoney", 5}, {"yfmoney", 0}});
    cash_ = qint64(Number("SELECT id FROM subject WHERE name = '现金'"));
    AddRow("systemset", {{"mkey", "期初建帐"}, {"name", "是否为期初建帐阶段"}, {"f_value", "false"}});
    AddRow("monthtable", {{"yf", "本月"}, {"qsdate", "2026-12-01"}});
}

qint64 ShopMethodTest::AddStore(const QString &name)
{
    const qint64 store = AddRow("store", {{"name", name}});
    // 100 pieces at the purchase price of 4 make 400; reallynumber differs from kcnumber by 2, so
    // a mix-up shows.
    AddRow("storegoods", {{"storeid", store},
                          {"goodsid", goods_},
                          {"kcnumber", 100},
                          {"kcmoney", 400},
                          {"qckcnumber", 100},
                          {"qckcmoney", 400},
                          {"reallynumber", 102}});
    return store;
}

qint64 ShopMethodTest::Document(const QString &kind, const QVariantMap &header)
{
    const bool customers = KindNamed(KindOfTemplate(kind)).partner == PartnerSide::Customer;
    QVariantMap columns{{"djtype", kind},
                        {"rq", kBusinessDate},
                        {"jhstoreid", store_},
                        {"chstoreid", store_},
                        {"customerid", customers ? customer_ : supplier_},
                        {"subjectid", cash_},
                        {"cjmoney", 10},
                        {"sfmoney", 10},
                        {"ifcheck", "false"},
                        {"ifrollback", "false"}};
    // Values in `header` win over the defaults; a cjmoney of 20 still leaves the line below at 2 ×
    // 5 = 10.
    columns.insert(header);
    const qint64 id = AddRow("maincheck", columns);
    AddRow("detailcheck",
           {{"checkid", id}, {"goodsid", goods_}, {"number", 2}, {"sfnumber", 2}, {"price", 5}, {"je", 10}});
    return id;
}

qint64 ShopMethodTest::Audited(const QString &kind, const QVariantMap &header)
{
    QVariantMap columns = header;
    // Inserted after the caller's columns, so it overrides an ifcheck given there.
    columns.insert("ifcheck", "true");
    return Document(kind, columns);
}

QStringList ShopMethodTest::Books()
{
    QStringList rows;
    for (const QString &table : db_->tables()) {
        const db::RowSet set = Rows(u"SELECT * FROM %1 ORDER BY 1"_s.arg(table));
        for (const db::Row &row : set) {
            QStringList values{table};
            for (qsizetype column = 0; column < set.columnCount(); ++column)
                values << row.text(column);
            rows << values.join(u'|');
        }
    }
    return rows;
}

QStringList Changes(const QStringList &before, const QStringList &after)
{
    // As sets, the order of rows does not count and equal rows count once; one changed row gives a
    // "-" and a "+" line.
    const QSet<QString> was(before.begin(), before.end()), is(after.begin(), after.end());
    QStringList changes;
    for (const QString &row : was - is)
        changes << u'-' + row;
    for (const QString &row : is - was)
        changes << u'+' + row;
    return changes;
}

void ExpectDone(const QString &reply, const QString &done)
{
    // toLongLong gives 0 for text that is not a number, so an error reply fails here too.
    if (done == kAnId)
        EXPECT_GT(reply.toLongLong(), 0) << reply.toStdString();
    else
        EXPECT_EQ(reply, done);
}

} // namespace kalvo::test
