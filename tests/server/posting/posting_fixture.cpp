#include "tests/server/posting/posting_fixture.h"

#include "platform/db/counters.h"
#include "server/server_admin.h"
#include "server/settings/server_settings.h"

#include <QThread>
#include <atomic>
#include <cmath>
#include <thread>

namespace kalvo::test {
namespace {

// Documents that stand: audited and not reversed (a red copy is flagged reversed too).
const QString kStanding = QStringLiteral("m.ifcheck = 'true' AND COALESCE(m.ifrollback, '') <> 'true'");

// What the standing documents moved into (`rk…` on `jhstoreid`) and out of (`ck…` on
// `chstoreid`, or on `jhstoreid` for a 商品调价单, which works in one store) the stock row s,
// for the column suffix `number` or `money`.
QString LineMovement(const QString &suffix)
{
    const QString sum = QStringLiteral("COALESCE((SELECT SUM(d.%1%2) FROM detailcheck d JOIN maincheck m ON m.id = d.checkid "
                                       "WHERE %3 = s.storeid AND d.goodsid = s.goodsid AND %4), 0)");
    return sum.arg(QStringLiteral("rk"), suffix, QStringLiteral("m.jhstoreid"), kStanding) + QStringLiteral(" - ")
           + sum.arg(QStringLiteral("ck"), suffix,
                     QStringLiteral("CASE WHEN m.djtype = '商品调价单' THEN m.jhstoreid ELSE m.chstoreid END"), kStanding);
}

// What the standing lending documents of one side moved the lending row g by: their lines'
// increases (`zj…`) less their settlements (`js…`), for the column suffix `number` or `money`.
QString LendingMovement(const QString &kinds, const QString &suffix)
{
    return QStringLiteral("COALESCE((SELECT SUM(COALESCE(d.zj%1, 0) - COALESCE(d.js%1, 0)) FROM detailcheck d "
                          "JOIN maincheck m ON m.id = d.checkid WHERE m.customerid = g.customerid "
                          "AND d.goodsid = g.goodsid AND m.djtype IN (%2) AND %3), 0)")
        .arg(suffix, kinds, kStanding);
}

// The lending row g's side (`jc` lent out, `jj` borrowed in) against its opening and the documents
// of the side's `kinds`.
QString LendingBroken(const QString &side, const QString &kinds)
{
    return QStringLiteral("COALESCE(g.%1number, 0) <> COALESCE(g.qc%1number, 0) + %2 "
                          "OR ABS(COALESCE(g.%1money, 0) - COALESCE(g.qc%1money, 0) - (%3)) > 0.005")
        .arg(side, LendingMovement(kinds, QStringLiteral("number")), LendingMovement(kinds, QStringLiteral("money")));
}

const QString kJournalSum =
    QStringLiteral("COALESCE((SELECT SUM(COALESCE(c.zjmoney, 0) - COALESCE(c.jsmoney, 0)) FROM subchange c "
                   "WHERE c.subjectid = s.id), 0)");

const QString kPartnerMovement = QStringLiteral(
    "COALESCE((SELECT SUM(COALESCE(m.increase, 0) - COALESCE(m.decrease, 0)) FROM maincheck m "
    "WHERE m.customerid = p.id AND %1), 0)").arg(kStanding);

struct Invariant {
    QString name;
    QString sql; // answers the rows that break it
};

QList<Invariant> Invariants()
{
    return {
        {QStringLiteral("stock"),
         QStringLiteral("SELECT s.storeid, s.goodsid, s.kcnumber, s.kcmoney FROM storegoods s "
                        "WHERE s.kcnumber <> COALESCE(s.qckcnumber, 0) + %1 "
                        "OR ABS(s.kcmoney - COALESCE(s.qckcmoney, 0) - (%2)) > 0.005")
             .arg(LineMovement(QStringLiteral("number")), LineMovement(QStringLiteral("money")))},
        {QStringLiteral("lending"),
         QStringLiteral("SELECT g.customerid, g.goodsid, g.jcnumber, g.jcmoney, g.jjnumber, g.jjmoney FROM goodsinout g "
                        "WHERE %1 OR %2")
             .arg(LendingBroken(QStringLiteral("jc"), QStringLiteral("'借出单', '借出还回单', '借转销售单'")),
                  LendingBroken(QStringLiteral("jj"), QStringLiteral("'借进单', '借进还出单', '借进转进货单'")))},
        {QStringLiteral("subject"),
         QStringLiteral("SELECT s.name, s.ljmoney, s.bymoney FROM subject s "
                        "WHERE ABS(s.ljmoney - COALESCE(s.qcmoney, 0) - %1) > 0.005 "
                        "OR ABS(COALESCE(s.bymoney, 0) - %1) > 0.005")
             .arg(kJournalSum)},
        {QStringLiteral("partner"),
         QStringLiteral("SELECT p.name, p.yfmoney, p.ysmoney FROM customer p "
                        "WHERE (p.class LIKE '/供货商%' AND ABS(p.yfmoney - COALESCE(p.qcyfmoney, 0) - %1) > 0.005) "
                        "OR ((p.class LIKE '/零售客户%' OR p.class LIKE '/批发客户%') "
                        "AND ABS(p.ysmoney - COALESCE(p.qcysmoney, 0) - %1) > 0.005)")
             .arg(kPartnerMovement)},
        {QStringLiteral("debit and credit"),
         QStringLiteral("SELECT c.checkid FROM subchange c JOIN subject s ON s.id = c.subjectid GROUP BY c.checkid "
                        "HAVING ABS(SUM(CASE WHEN s.class LIKE '%资产类%' OR s.class LIKE '%费用成本类%' THEN 1 ELSE -1 END "
                        "* (COALESCE(c.zjmoney, 0) - COALESCE(c.jsmoney, 0)))) > 0.005")},
        {QStringLiteral("journal of a document that does not stand"),
         QStringLiteral("SELECT c.id, c.checkid FROM subchange c LEFT JOIN maincheck m ON m.id = c.checkid "
                        "WHERE m.id IS NULL OR NOT (%1)")
             .arg(kStanding)},
    };
}

QString RowText(const db::Row &row, qsizetype columns)
{
    QStringList values;
    for (qsizetype i = 0; i < columns; ++i)
        values << row.text(i);
    return values.join(u' ');
}

} // namespace

PostingFixture::PostingFixture(db::Engine engine) : server_(std::make_unique<TestServer>(engine))
{
    server::ServerSettings &settings = server_->app().settings();
    db_ = std::make_unique<db::Connection>(settings.accountSetConnection(settings.enabledAccountSet()->code));
    client_ = server_->logIn(QStringLiteral("超级用户"), kTestPassword, kBusinessDate);

    mainStore = insert(QStringLiteral("store"), {{"name", QStringLiteral("总店")}});
    branchStore = insert(QStringLiteral("store"), {{"name", QStringLiteral("分店")}});
    const auto goods = [this](const QString &name, const QString &classPath, double latestPrice) {
        return insert(QStringLiteral("goods"), {{"name", name}, {"class", classPath}, {"jhprice", latestPrice}});
    };
    frames = goods(QStringLiteral("镜架"), QStringLiteral("/镜架"), 4);
    lenses = goods(QStringLiteral("镜片"), QStringLiteral("/镜片"), 3);
    solution = goods(QStringLiteral("护理液"), QStringLiteral("/其它"), 0);
    for (const qint64 store : {mainStore, branchStore}) {
        for (const qint64 goods : {frames, lenses, solution})
            insert(QStringLiteral("storegoods"), {{"storeid", store}, {"goodsid", goods}, {"kcnumber", 0}, {"kcmoney", 0},
                                                  {"qckcnumber", 0}, {"qckcmoney", 0}});
    }
    setStock(mainStore, frames, 8, 60);
    setStock(mainStore, lenses, 4, 10);
    setStock(branchStore, lenses, 3, 10.5);

    const Values balances = {{"yfmoney", 0}, {"qcyfmoney", 0}, {"ysmoney", 0}, {"qcysmoney", 0}, {"ysuplimit", 0},
                             {"xfmoney", 0}, {"jf", 0}, {"gmcs", 0}};
    supplier = insert(QStringLiteral("customer"),
                      Values{{"name", QStringLiteral("华光供货商")}, {"class", QStringLiteral("/供货商")}} + balances);
    retailCustomer = insert(QStringLiteral("customer"),
                            Values{{"name", QStringLiteral("张三")}, {"class", QStringLiteral("/零售客户")}} + balances);
    wholesaleCustomer = insert(QStringLiteral("customer"),
                               Values{{"name", QStringLiteral("明远眼镜")}, {"class", QStringLiteral("/批发客户")}} + balances);

    cash = qint64(number(QStringLiteral("SELECT id FROM subject WHERE name = '现金'")));
    db().execute(QStringLiteral("UPDATE subject SET qcmoney = 1000, ljmoney = 1000 WHERE id = ?"), {cash});
    bank = addSubject(QStringLiteral("银行存款"), QStringLiteral("/资产类/银行存款"), 5000);
}

qint64 PostingFixture::insert(const QString &table, const Values &values)
{
    const qint64 id = db::NextTableId(db(), table);
    QStringList columns{QStringLiteral("id")};
    QVariantList params{id};
    for (const auto &[column, value] : values) {
        const qsizetype at = columns.indexOf(column);
        if (at >= 0) {
            params[at] = value; // a later value of a column wins
        } else {
            columns << column;
            params << value;
        }
    }
    db().execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                     .arg(table, columns.join(QStringLiteral(", ")),
                          QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
                 params);
    return id;
}

qint64 PostingFixture::addDocument(const Values &header, const QList<Values> &lines)
{
    const qint64 id = insert(QStringLiteral("maincheck"),
                             Values{{"rq", kBusinessDate}, {"ifcheck", QStringLiteral("false")},
                                    {"ifrollback", QStringLiteral("false")}} + header);
    for (const Values &line : lines)
        insert(QStringLiteral("detailcheck"), Values{{"checkid", id}} + line);
    return id;
}

qint64 PostingFixture::addPurchase(double quantity, double price, double agreed, double paid)
{
    return addDocument({{"djtype", QStringLiteral("进货单")}, {"jhstoreid", mainStore}, {"customerid", supplier},
                        {"subjectid", cash}, {"cjmoney", agreed}, {"sfmoney", paid}},
                       {{{"goodsid", frames}, {"number", quantity}, {"price", price}, {"je", quantity * price}}});
}

qint64 PostingFixture::addSubject(const QString &name, const QString &classPath, double opening)
{
    return insert(QStringLiteral("subject"), {{"name", name}, {"class", classPath}, {"qcmoney", opening},
                                              {"ljmoney", opening}, {"bymoney", 0}});
}

void PostingFixture::setStock(qint64 store, qint64 goods, double number, double money)
{
    db().execute(QStringLiteral("UPDATE storegoods SET kcnumber = ?, kcmoney = ?, qckcnumber = ?, qckcmoney = ? "
                                "WHERE storeid = ? AND goodsid = ?"),
                 {number, money, number, money, store, goods});
}

void PostingFixture::openMonth(const QString &start)
{
    insert(QStringLiteral("systemset"), {{"mkey", QStringLiteral("期初建帐")}, {"name", QStringLiteral("是否为期初建帐阶段")},
                                         {"f_value", QStringLiteral("false")}});
    insert(QStringLiteral("monthtable"), {{"yf", QStringLiteral("本月")}, {"qsdate", start}});
}

std::unique_ptr<remote::Client> PostingFixture::operatorWithRights(const QString &name, const QStringList &rights)
{
    const qint64 user = insert(QStringLiteral("userinfo"), {{"number", QStringLiteral("0100")}, {"name", name}});
    for (const QString &right : rights) {
        insert(QStringLiteral("userright"),
               {{"userid", user},
                {"rightid", qint64(number(QStringLiteral("SELECT id FROM rightinfo WHERE name = ?"), {right}))},
                {"ifhave", QStringLiteral("true")}});
    }
    server::SetOperatorPassword(server().app().settings(), {}, name, kTestPassword);
    return server().logIn(name, kTestPassword, kBusinessDate);
}

QString PostingFixture::post(const QString &kind, qint64 id, const QString &operation, const QString &confirmation)
{
    return client().call(QStringLiteral("shcheck"), {kind, QString::number(id), operation, confirmation});
}

Stock PostingFixture::stock(qint64 store, qint64 goods)
{
    const db::RowSet rows = db().query(
        QStringLiteral("SELECT kcnumber, kcmoney FROM storegoods WHERE storeid = ? AND goodsid = ?"), {store, goods});
    return {rows.first().number(0), rows.first().number(1)};
}

double PostingFixture::subject(const QString &name)
{
    return number(QStringLiteral("SELECT ljmoney FROM subject WHERE name = ? ORDER BY id"), {name});
}

double PostingFixture::number(const QString &sql, const QVariantList &params)
{
    const db::RowSet rows = db().query(sql, params);
    return rows.isEmpty() ? 0 : rows.first().number(0);
}

QString PostingFixture::text(const QString &sql, const QVariantList &params)
{
    const db::RowSet rows = db().query(sql, params);
    return rows.isEmpty() ? QString() : rows.first().text(0);
}

QString PostingFixture::values(const QString &sql, const QVariantList &params)
{
    const db::RowSet rows = db().query(sql, params);
    return rows.isEmpty() ? QString() : RowText(rows.first(), rows.columnCount()).replace(u' ', u'/');
}

QStringList PostingFixture::journal(qint64 documentId)
{
    QStringList rows;
    for (const db::Row &row : db().query(
             QStringLiteral("SELECT s.name, c.zjmoney, c.jsmoney FROM subchange c LEFT JOIN subject s ON s.id = c.subjectid "
                            "WHERE c.checkid = ? ORDER BY c.id"),
             {documentId}))
        rows << RowText(row, 3);
    return rows;
}

QStringList PostingFixture::books()
{
    QStringList lines;
    for (const QString &sql :
         {QStringLiteral("SELECT storeid, goodsid, kcnumber, kcmoney FROM storegoods ORDER BY id"),
          QStringLiteral("SELECT id, yfmoney, ysmoney, xfmoney, jf, gmcs, hyjb FROM customer ORDER BY id"),
          // A lending row that holds nothing counts as none: posting makes rows but never deletes them.
          QStringLiteral("SELECT customerid, goodsid, jcnumber, jcmoney, jjnumber, jjmoney FROM goodsinout "
                         "WHERE ABS(COALESCE(jcnumber, 0)) + ABS(COALESCE(jcmoney, 0)) + ABS(COALESCE(jjnumber, 0)) "
                         "+ ABS(COALESCE(jjmoney, 0)) > 0.0000005 ORDER BY id"),
          QStringLiteral("SELECT id, ljmoney, bymoney FROM subject ORDER BY id")}) {
        const db::RowSet rows = db().query(sql);
        for (const db::Row &row : rows) {
            QStringList values;
            for (qsizetype i = 0; i < rows.columnCount(); ++i) {
                const QVariant &value = row.value(i);
                values << (value.typeId() == QMetaType::Double
                               ? QString::number(std::round(value.toDouble() * 1e6) / 1e6 + 0.0, 'f', 6)
                               : row.text(i));
            }
            lines << values.join(u' ');
        }
    }
    return lines;
}

QStringList PostingFixture::invariantViolations()
{
    return InvariantViolations(db());
}

QStringList InvariantViolations(db::Connection &db)
{
    QStringList violations;
    for (const Invariant &invariant : Invariants()) {
        const db::RowSet rows = db.query(invariant.sql);
        for (const db::Row &row : rows)
            violations << invariant.name + QStringLiteral(": ") + RowText(row, rows.columnCount());
    }
    return violations;
}

void ExpectRefusals(PostingFixture &f, const QList<Refusal> &cases)
{
    for (const Refusal &c : cases) {
        SCOPED_TRACE(c.kind.toStdString() + " " + c.reply.toStdString());
        const QStringList before = f.books();
        const qint64 id = f.addDocument(Values{{"djtype", c.kind}} + c.header, c.lines);
        EXPECT_EQ(f.post(c.kind, id), c.reply);
        EXPECT_EQ(f.books(), before);
        EXPECT_EQ(f.text(QStringLiteral("SELECT ifcheck FROM maincheck WHERE id = ?"), {id}), "false");
        EXPECT_TRUE(f.journal(id).isEmpty());
    }
}

void CheckWhileAuditing(PostingFixture &f, const QList<qint64> &purchases, const std::function<bool(int)> &check)
{
    std::atomic<int> audited{0};
    std::jthread auditor([&] { // joined on the way out, also when a check throws
        const auto client = f.server().logIn();
        for (const qint64 id : purchases) {
            EXPECT_EQ(client->call(QStringLiteral("shcheck"), {QStringLiteral("进货单"), QString::number(id), kAudit,
                                                              QStringLiteral("yes")}),
                      QStringLiteral("true"));
            ++audited;
        }
    });
    while (audited == 0)
        QThread::msleep(5);
    while (check(audited) && audited < purchases.size()) {
    }
}

} // namespace kalvo::test
