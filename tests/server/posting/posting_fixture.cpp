/*
 * Builds a small shop in a fresh account set and lets the posting tests fill it, post documents
 * and read the outcome. Rows are written and read over a direct connection, while audits and
 * reversals travel as shcheck calls through a logged-in client, so the server does the posting. A
 * test prepares a draft with addDocument, sends it with post, and compares books, journal and
 * invariantViolations. The two helpers at the end build on this: one for refused audits, one for
 * checks made while another session audits.
 */
#include "tests/server/posting/posting_fixture.h"

#include "common/partner_classes.h"
#include "common/system_subjects.h"
#include "platform/db/counters.h"
#include "server/posting/books_check.h"
#include "server/server_admin.h"
#include "server/settings/server_settings.h"

#include <QThread>
#include <atomic>
#include <cmath>
#include <thread>

using namespace Qt::StringLiterals;

namespace kalvo::test {
namespace {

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
    // The server's settings tell which set is enabled, so the server must exist first. This
    // connection then reads what shcheck committed without passing through the protocol.
    db_ = std::make_unique<db::Connection>(settings.accountSetConnection(settings.enabledAccountSet()->code));
    client_ = server_->logIn(u"超级用户"_s, kTestPassword, kBusinessDate);

    mainStore = insert(u"store"_s, {{"name", u"总店"_s}});
    branchStore = insert(u"store"_s, {{"name", u"分店"_s}});
    const auto goods = [this](const QString &name, const QString &classPath, double latestPrice) {
        return insert(u"goods"_s, {{"name", name}, {"class", classPath}, {"jhprice", latestPrice}});
    };
    frames = goods(u"镜架"_s, u"/镜架"_s, 4);
    lenses = goods(u"镜片"_s, u"/镜片"_s, 3);
    solution = goods(u"护理液"_s, u"/其它"_s, 0);
    // A row of zeros for each pair, 2 * 3 = 6 rows. setStock only updates, so without them the
    // calls below would change nothing and stock would find no row.
    for (const qint64 store : {mainStore, branchStore}) {
        for (const qint64 goods : {frames, lenses, solution})
            insert(u"storegoods"_s, {{"storeid", store},
                                     {"goodsid", goods},
                                     {"kcnumber", 0},
                                     {"kcmoney", 0},
                                     {"qckcnumber", 0},
                                     {"qckcmoney", 0}});
    }
    // Average costs become 60 / 8 = 7.5 for the frames, 10 / 4 = 2.5 for the lenses here and 10.5
    // / 3 = 3.5 for those in the branch.
    setStock(mainStore, frames, 8, 60);
    setStock(mainStore, lenses, 4, 10);
    setStock(branchStore, lenses, 3, 10.5);

    const Values balances = {{"yfmoney", 0},   {"qcyfmoney", 0}, {"ysmoney", 0}, {"qcysmoney", 0},
                             {"ysuplimit", 0}, {"xfmoney", 0},   {"jf", 0},      {"gmcs", 0}};
    supplier = insert(u"customer"_s, Values{{"name", u"华光供货商"_s}, {"class", u"/供货商"_s}} + balances);
    retailCustomer = insert(u"customer"_s, Values{{"name", u"张三"_s}, {"class", u"/零售客户"_s}} + balances);
    wholesaleCustomer = insert(u"customer"_s, Values{{"name", u"明远眼镜"_s}, {"class", u"/批发客户"_s}} + balances);

    // 现金 comes with the fresh set, so it is looked up, not added; its opening and current amounts
    // are then set together.
    cash = qint64(number(u"SELECT id FROM subject WHERE name = '现金'"_s));
    db().execute(u"UPDATE subject SET qcmoney = 1000, ljmoney = 1000 WHERE id = ?"_s, {cash});
    bank = addSubject(u"银行存款"_s, u"/资产类/银行存款"_s, 5000);
}

qint64 InsertRow(db::Connection &db, const QString &table, const Values &values)
{
    const qint64 id = db::NextTableId(db, table);
    QStringList columns{u"id"_s};
    QVariantList params{id};
    for (const auto &[column, value] : values) {
        // Names and values are appended in step, so the index of a name is that of its value. A
        // header with its own rq finds the default from addDocument at index 1, after id, and
        // replaces the value there; the column stays listed once.
        const qsizetype at = columns.indexOf(column);
        if (at >= 0) {
            params[at] = value; // a later value of a column wins
        } else {
            columns << column;
            params << value;
        }
    }
    db.execute(u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(table, columns.join(u", "_s),
                                                        QStringList(columns.size(), u"?"_s).join(u", "_s)),
               params);
    return id;
}

qint64 PostingFixture::insert(const QString &table, const Values &values)
{
    return InsertRow(db(), table, values);
}

qint64 PostingFixture::addDocument(const Values &header, const QList<Values> &lines)
{
    // The defaults stand before the header because the later value wins in InsertRow, so a test
    // can give its own date or state.
    const qint64 id = insert(
        u"maincheck"_s, Values{{"rq", kBusinessDate}, {"ifcheck", u"false"_s}, {"ifrollback", u"false"_s}} + header);
    for (const Values &line : lines)
        insert(u"detailcheck"_s, Values{{"checkid", id}} + line);
    return id;
}

qint64 PostingFixture::addPurchase(double quantity, double price, double agreed, double paid)
{
    // The line's amount ignores what was agreed: addPurchase(10, 5, 48, 20) writes a line of 50,
    // an agreed sum of 48 and 20 paid.
    return addDocument({{"djtype", u"进货单"_s},
                        {"jhstoreid", mainStore},
                        {"customerid", supplier},
                        {"subjectid", cash},
                        {"cjmoney", agreed},
                        {"sfmoney", paid}},
                       {{{"goodsid", frames}, {"number", quantity}, {"price", price}, {"je", quantity * price}}});
}

qint64 PostingFixture::addSubject(const QString &name, const QString &classPath, double opening)
{
    return insert(u"subject"_s,
                  {{"name", name}, {"class", classPath}, {"qcmoney", opening}, {"ljmoney", opening}, {"bymoney", 0}});
}

void PostingFixture::setStock(qint64 store, qint64 goods, double number, double money)
{
    db().execute(u"UPDATE storegoods SET kcnumber = ?, kcmoney = ?, qckcnumber = ?, qckcmoney = ? "
                 "WHERE storeid = ? AND goodsid = ?"_s,
                 {number, money, number, money, store, goods});
}

void PostingFixture::openMonth(const QString &start)
{
    // Writes the two rows that a first audit would otherwise make: the flag that ends the phase
    // and the month 本月. Call it once per fixture, as a second call adds a second month.
    insert(u"systemset"_s, {{"mkey", u"期初建帐"_s}, {"name", u"是否为期初建帐阶段"_s}, {"f_value", u"false"_s}});
    insert(u"monthtable"_s, {{"yf", u"本月"_s}, {"qsdate", start}});
}

void PostingFixture::addOperator(const QString &name, const QStringList &rights)
{
    const qint64 user = insert(u"userinfo"_s, {{"number", u"0100"_s}, {"name", name}});
    for (const QString &right : rights) {
        // The name must match rightinfo exactly, since number answers 0 for a name it does not
        // find.
        insert(u"userright"_s, {{"userid", user},
                                {"rightid", qint64(number(u"SELECT id FROM rightinfo WHERE name = ?"_s, {right}))},
                                {"ifhave", u"true"_s}});
    }
    server::SetOperatorPassword(server().app().settings(), {}, name, kTestPassword);
}

std::unique_ptr<remote::Client> PostingFixture::operatorWithRights(const QString &name, const QStringList &rights)
{
    addOperator(name, rights);
    return server().logIn(name, kTestPassword, kBusinessDate);
}

QString PostingFixture::post(const QString &kind, qint64 id, const QString &operation, const QString &confirmation)
{
    return client().call(u"shcheck"_s, {kind, QString::number(id), operation, confirmation});
}

Stock PostingFixture::stock(qint64 store, qint64 goods)
{
    const db::RowSet rows =
        db().query(u"SELECT kcnumber, kcmoney FROM storegoods WHERE storeid = ? AND goodsid = ?"_s, {store, goods});
    return {rows.first().number(0), rows.first().number(1)};
}

double PostingFixture::subject(const QString &name)
{
    return number(u"SELECT ljmoney FROM subject WHERE name = ? ORDER BY id"_s, {name});
}

double PostingFixture::number(const QString &sql, const QVariantList &params)
{
    const db::RowSet rows = db().query(sql, params);
    // No row and a stored zero both give 0; a test that must tell them apart has to count rows.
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
    // RowText joins with spaces, which all become slashes here, so a space inside a value turns
    // into one too.
    return rows.isEmpty() ? QString() : RowText(rows.first(), rows.columnCount()).replace(u' ', u'/');
}

QStringList PostingFixture::journal(qint64 documentId)
{
    QStringList rows;
    // The left join keeps a journal row whose subject is not found, so an empty list means the
    // document has no journal rows at all.
    for (const db::Row &row :
         db().query(u"SELECT s.name, c.zjmoney, c.jsmoney FROM subchange c LEFT JOIN subject s ON s.id = c.subjectid "
                    "WHERE c.checkid = ? ORDER BY c.id"_s,
                    {documentId}))
        rows << RowText(row, 3);
    return rows;
}

QStringList PostingFixture::books()
{
    QStringList lines;
    // Sorting by id gives equal books equal lines. Documents and journal rows are left out, so
    // ExpectRefusals can add its draft after taking the first copy. The limit 0.0000005 is half of
    // the last decimal written below.
    for (const QString &sql :
         {u"SELECT storeid, goodsid, kcnumber, kcmoney FROM storegoods ORDER BY id"_s,
          u"SELECT id, yfmoney, ysmoney, xfmoney, jf, gmcs, hyjb FROM customer ORDER BY id"_s,
          // A lending row that holds nothing counts as none: posting makes rows but never deletes them.
          u"SELECT customerid, goodsid, jcnumber, jcmoney, jjnumber, jjmoney FROM goodsinout "
          "WHERE ABS(COALESCE(jcnumber, 0)) + ABS(COALESCE(jcmoney, 0)) + ABS(COALESCE(jjnumber, 0)) "
          "+ ABS(COALESCE(jjmoney, 0)) > 0.0000005 ORDER BY id"_s,
          u"SELECT id, ljmoney, bymoney FROM subject ORDER BY id"_s}) {
        const db::RowSet rows = db().query(sql);
        for (const db::Row &row : rows) {
            QStringList values;
            for (qsizetype i = 0; i < rows.columnCount(); ++i) {
                const QVariant &value = row.value(i);
                // Posting and reversing in doubles can leave a tiny remainder. -0.0000001 rounds
                // to -0.0, and adding 0.0 makes it 0.0, so it is written 0.000000; as -0.000000 it
                // would differ from an untouched zero in a text comparison.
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
    QStringList violations = server::posting::BooksViolations(db());
    // Here, where no voucher books 应收款 or 应付款 by hand, a side's partners also sum to its subject.
    const auto sideAgainstSubject = [this, &violations](PartnerSide side, const QString &balance,
                                                        const QString &subjectName) {
        const double partners = number(u"SELECT COALESCE(SUM(%1), 0) FROM customer WHERE %2"_s.arg(
            balance, ClassUnderSql(PartnerClassTops(side))));
        // Sums of doubles need not be exact: 10.004 against 10 passes, 10.01 is reported.
        if (std::abs(partners - subject(subjectName)) > 0.005)
            violations << u"%1: partners %2, subject %3"_s.arg(subjectName).arg(partners).arg(subject(subjectName));
    };
    sideAgainstSubject(PartnerSide::Customer, u"ysmoney"_s, subject::kReceivable);
    sideAgainstSubject(PartnerSide::Supplier, u"yfmoney"_s, subject::kPayable);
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
        EXPECT_EQ(f.text(u"SELECT ifcheck FROM maincheck WHERE id = ?"_s, {id}), "false");
        EXPECT_TRUE(f.journal(id).isEmpty());
    }
}

void CheckWhileAuditing(PostingFixture &f, const QList<qint64> &purchases, const std::function<bool(int)> &check)
{
    // Declared before the thread, so it outlives it: the thread is joined first and counts here
    // until its end.
    std::atomic<int> audited{0};
    std::jthread auditor([&] { // joined on the way out, also when a check throws
        const auto client = f.server().logIn();
        for (const qint64 id : purchases) {
            // EXPECT records a failure and goes on, so a refused audit is counted too and the
            // loops below still end.
            EXPECT_EQ(client->call(u"shcheck"_s, {u"进货单"_s, QString::number(id), kAudit, u"yes"_s}), u"true"_s);
            ++audited;
        }
    });
    // purchases must not be empty: this wait ends only when an audit has been counted.
    while (audited == 0)
        QThread::msleep(5);
    // check runs before the count is compared, so it is called at least once, even when the last
    // audit is done. A false answer stops the checks, but the function returns only after the
    // auditor has finished its list.
    while (check(audited) && audited < purchases.size()) {
    }
}

} // namespace kalvo::test
