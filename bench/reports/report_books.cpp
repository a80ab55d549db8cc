/*
 * Fills an account set with a reproducible year of books: every value follows from a running
 * index, so two runs of the same size write the same rows. AddReportBooks works in one transaction
 * and in a fixed order, because documents need the ids of the stores, goods, staff, customer and
 * subjects. Those ids gather in Books, which DocumentWriter reads while it writes headers, lines
 * and journal rows. All inserts go through RowWriter, which hands out ids itself and raises the
 * table's counter when destroyed. The subjects' cumulative amounts come last, as they are summed
 * from the finished journal.
 */
#include "bench/reports/report_books.h"

#include "bench/posting/bench_shop.h"
#include "platform/db/connection.h"
#include "platform/db/counters.h"

#include <QDate>
#include <QStringList>

namespace kalvo::bench {
namespace {

using namespace Qt::StringLiterals;

// Used twice: for the employees that documents name as agents and for the operators that sign in.
constexpr int kStaff = 50;
constexpr double kUnitCost = 10;

// Four stores, and five top classes with four subclasses each, which makes 20 leaf classes. The
// class texts are joined into the goods' paths and into the class tree, so both stay in step.
const QStringList kStoreNames{u"总店"_s, u"东店"_s, u"西店"_s, u"南店"_s};
const QStringList kTopClasses{u"镜架"_s, u"镜片"_s, u"隐形眼镜"_s, u"服务项目"_s, u"设备"_s};
const QStringList kSubClasses{u"一类"_s, u"二类"_s, u"三类"_s, u"四类"_s};

// Writes rows of one table with ids of its own, from the table's next id on;
// the counter is raised to the last id written when the writer goes.
class RowWriter
{
public:
    // The next id is read once, here, so two writers of the same table must not be alive together:
    // they would hand out the same ids. For table store with the column name, the statement
    // becomes "INSERT INTO store (id,name) VALUES (?,?)".
    RowWriter(db::Connection &db, const QString &table, const QStringList &columns)
        : db_(db),
          table_(table),
          next_(db::NextTableId(db, table)),
          sql_(u"INSERT INTO %1 (id,%2) VALUES (?%3)"_s.arg(table, columns.join(u','),
                                                            QString(u",?"_s).repeated(columns.size())))
    {}
    ~RowWriter() { db::RaiseTableCounter(db_, table_); }
    RowWriter(const RowWriter &) = delete;
    RowWriter &operator=(const RowWriter &) = delete;

    // The values must come in the order of the constructor's columns, without the id, which is put
    // in front here. Returns that id for rows that refer to this one.
    qint64 add(QVariantList values)
    {
        const qint64 id = next_++;
        values.prepend(id);
        db_.execute(sql_, values);
        return id;
    }

private:
    db::Connection &db_;
    QString table_;
    qint64 next_;
    QString sql_;
};

// What a line's amount is counted in: its sale amount or its cost.
enum class Basis { Amount, Cost };

// One journal row per document: the basis picks which document total is booked, and the sign is
// multiplied into it.
struct JournalEntry {
    QString subject;
    Basis basis;
    int sign; // +1 an increase, -1 a decrease
};

// The flags decide which store and quantity fields a document fills. A kind with both sends and
// receives moves goods between two stores.
struct StockKind {
    QString kind;
    bool sends;    // out of a store: `chstoreid`, cknumber and ckmoney
    bool receives; // into a store: `jhstoreid`, rknumber and rkmoney
    bool sale;     // amounts and margins of a sale; a return's are negative
    QList<JournalEntry> journal;
};

// The position in this list is what a document number selects, so a new or moved kind changes
// which documents the books hold. A sales return keeps sign 1 for its Amount entries because its
// amount is already negative, but needs -1 for its cost, which stays positive.
const QList<StockKind> &StockKinds()
{
    using enum Basis;
    const JournalEntry stockIn{u"库存商品"_s, Cost, 1}, stockOut{u"库存商品"_s, Cost, -1};
    static const QList<StockKind> kinds = {
        {u"进货单"_s, false, true, false, {stockIn, {u"应付款"_s, Cost, 1}}},
        {u"进货退货单"_s, true, false, false, {stockOut, {u"应付款"_s, Cost, -1}}},
        {u"零售单"_s,
         true,
         false,
         true,
         {{u"现金"_s, Amount, 1}, {u"销售收入"_s, Amount, 1}, {u"销售成本"_s, Cost, 1}, stockOut}},
        {u"批发单"_s,
         true,
         false,
         true,
         {{u"应收款"_s, Amount, 1}, {u"销售收入"_s, Amount, 1}, {u"销售成本"_s, Cost, 1}, stockOut}},
        {u"销售退货单"_s,
         false,
         true,
         true,
         {{u"现金"_s, Amount, 1}, {u"销售收入"_s, Amount, 1}, {u"销售成本"_s, Cost, -1}, stockIn}},
        {u"同价调拨单"_s, true, true, false, {stockIn, stockOut}},
        {u"变价调拨单"_s, true, true, false, {stockIn, stockOut}},
        {u"拆装/生产单"_s, true, true, false, {stockIn, stockOut}},
        {u"商品调价单"_s, false, true, false, {stockIn, {u"成本调价收入"_s, Cost, 1}}},
        {u"报损单"_s, true, false, false, {{u"商品报损"_s, Cost, 1}, stockOut}},
        {u"报溢单"_s, false, true, false, {stockIn, {u"商品报溢收入"_s, Cost, 1}}},
        {u"获赠单"_s, false, true, false, {stockIn, {u"商品获赠收入"_s, Cost, 1}}},
        {u"赠送单"_s, true, false, false, {{u"商品赠出"_s, Cost, 1}, stockOut}},
        {u"借出单"_s, true, false, false, {{u"借出商品"_s, Cost, 1}, stockOut}},
        {u"借出还回单"_s, false, true, false, {stockIn, {u"借出商品"_s, Cost, -1}}},
        {u"借进单"_s, false, true, false, {stockIn, {u"借进商品"_s, Cost, 1}}},
        {u"借进还出单"_s, true, false, false, {{u"借进商品"_s, Cost, -1}, stockOut}},
    };
    return kinds;
}

QString GoodsClassTree()
{
    QString tree;
    for (const QString &top : kTopClasses) {
        tree += top + u"\r\n"_s;
        for (const QString &sub : kSubClasses)
            tree += u'\t' + sub + u"\r\n"_s;
    }
    return tree;
}

// The goods ids in order; each class of the lower level holds an equal share.
QList<qint64> AddGoodsWithStock(db::Connection &db, const QList<qint64> &stores, int count)
{
    // An UPDATE alone, so the row named 商品类别 must already be in t_blob.
    db.execute(u"UPDATE t_blob SET f_value = ? WHERE f_name = '商品类别'"_s, {GoodsClassTree()});
    RowWriter goods(db, u"goods"_s, {u"number"_s, u"name"_s, u"class"_s, u"unit"_s, u"lsprice"_s, u"jhprice"_s});
    RowWriter stock(db, u"storegoods"_s,
                    {u"storeid"_s, u"goodsid"_s, u"kcnumber"_s, u"kcmoney"_s, u"qckcnumber"_s, u"qckcmoney"_s});
    const qsizetype classes = kTopClasses.size() * kSubClasses.size();
    QList<qint64> ids;
    for (int i = 0; i < count; ++i) {
        // Spreads the goods evenly in blocks. With 20,000 goods and 20 classes, goods 4500 gets
        // leaf 4, which is top class 1 and subclass 0: "/镜片/一类".
        const qsizetype leaf = i * classes / count;
        const QString path =
            u'/' + kTopClasses[leaf / kSubClasses.size()] + u'/' + kSubClasses[leaf % kSubClasses.size()];
        ids << goods.add({u"G%1"_s.arg(i, 4, 10, QLatin1Char('0')), u"商品%1"_s.arg(i), path, u"副"_s, 25, kUnitCost});
        // Opening and current stock are equal, and DocumentWriter does not write storegoods, so
        // these figures do not follow the documents' movements.
        for (const qint64 store : stores)
            stock.add({store, ids.last(), 100, 100 * kUnitCost, 100, 100 * kUnitCost});
    }
    return ids;
}

// The number is padded to two digits and the name is not: the first employee is 职员01 with the name
// 职员1.
QList<qint64> AddNamed(db::Connection &db, const QString &table, const QString &prefix, int count)
{
    RowWriter writer(db, table, {u"number"_s, u"name"_s});
    QList<qint64> ids;
    for (int i = 1; i <= count; ++i)
        ids << writer.add({u"%1%2"_s.arg(prefix).arg(i, 2, 10, QLatin1Char('0')), prefix + QString::number(i)});
    return ids;
}

// Two sign-ins a day, morning and evening, of each operator in turn, back from the last day.
void AddSignIns(db::Connection &db, const QList<qint64> &operators, const QDate &last, int count)
{
    RowWriter writer(db, u"timebook"_s, {u"rq"_s, u"userid"_s, u"qdtime"_s});
    for (int i = 0; i < count; ++i) {
        // A turn is one round of all operators; even turns are mornings, and two turns make a day.
        // With 50 operators, sign-in 75 is in turn 1: the last day at 17:40, by operator index 25.
        // Mornings run from 08:20 to 08:39 and evenings from 17:25 to 17:54. The operator list
        // must not be empty, as it is the divisor.
        const qsizetype turn = i / operators.size();
        const QString time = turn % 2 == 0 ? u"08:%1:00"_s.arg(20 + i % 20) : u"17:%1:00"_s.arg(25 + i % 30);
        writer.add({last.addDays(-(turn / 2)).toString(Qt::ISODate), operators[i % operators.size()], time});
    }
}

// Customers bought from in turn over the last 40 days, every other one
// flagged for a follow-up call, so that each interval of the call list finds some.
void AddCustomers(db::Connection &db, const QDate &last, int count)
{
    // As 40 is even, the flagged customers are those whose last purchase lies an even number of
    // days back, from 0 to 38.
    RowWriter writer(db, u"customer"_s, {u"number"_s, u"name"_s, u"class"_s, u"bp"_s, u"pjrq"_s, u"ifhf"_s});
    for (int i = 0; i < count; ++i)
        writer.add({u"C%1"_s.arg(i, 4, 10, QLatin1Char('0')), u"客户%1"_s.arg(i), u"/零售客户"_s,
                    u"139%1"_s.arg(i, 8, 10, QLatin1Char('0')), last.addDays(-(i % 40)).toString(Qt::ISODate),
                    i % 2 == 0 ? u"是"_s : u"否"_s});
}

struct Books {
    QList<qint64> stores;
    QList<qint64> goods;
    QList<qint64> staff;
    qint64 customer = 0;
    QHash<QString, qint64> subjects; // by name
};

// Writes a document across three tables. It keeps a reference to the books, which must outlive it,
// and its three writers raise their counters when it goes.
class DocumentWriter
{
public:
    DocumentWriter(db::Connection &db, const Books &books)
        : books_(books),
          headers_(db, u"maincheck"_s,
                   {u"number"_s, u"djtype"_s, u"rq"_s, u"chstoreid"_s, u"jhstoreid"_s, u"customerid"_s, u"agentid"_s,
                    u"cjmoney"_s, u"sfmoney"_s, u"runner"_s, u"ifcheck"_s, u"ifrollback"_s}),
          lines_(db, u"detailcheck"_s,
                 {u"checkid"_s, u"goodsid"_s, u"number"_s, u"price"_s, u"zk"_s, u"je"_s, u"ml"_s, u"rknumber"_s,
                  u"rkmoney"_s, u"cknumber"_s, u"ckmoney"_s}),
          journal_(db, u"subchange"_s, {u"subjectid"_s, u"zjmoney"_s, u"jsmoney"_s, u"checkid"_s})
    {}

    // The `number`th document, of the kind its number gives in turn, dated `date`.
    void add(int number, const QString &date)
    {
        const qsizetype kinds = StockKinds().size(), stores = books_.stores.size();
        const StockKind &kind = StockKinds()[number % kinds];
        // Each store in turn, round by round of the kinds, so that a goods item meets every store.
        const qsizetype store = number / kinds % stores;
        // The receiving store is the one after the sending store, so a transfer joins two
        // different stores. Document 39 is of kind 5 (39 % 17), a transfer, in round 2: out of 西店,
        // into 南店. A side the kind does not use stays NULL.
        const QVariant out = kind.sends ? QVariant(books_.stores[store]) : QVariant();
        const QVariant in = kind.receives ? QVariant(books_.stores[(store + 1) % stores]) : QVariant();
        QList<QVariantList> lines;
        double amount = 0, cost = 0;
        for (int line = 0; line < kLines; ++line) {
            // Counts lines across all documents, so goods, quantity (1 to 3) and price (12.5 to
            // 51.5) go on cycling from one document to the next.
            const int turn = number * kLines + line;
            const double quantity = 1 + turn % 3;
            const double price = 12.5 + turn % 40;
            const double sign = kind.kind == u"销售退货单" ? -1 : 1;
            // Only the amount takes the sign. A returned line of 3 at 32.5 has the amount -97.5,
            // the cost 30 and, below, the margin -67.5.
            const double lineAmount = sign * quantity * price, lineCost = quantity * kUnitCost;
            // An assembly takes parts out and puts the product in; a revaluation moves money alone.
            const bool assembly = kind.sends && kind.receives && kind.kind.startsWith(u"拆装");
            // In an assembly the even lines only go out and the odd ones only come in; for other
            // kinds the flags alone decide.
            const bool takesIn = kind.receives && !(assembly && line % 2 == 0);
            const bool takesOut = kind.sends && !(assembly && line % 2 == 1);
            const double inNumber = kind.kind == u"商品调价单" ? 0 : quantity;
            // Ten values for eleven columns: the header's id is not known yet and is put in front
            // once the header is written.
            lines << QVariantList{books_.goods[turn % books_.goods.size()],
                                  quantity,
                                  price,
                                  1,
                                  lineAmount,
                                  kind.sale ? lineAmount - sign * lineCost : 0.0,
                                  takesIn ? inNumber : 0.0,
                                  takesIn ? lineCost : 0.0,
                                  takesOut ? quantity : 0.0,
                                  takesOut ? lineCost : 0.0};
            amount += lineAmount;
            cost += lineCost;
        }
        // Written after the loop because the header carries the total amount, and before the lines
        // because they store its id.
        const qint64 header =
            headers_.add({u"D%1"_s.arg(number, 6, 10, QLatin1Char('0')), kind.kind, date, out, in, books_.customer,
                          books_.staff[number % books_.staff.size()], amount, 0, u"超级用户"_s, u"true"_s, u"false"_s});
        for (QVariantList &line : lines) {
            line.prepend(header);
            lines_.add(line);
        }
        for (const JournalEntry &entry : kind.journal) {
            // A negative value goes into jsmoney as a positive number, so neither column goes
            // below zero. Subject names must match the subject table, since a name not found gives
            // the id 0.
            const double value = entry.sign * (entry.basis == Basis::Amount ? amount : cost);
            journal_.add(
                {books_.subjects.value(entry.subject), value > 0 ? value : 0.0, value < 0 ? -value : 0.0, header});
        }
    }

private:
    const Books &books_;
    RowWriter headers_;
    RowWriter lines_;
    RowWriter journal_;
};

} // namespace

void AddReportBooks(const db::ConnectionSettings &set, const ReportBookSize &size)
{
    db::Connection db(set);
    db::Transaction transaction(db);
    const QDate last = QDate::fromString(kBenchDate, Qt::ISODate);
    Books books;
    {
        RowWriter stores(db, u"store"_s, {u"name"_s});
        for (const QString &name : kStoreNames)
            books.stores << stores.add({name});
    }
    books.goods = AddGoodsWithStock(db, books.stores, size.goods);
    books.staff = AddNamed(db, u"employee"_s, u"职员"_s, kStaff);
    AddSignIns(db, AddNamed(db, u"userinfo"_s, u"操作员"_s, kStaff), last, size.signIns);
    // The temporary writer is gone at the end of this statement, so the counter is raised before
    // AddCustomers opens its own writer on the same table.
    books.customer = RowWriter(db, u"customer"_s, {u"name"_s, u"class"_s}).add({u"顾客"_s, u"/零售客户"_s});
    AddCustomers(db, last, size.customers);
    for (const db::Row &row : db.query(u"SELECT id, name FROM subject"_s))
        books.subjects.insert(row.text(u"name"), row.integer(u"id"));
    RowWriter(db, u"monthtable"_s, {u"yf"_s, u"qsdate"_s}).add({u"本月"_s, kReportsFirstDay});
    {
        // The block ends the writers before the commit, so their counters are raised inside the
        // same transaction.
        DocumentWriter documents(db, books);
        // Dates go back from 0 to 364 days and then start again. As 17 kinds and 365 days share no
        // factor, a kind does not stay tied to certain dates.
        for (int i = 0; i < size.documents; ++i)
            documents.add(i, last.addDays(-(i % 365)).toString(Qt::ISODate));
    }
    // The cumulative amounts that the audits would have kept.
    db.execute(u"UPDATE subject SET ljmoney = coalesce((SELECT sum(zjmoney) - sum(jsmoney) FROM subchange "
               u"WHERE subchange.subjectid = subject.id), 0)"_s);
    transaction.commit();
}

} // namespace kalvo::bench
