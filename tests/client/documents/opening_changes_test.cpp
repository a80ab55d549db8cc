// Changing an opening balance without widgets: the offer from the row's own
// values, a confirmation that changes nothing, the written cells, the reply
// boxes, and the delete of a lending line.

#include "client/documents/opening_changes.h"

#include <gtest/gtest.h>

namespace opening_changes_test {

using namespace kalvo;
using namespace kalvo::client;
using namespace Qt::StringLiterals;

// The result of the lookup is dereferenced at once, so the name must be that of an existing kind.
const OpeningKindDef &KindNamed(const QString &name)
{
    return *FindOpeningKind(name);
}

TEST(OpeningChanges, TheOfferComesFromTheRowsOwnValues)
{
    // The last argument is the price confirmed last. It is not used here because the row has a
    // cost of its own.
    const OpeningOffer stock = OfferFor(KindNamed(kOpeningStock), {u"3"_s, u"2.66666666666667"_s}, 9.5);
    EXPECT_EQ(stock.defaults, (QStringList{u"3"_s, u"2.66666666666667"_s}));
    EXPECT_TRUE(ChangesNothing(stock, stock.defaults));
    // 2.67 is what the stored cost would round to, yet it counts as a change, since answers are
    // compared with the full value.
    EXPECT_FALSE(ChangesNothing(stock, {u"3"_s, u"2.67"_s}));

    // A row of cost 0 is offered the last confirmed price, which is sent when confirmed.
    const OpeningOffer free = OfferFor(KindNamed(kOpeningStock), {u"4"_s, u"0"_s}, 2.5);
    // Here the offer differs from the row: 2.5 is proposed while the row still holds 0. The check
    // for a change therefore compares with the row's values and not with the defaults. Otherwise
    // confirming the proposed price would send nothing.
    EXPECT_EQ(free.defaults, (QStringList{u"4"_s, u"2.5"_s}));
    EXPECT_FALSE(ChangesNothing(free, free.defaults));
    EXPECT_TRUE(ChangesNothing(free, {u"4"_s, u"0"_s}));

    // An empty value is offered as 0, and the last price of 2.5 is not put in its place, as that
    // belongs to the stock kind.
    const OpeningOffer debts = OfferFor(KindNamed(kOpeningDebts), {u"12.349"_s, {}}, 2.5);
    EXPECT_EQ(debts.defaults, (QStringList{u"12.349"_s, u"0"_s})) << "the loaded value, not the cut text";
}

TEST(OpeningChanges, ASuccessWritesTheKindsCells)
{
    using Cells = QList<QPair<QString, QString>>;
    // The money is not among the answers; it is worked out as 10 * 2.5 = 25 and written as a third
    // cell.
    EXPECT_EQ(WrittenCells(KindNamed(kOpeningStock), {u"10"_s, u"2.5"_s}, {}),
              (Cells{{u"期初数量"_s, u"10"_s}, {u"期初成本价"_s, u"2.5"_s}, {u"期初金额"_s, u"25"_s}}));
    // For debts the partner's class decides which cell is written: the payable for a supplier, the
    // receivable for a wholesale customer, none for other classes.
    EXPECT_EQ(WrittenCells(KindNamed(kOpeningDebts), {u"0"_s, u"300"_s}, u"/供货商"_s),
              (Cells{{u"期初应付款"_s, u"300"_s}}));
    EXPECT_EQ(WrittenCells(KindNamed(kOpeningDebts), {u"200"_s, u"0"_s}, u"/批发客户"_s),
              (Cells{{u"期初应收款"_s, u"200"_s}}));
    EXPECT_EQ(WrittenCells(KindNamed(kOpeningDebts), {u"1"_s, u"2"_s}, u"/其它"_s), Cells{});
    EXPECT_EQ(WrittenCells(KindNamed(kOpeningSpending), {u"50"_s, u"7"_s}, {}),
              (Cells{{u"期初消费金额"_s, u"50"_s}, {u"期初消费积分"_s, u"7"_s}}));
    // The answer is written as a number and not as typed, so 1e3 shows as 1000.
    EXPECT_EQ(WrittenCells(KindNamed(kOpeningAssets), {u"1e3"_s}, {}), (Cells{{u"期初金额"_s, u"1000"_s}}));
}

TEST(OpeningChanges, FailuresShowOneTextAndRefusalsAsTheyCome)
{
    const QString noRight = u"对不起，您没有此项操作的权限。"_s;
    // An empty message means success. An empty reply counts as a failure, just like false.
    const QList<QPair<QString, QString>> cases{{u"true"_s, {}},
                                               {u"false"_s, u"操作失败。"_s},
                                               {u"操作失败。"_s, u"操作失败。"_s},
                                               {{}, u"操作失败。"_s},
                                               {noRight, noRight}};
    for (const auto &[reply, shown] : cases)
        EXPECT_EQ(ChangeReplyMessage(reply), shown) << reply.toStdString();
}

TEST(OpeningChanges, ALendingLineGoesOnlyWithoutQuantitiesOrMoney)
{
    EXPECT_EQ(LendingLineSql(5), u"select * from goodsinout where id=5"_s);
    // The delete repeats the conditions in its own where clause, so a line that gained a quantity
    // since it was read stays. coalesce makes a null count as 0, and money below 0.005 either way
    // counts as none.
    EXPECT_EQ(LendingDeleteSql(5),
              u"delete from goodsinout where id=5 and coalesce(qcjjnumber,0)=0 and coalesce(qcjcnumber,0)=0 "
              u"and coalesce(jjnumber,0)=0 and coalesce(jcnumber,0)=0 and abs(coalesce(qcjjmoney,0))<0.005 "
              u"and abs(coalesce(qcjcmoney,0))<0.005 and abs(coalesce(jjmoney,0))<0.005 "
              u"and abs(coalesce(jcmoney,0))<0.005"_s);

    const QStringList columns{u"qcjjnumber"_s, u"qcjcnumber"_s, u"jjnumber"_s, u"jcnumber"_s,
                              u"qcjjmoney"_s,  u"qcjcmoney"_s,  u"jjmoney"_s,  u"jcmoney"_s};
    // Builds a result of one row; the values must follow the order of columns.
    const auto line = [&](const QVariantList &values) {
        QList<db::Column> typed;
        for (const QString &column : columns)
            typed.append({column, db::ColumnType::Float});
        db::RowSet rows(typed);
        rows.append(values);
        return rows;
    };
    const QVariant null;
    struct Case {
        QVariantList values;
        QString beforeDelete, afterDelete;
    };
    // Before the delete only quantities refuse, and money is left to the statement itself. Once it
    // has run, remaining money explains why the line is still there. The limit is strict: 0.004
    // passes, while -0.005 does not.
    const QList<Case> cases{
        {{0, 0, 0, 0, 0, 0, 0, 0}, {}, {}},
        {{null, null, null, null, 0.004, -0.004, null, null}, {}, {}},
        {{0, 0, 1, 0, 0, 0, 0, 0}, kLendingQuantityLeft, kLendingQuantityLeft},
        {{0, 0, 0, 0, 0, 0, 2.5, 0}, {}, kLendingMoneyLeft},
        {{0, 0, 0, 0, -0.005, 0, 0, 0}, {}, kLendingMoneyLeft},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(LendingDeleteRefusal(line(c.values), false), c.beforeDelete);
        EXPECT_EQ(LendingDeleteRefusal(line(c.values), true), c.afterDelete);
    }
    // No row at all means the line was already gone.
    EXPECT_EQ(LendingDeleteRefusal(db::RowSet(), false), kLineGone);
}

} // namespace opening_changes_test
