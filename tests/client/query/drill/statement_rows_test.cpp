// The walks of the statement and the partner ledger over rows as the server
// answers them: the gap between the lines and the deal, the payment, a
// receipt over several accounts, and the documents settled on the spot.

#include "client/query/drill/account_statement.h"
#include "client/query/drill/partner_ledger.h"
#include "platform/db/row_set.h"

#include <gtest/gtest.h>

namespace statement_rows_test {

using namespace kalvo;
using namespace kalvo::client;
using namespace Qt::StringLiterals;

// Statement lines: id, djtype, je, cjmoney, sfmoney, zjmoney, jsmoney.
db::RowSet StatementLines(const QList<QVariantList> &lines)
{
    // A row holds sfmoney before cjmoney, while a test writes the deal before the paid amount, so
    // the append below swaps line[3] and line[4]. Values are matched to columns by position only.
    db::RowSet rows({{u"id"_s, db::ColumnType::Integer},
                     {u"rq"_s},
                     {u"djnumber"_s},
                     {u"djtype"_s},
                     {u"goodsnumber"_s},
                     {u"goodsname"_s},
                     {u"number"_s, db::ColumnType::Float},
                     {u"price"_s, db::ColumnType::Float},
                     {u"je"_s, db::ColumnType::Float},
                     {u"sfmoney"_s, db::ColumnType::Float},
                     {u"cjmoney"_s, db::ColumnType::Float},
                     {u"zjmoney"_s, db::ColumnType::Float},
                     {u"jsmoney"_s, db::ColumnType::Float}});
    // A null je leaves number and price null too, which is how a test writes a payment line.
    // Otherwise the number is 1, so price and je are the same figure.
    for (const QVariantList &line : lines)
        rows.append({line[0], u"2024-03-01"_s, u"N"_s, line[1], u"X01"_s, u"X"_s, line[2].isNull() ? QVariant() : 1.0,
                     line[2], line[2], line[4], line[3], line[5], line[6]});
    return rows;
}

// Each row as "increase/decrease→balance", empty sides as "-".
QStringList Moves(const QList<QVariantList> &rows, int increase, int decrease, int balance)
{
    QStringList moves;
    // Null prints as "-" and zero as "0", so a test can tell a side left empty from one that moved
    // by nothing.
    const auto text = [](const QVariant &value) { return value.isNull() ? u"-"_s : QString::number(value.toDouble()); };
    for (const QVariantList &row : rows)
        moves << text(row[increase]) + u'/' + text(row[decrease]) + u"→"_s + text(row[balance]);
    return moves;
}

QStringList StatementMoves(const db::RowSet &lines, double opening, bool receivable = true)
{
    // Increase, decrease and running balance sit at 10, 11 and 12 in a statement row; a ledger row
    // has them at 5, 6 and 7.
    return Moves(StatementRows(lines, opening, receivable), 10, 11, 12);
}

TEST(StatementRowsTest, ADocumentMovesTheBalanceByItsDealLessWhatWasPaid)
{
    // The lines add 60 and 50 to the opening 170, giving 280. They sum to 110 against a deal of
    // 100, so a gap row takes off 10, and the payment row takes off 30. The end, 240, is 170 + 100
    // - 30: deal and payment repeat on both lines but count once.
    EXPECT_EQ(StatementMoves(StatementLines({{1, u"批发单"_s, 60.0, 100.0, 30.0, 70.0, 0.0},
                                             {1, u"批发单"_s, 50.0, 100.0, 30.0, 70.0, 0.0}}),
                             170),
              (QStringList{u"60/0→230"_s, u"50/0→280"_s, u"0/10→270"_s, u"0/30→240"_s}));
    // In doubles 0.1 + 0.2 is not exactly 0.3, so an exact comparison with the deal would add a
    // third row.
    EXPECT_EQ(
        StatementMoves(
            StatementLines({{1, u"批发单"_s, 0.1, 0.3, 0.0, 0.3, 0.0}, {1, u"批发单"_s, 0.2, 0.3, 0.0, 0.3, 0.0}}), 0)
            .size(),
        2)
        << "a gap below half a cent gives no row";
    EXPECT_EQ(StatementMoves(StatementLines({{1, u"进货单"_s, 50.0, 50.0, 0.0, 50.0, 0.0}}), 0, false),
              (QStringList{u"50/0→50"_s}))
        << "a purchase raises a payable";
}

TEST(StatementRowsTest, AReturnShowsItsLinesNegatedAndLowersTheBalance)
{
    // The negated line stands on the decrease side, so it first raises 200 to 220. The next row's
    // -40 undoes that 20 and takes off the deal of 20, giving 180; the refund of 5 then raises it
    // to 185, which is 200 - 20 + 5.
    const QList<QVariantList> rows =
        StatementRows(StatementLines({{1, u"销售退货单"_s, 20.0, 20.0, 5.0, 0.0, 15.0}}), 200, true);
    EXPECT_EQ(rows[0][7], u"-1"_s);
    EXPECT_EQ(rows[0][9], u"-20"_s);
    EXPECT_EQ(Moves(rows, 10, 11, 12), (QStringList{u"0/-20→220"_s, u"-40/0→180"_s, u"5/0→185"_s}));
}

TEST(StatementRowsTest, AReceiptOverTwoAccountsCountsOnce)
{
    // Both lines carry the full 40, so adding them up would end at 160. The second row keeps its
    // place with empty sides and repeats the balance of 200.
    const QList<QVariantList> rows = StatementRows(StatementLines({{2, u"收款单"_s, QVariant(), 0.0, 40.0, 0.0, 40.0},
                                                                   {2, u"收款单"_s, QVariant(), 0.0, 40.0, 0.0, 40.0}}),
                                                   240, true);
    EXPECT_EQ(Moves(rows, 10, 11, 12), (QStringList{u"0/40→200"_s, u"-/-→200"_s}));
    EXPECT_EQ(rows[0][2], u"收款单"_s);
    EXPECT_TRUE(rows[1][2].isNull()) << "the document's head on its first row only";
    EXPECT_TRUE(rows[0][5].isNull()) << "no goods";
}

TEST(StatementRowsTest, ThePartnerLedgerShowsASaleSettledOnTheSpot)
{
    db::RowSet documents({{u"id"_s, db::ColumnType::Integer},
                          {u"rq"_s},
                          {u"djtype"_s},
                          {u"number"_s},
                          {u"description"_s},
                          {u"increase"_s, db::ColumnType::Float},
                          {u"decrease"_s, db::ColumnType::Float},
                          {u"cjmoney"_s, db::ColumnType::Float},
                          {u"sfmoney"_s, db::ColumnType::Float}});
    const auto document = [&documents](int id, const QString &kind, double increase, double decrease, double deal,
                                       double paid) {
        documents.append({id, u"2024-03-01"_s, kind, u"N"_s, QString(), increase, decrease, deal, paid});
    };
    document(1, u"批发单"_s, 70, 0, 100, 30);
    document(2, u"零售单"_s, 0, 0, 50, 50);
    document(3, u"销售退货单"_s, 0, 0, 20, 5);
    document(4, u"收款单"_s, 0, 40, 0, 40);
    // Documents 2 and 3 come with zero increase and decrease, so their sides are taken from deal
    // and paid: the sale shows 50/50 and leaves 240, the return shows 5/20 and lowers it by 15 to
    // 225.
    const QList<QVariantList> rows = PartnerLedgerRows(documents, 170, true);
    EXPECT_EQ(Moves(rows, 5, 6, 7), (QStringList{u"70/0→240"_s, u"50/50→240"_s, u"5/20→225"_s, u"0/40→185"_s}))
        << "a return settled on the spot: the refund raises, the deal lowers";
    // The flag drops both documents settled on the spot, and the return's 15 goes with them, so
    // the last balance is 200 rather than 185.
    EXPECT_EQ(Moves(PartnerLedgerRows(documents, 170, false), 5, 6, 7), (QStringList{u"70/0→240"_s, u"0/40→200"_s}))
        << "without zero balances";
}

} // namespace statement_rows_test
