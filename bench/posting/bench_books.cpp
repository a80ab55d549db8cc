/*
 * Fills account sets for the posting benchmarks with a shop, unaudited drafts and already audited
 * documents. MakeBooks writes the shop first, because both runs of drafts need its store, partner
 * and goods ids, and returns each draft's kind and id for the caller to audit. Drafts take their
 * ids from the table counters one at a time, while the two history functions compute theirs in
 * blocks and move the counters afterwards. MakeBooks and each history function commit their
 * inserts as one transaction.
 */
#include "bench/posting/bench_books.h"

#include "bench/posting/bench_shop.h"
#include "bench/posting/mix_drafts.h"
#include "platform/db/connection.h"
#include "platform/db/counters.h"
#include "server/accountset/account_set_guard.h"
#include "server/accountset/account_set_template.h"

#include <QDate>
#include <QRandomGenerator>
#include <cmath>

using namespace Qt::StringLiterals;

namespace kalvo::bench {
namespace {

// Sets a "标识" counter to `last`, the last id a table has handed out.
void SetCounter(db::Connection &db, const QString &table, qint64 last)
{
    db::NextTableId(db, table); // makes the row when missing
    db.execute(u"UPDATE systemset SET f_value = ? WHERE mkey = '标识' AND name = ?"_s, {QString::number(last), table});
}

// A purchase with a discount, half paid; a retail sale, paid but for 10.
Draft AddDraft(db::Connection &db, QRandomGenerator &random, const Shop &shop, int number, int goodsPerStore)
{
    // Even numbers are purchases and odd ones sales. The store changes after every second
    // document: 0 and 1 use the first store, 2 and 3 the second, so each store gets both kinds.
    const bool purchase = number % 2 == 0;
    const qint64 store = shop.stores[(number / 2) % 2];
    QList<Values> lines;
    double total = 0;
    for (const qint64 goods : PickGoods(random, shop.firstGoods, goodsPerStore)) {
        const double quantity = 1 + random.bounded(purchase ? 10 : 3);
        const double price = Cents(random, 5, 50);
        lines.append({{u"goodsid"_s, goods},
                      {u"number"_s, quantity},
                      {u"price"_s, price},
                      {u"je"_s, quantity * price},
                      {u"jf"_s, 0},
                      {u"zk"_s, 1}});
        total += quantity * price;
    }
    // The discount is 2 percent rounded to cents: a total of 100.50 gives round(201) / 100 = 2.01
    // off, so 98.49 is agreed and floor(49.245) = 49 paid. A sale has five lines of at least 5.00,
    // so paying 10 less than its total stays positive.
    const double agreed = purchase ? total - std::round(total * 2) / 100 : total;
    const double paid = purchase ? std::floor(agreed / 2) : agreed - 10;
    const QString kind = purchase ? u"进货单"_s : u"零售单"_s;
    const Values header = {{purchase ? u"jhstoreid"_s : u"chstoreid"_s, store},
                           {u"customerid"_s, purchase ? shop.supplier : shop.customer},
                           {u"subjectid"_s, shop.cash},
                           {u"cjmoney"_s, agreed},
                           {u"sfmoney"_s, paid}};
    return {kind, InsertDraft(db, kind, header, lines)};
}

} // namespace

Drafts MakeBooks(const QString &path, const BookSize &size)
{
    db::Connection db({db::Engine::SQLite, path, {}, 0, {}, {}, true});
    server::FillNewAccountSet(db);
    server::EnsureAccountSetGuard(db); // the audits meet the guard triggers, as on a real set
    db::Transaction transaction(db);
    const Shop shop = MakeShop(db, size.goodsPerStore);
    // The fixed seed gives the same drafts for the same sizes. Both loops draw from this
    // generator, so a change to the first also changes the documents of the second.
    QRandomGenerator random(20261214);
    Drafts drafts;
    for (int i = 0; i < size.documents; ++i)
        drafts.purchasesAndSales.append(AddDraft(db, random, shop, i, size.goodsPerStore));
    for (int i = 0; i < size.documents; ++i)
        drafts.allKinds.append(AddMixDraft(db, random, shop, i, size.goodsPerStore));
    SetCounter(db, u"subchange"_s, 0); // the journal's counter, which every run steps
    transaction.commit();
    return drafts;
}

// Needs a shop in the set, with goods ids that run without gaps from the smallest. Row ids are
// worked out from the loop index, which saves a counter step per row, and the amounts are zero or
// NULL, so the history adds bulk but no money.
void AddHistory(db::Connection &db, int documents, int goodsPerStore)
{
    db::Transaction transaction(db);
    const qint64 firstHeader = db::NextTableId(db, u"maincheck"_s) + 1;
    const qint64 firstLine = db::NextTableId(db, u"detailcheck"_s) + 1;
    const qint64 firstJournal = db::NextTableId(db, u"subchange"_s) + 1;
    const qint64 store = db.query(u"SELECT MIN(id) FROM store"_s).first().integer(0);
    const qint64 goods = db.query(u"SELECT MIN(id) FROM goods"_s).first().integer(0);
    const qint64 subject = db.query(u"SELECT id FROM subject WHERE name = '库存商品'"_s).first().integer(0);
    for (int i = 0; i < documents; ++i) {
        const qint64 header = firstHeader + i;
        db.execute(u"INSERT INTO maincheck (id, djtype, rq, jhstoreid, cjmoney, sfmoney, runner, ifcheck, "
                   "ifrollback) VALUES (?, '进货单', '2025-06-30', ?, 0, 0, '超级用户', 'true', 'false')"_s,
                   {header, store});
        for (int line = 0; line < kLines; ++line)
            db.execute(u"INSERT INTO detailcheck (id, checkid, goodsid, number, price, je, rknumber, rkmoney) "
                       "VALUES (?, ?, ?, 0, 0, 0, 0, 0)"_s,
                       {firstLine + qint64(i) * kLines + line, header, goods + (i * kLines + line) % goodsPerStore});
        for (int row = 0; row < 4; ++row)
            db.execute(u"INSERT INTO subchange (id, subjectid, zjmoney, jsmoney, checkid) VALUES (?, ?, 0, NULL, ?)"_s,
                       {firstJournal + qint64(i) * 4 + row, subject, header});
    }
    // The counters must catch up with the ids computed above, or later inserts would be given ids
    // already in use. With no documents, each returns to the id NextTableId gave at the start.
    SetCounter(db, u"maincheck"_s, firstHeader + documents - 1);
    SetCounter(db, u"detailcheck"_s, firstLine + qint64(documents) * kLines - 1);
    SetCounter(db, u"subchange"_s, firstJournal + qint64(documents) * 4 - 1);
    transaction.commit();
}

void AddSalesHistory(db::Connection &db, const Shop &shop, int documents, int goodsPerStore)
{
    db::Transaction transaction(db);
    const qint64 employee = InsertRow(db, u"INSERT INTO employee (id, number, name, class) VALUES (?, ?, ?, ?)"_s,
                                      {u"Y001"_s, u"营业员"_s, u"/员工"_s}, u"employee"_s);
    const qint64 firstHeader = db::NextTableId(db, u"maincheck"_s) + 1;
    const qint64 firstLine = db::NextTableId(db, u"detailcheck"_s) + 1;
    const QDate last = QDate::fromString(kBenchDate, Qt::ISODate);
    for (int i = 0; i < documents; ++i) {
        const qint64 header = firstHeader + i;
        // Counts back from the benchmark's date: document 0 falls on 2026-12-14, document 364 on
        // 2025-12-15, and document 365 on 2026-12-14 again.
        const QString date = last.addDays(-(i % 365)).toString(Qt::ISODate);
        double total = 0;
        for (int line = 0; line < kLines; ++line) {
            const double quantity = 1 + (i + line) % 3;
            const double price = 12.5 + (i * kLines + line) % 40;
            const double amount = quantity * price;
            total += amount;
            db.execute(u"INSERT INTO detailcheck (id, checkid, goodsid, number, price, zk, je, untaxje, tax, "
                       "ml, cknumber, ckmoney, rknumber, rkmoney) VALUES (?, ?, ?, ?, ?, 1, ?, ?, ?, ?, ?, ?, 0, 0)"_s,
                       {firstLine + qint64(i) * kLines + line, header,
                        shop.firstGoods + (i * kLines + line) % goodsPerStore, quantity, price, amount, amount / 1.13,
                        amount - amount / 1.13, amount - quantity * 10, quantity, quantity * 10});
        }
        // The header follows its lines because the total is known only now; they could already
        // refer to it, as its id is computed beforehand.
        db.execute(u"INSERT INTO maincheck (id, number, djtype, rq, chstoreid, customerid, agentid, cjmoney, "
                   "sfmoney, runner, ifcheck, ifrollback) VALUES (?, ?, '零售单', ?, ?, ?, ?, ?, ?, '超级用户', "
                   "'true', 'false')"_s,
                   {header, u"LS%1"_s.arg(i, 6, 10, QLatin1Char('0')), date, shop.stores[0], shop.customer, employee,
                    total, total});
    }
    SetCounter(db, u"maincheck"_s, firstHeader + documents - 1);
    SetCounter(db, u"detailcheck"_s, firstLine + qint64(documents) * kLines - 1);
    transaction.commit();
}

void AddShopWithSales(const db::ConnectionSettings &set, int goodsPerStore, int documents)
{
    db::Connection db(set);
    // The lambda's scope ends the shop's transaction before AddSalesHistory opens its own on the
    // same connection.
    const Shop shop = [&] {
        db::Transaction transaction(db);
        Shop made = MakeShop(db, goodsPerStore);
        transaction.commit();
        return made;
    }();
    AddSalesHistory(db, shop, documents, goodsPerStore);
}

} // namespace kalvo::bench
