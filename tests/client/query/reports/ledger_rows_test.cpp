// The rows of the financial statements made in memory from a subject tree,
// its subjects and their movement, without a server.

#include "client/query/reports/ledger_rows.h"

#include <gtest/gtest.h>

namespace ledger_rows_test {

using namespace kalvo::client;
using namespace Qt::StringLiterals;

ClassTree Tree(const QString &text)
{
    return ReadClassTree(text);
}

QStringList Lines(const QList<LedgerRow> &rows)
{
    QStringList lines;
    for (const LedgerRow &row : rows)
        lines << u"%1|%2|%3|%4|%5|%6"_s.arg(row.id, row.number, row.name)
                     .arg(row.bqmoney)
                     .arg(row.ljmoney)
                     .arg(row.qcmoney);
    return lines;
}

QStringList Lines(const QList<BalanceRow> &rows)
{
    const auto money = [](std::optional<double> value) { return value ? QString::number(*value) : u"-"_s; };
    QStringList lines;
    for (const BalanceRow &row : rows)
        lines << u"%1|%2|%3|%4|%5"_s.arg(row.id ? QString::number(*row.id) : u"-"_s, row.name1, money(row.ljmoney1),
                                         row.name2, money(row.ljmoney2));
    return lines;
}

// Each class sums the subjects filed in it or below it; its row comes before
// the subjects filed directly in it (in the order given) and its subclasses,
// three blanks further in. A class without subjects shows 0; a subject
// without movement its stored amounts.
TEST(LedgerRows, ClassesComeBeforeTheirSubjectsAndSubclasses)
{
    const ClassTree tree = Tree(u"资产类\r\n收入成果类\r\n\t其它收入合计\r\n\t\t利息\r\n\t空类\r\n费用成本类\r\n"_s);
    const QList<LedgerSubject> subjects{
        {8, u"02"_s, u"销售收入"_s, u"/收入成果类"_s, 1, 1800},
        {9, u"01"_s, u"打折收入"_s, u"/收入成果类"_s, 0, 0},
        {26, u"A1"_s, u"存款利息"_s, u"/收入成果类/其它收入合计/利息"_s, 2, 150},
        {27, {}, u"租金"_s, u"/收入成果类/其它收入合计"_s, 0, 50},
        {1, {}, u"现金"_s, u"/资产类"_s, 0, 700},
    };
    const LedgerMovements movements{{8, 400}, {26, 120}, {27, -20}, {1, 55}};
    EXPECT_EQ(Lines(LedgerTreeRows(tree.nodes, {u"收入成果类"_s}, subjects, movements)),
              (QStringList{
                  u"类别/收入成果类||【收入成果类】|500|2000|3"_s,
                  u"8|02|    销售收入|400|1800|1"_s,
                  u"9|01|    打折收入|0|0|0"_s,
                  u"类别/收入成果类/其它收入合计||   『其它收入合计』|100|200|2"_s,
                  u"27||       租金|-20|50|0"_s,
                  u"类别/收入成果类/其它收入合计/利息||      『利息』|120|150|2"_s,
                  u"26|A1|          存款利息|120|150|2"_s,
                  u"类别/收入成果类/空类||   『空类』|0|0|0"_s,
              }));
}

// The profit row: the first income row less the first expense row; a top
// class missing from the tree counts 0.
TEST(LedgerRows, ProfitIsIncomeLessExpense)
{
    const QList<LedgerRow> rows{{u"类别/收入成果类"_s, {}, u"【收入成果类】"_s, 500, 2000},
                                {u"8"_s, {}, u"    销售收入"_s, 400, 1800},
                                {u"类别/费用成本类"_s, {}, u"【费用成本类】"_s, 300, 1200}};
    EXPECT_EQ(Lines({ProfitRow(rows)}), QStringList{u"利润||【利润】|200|800|0"_s});
    EXPECT_EQ(Lines({ProfitRow(rows.mid(0, 2))}), QStringList{u"利润||【利润】|500|2000|0"_s});
}

// Liabilities before assets in the tree: their rows come first with an empty
// left column, the assets below them, and equity fills the right column of
// the asset rows from the top. Equity is assets less liabilities, the subject
// "利润" income less expense; the total row balances on the assets.
TEST(LedgerRows, TheBalanceSheetFillsTheRightColumnFromTheTop)
{
    const ClassTree tree =
        Tree(u"负债类\r\n资产类\r\n\t银行存款合计\r\n所有者权益类\r\n收入成果类\r\n费用成本类\r\n"_s);
    const QList<LedgerSubject> subjects{
        {6, {}, u"应付款"_s, u"/负债类"_s, 0, 400},
        {1, {}, u"现金"_s, u"/资产类"_s, 0, 600},
        {28, {}, u"工商银行"_s, u"/资产类/银行存款合计"_s, 0, 400},
        {24, {}, u"期初资本"_s, u"/所有者权益类"_s, 0, 0},
        {25, {}, u"利润"_s, u"/所有者权益类"_s, 0, 0},
        {8, {}, u"销售收入"_s, u"/收入成果类"_s, 0, 2000},
        {18, {}, u"销售成本"_s, u"/费用成本类"_s, 0, 1200},
    };
    EXPECT_EQ(Lines(BalanceSheetRows(tree.nodes, subjects)), (QStringList{
                                                                 u"-||-|【负债类】|400"_s,
                                                                 u"6||-|    应付款|400"_s,
                                                                 u"-|【资产类】|1000|【所有者权益类】|600"_s,
                                                                 u"24|    现金|600|    期初资本|0"_s,
                                                                 u"25|   『银行存款合计』|400|    利润|800"_s,
                                                                 u"28|       工商银行|400||-"_s,
                                                                 u"-|资产合计：|1000|负债及权益合计：|1000"_s,
                                                             }));
}

} // namespace ledger_rows_test
