#pragma once
// A small shop for posting tests: a real server with a fresh account set, two
// stores, three goods with stock rows in both, a supplier, a retail and a
// wholesale customer, 现金 holding 1000 and a bank account. Rows are written
// straight into the set (opening values equal to the current ones), documents
// too; audits and reversals go through `shcheck` of the real protocol.
// invariantViolations() runs the books' check.

#include "platform/db/connection.h"
#include "platform/remote/client.h"
#include "tests/support/test_server.h"

#include "tests/support/test_databases.h"

#include <QStringList>
#include <QVariant>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <utility>

namespace kalvo::test {

// Column names and values of one row.
using Values = QList<std::pair<QString, QVariant>>;

inline const QString kAudit = QStringLiteral("审核");
inline const QString kReverse = QStringLiteral("反冲");

// A goods line of a stock document.
inline Values GoodsLine(qint64 goods, double quantity, double amount = 0, double price = 0)
{
    return {{"goodsid", goods}, {"number", quantity}, {"je", amount}, {"price", price}};
}

// A line of a money document: a subject and its amount.
inline Values MoneyLine(qint64 subject, double amount)
{
    return {{"subjectid", subject}, {"je", amount}};
}

// Inserts a row with the next id of `table` (a column named twice takes its later value);
// answers the id.
qint64 InsertRow(db::Connection &db, const QString &table, const Values &values);

struct Stock {
    double number = 0;
    double money = 0;
};

class PostingFixture
{
public:
    explicit PostingFixture(db::Engine engine);

    TestServer &server() { return *server_; }
    db::Connection &db() { return *db_; }
    remote::Client &client() { return *client_; }

    qint64 mainStore = 0;
    qint64 branchStore = 0;
    qint64 frames = 0;   // 镜架: 8 units worth 60 in the main store, none in the branch
    qint64 lenses = 0;   // 镜片: 4 units worth 10 in the main store, 3 worth 10.5 in the branch
    qint64 solution = 0; // 护理液: no stock, latest purchase price 0
    qint64 supplier = 0;
    qint64 retailCustomer = 0;
    qint64 wholesaleCustomer = 0;
    qint64 cash = 0; // subject 现金
    qint64 bank = 0; // subject 银行存款 under /资产类

    // InsertRow into the set.
    qint64 insert(const QString &table, const Values &values);
    // A document dated on the business date, not audited, with its lines.
    qint64 addDocument(const Values &header, const QList<Values> &lines);
    // A 进货单 of `quantity` 镜架 at `price` into the main store from the supplier, paid from 现金.
    qint64 addPurchase(double quantity, double price, double agreed, double paid);
    qint64 addSubject(const QString &name, const QString &classPath, double opening = 0);
    // Sets a stock row, opening and current alike.
    void setStock(qint64 store, qint64 goods, double number, double money);
    // Ends the opening phase as the first audit does, with the open month starting on `start`.
    void openMonth(const QString &start = kBusinessDate);
    // An operator other than 超级用户 who holds the rights named, with the tests' password.
    void addOperator(const QString &name, const QStringList &rights);
    // addOperator, logged in.
    std::unique_ptr<remote::Client> operatorWithRights(const QString &name, const QStringList &rights);

    // shcheck through the fixture's client (超级用户).
    QString post(const QString &kind, qint64 id, const QString &operation = kAudit,
                 const QString &confirmation = QStringLiteral("yes"));

    Stock stock(qint64 store, qint64 goods);
    double subject(const QString &name);
    double number(const QString &sql, const QVariantList &params = {});
    QString text(const QString &sql, const QVariantList &params = {});
    // The first row's values joined by "/" ("10/50").
    QString values(const QString &sql, const QVariantList &params = {});
    // The document's journal rows as "subject zjmoney jsmoney", in id order.
    QStringList journal(qint64 documentId);

    // Stock rows, partners, lending rows that hold something, and subjects, written to compare
    // two moments.
    QStringList books();
    // One line per violated invariant of the books (server/posting/books_check.h), and, since no
    // test books 应收款 or 应付款 by a voucher, where a side's partners do not sum to its subject.
    QStringList invariantViolations();

private:
    std::unique_ptr<TestServer> server_;
    std::unique_ptr<db::Connection> db_;
    std::unique_ptr<remote::Client> client_;
};

// The audit of a new document of `kind` that must be refused with `reply`.
struct Refusal {
    QString kind;
    Values header;
    QList<Values> lines;
    QString reply;
};

// Audits a new document for each case: each is refused with its reply, stays unaudited without
// journal rows, and leaves the books as they were.
void ExpectRefusals(PostingFixture &f, const QList<Refusal> &cases);

// Audits the 进货单 `purchases` from another session while `check` runs again
// and again, from the first audit until the last one is done; `check` gets
// the number audited so far and answers false to stop early.
void CheckWhileAuditing(PostingFixture &f, const QList<qint64> &purchases, const std::function<bool(int)> &check);

// A test on a fresh fixture, on each engine; the books' invariants must hold at its end.
class PostingTest : public testing::TestWithParam<db::Engine>
{
protected:
    void SetUp() override
    {
        KALVO_REQUIRE_ENGINE(GetParam());
        fixture_ = std::make_unique<PostingFixture>(GetParam());
    }
    void TearDown() override
    {
        if (fixture_) {
            EXPECT_EQ(fixture_->invariantViolations(), QStringList());
        }
    }
    PostingFixture &f() { return *fixture_; }

private:
    std::unique_ptr<PostingFixture> fixture_;
};

} // namespace kalvo::test
