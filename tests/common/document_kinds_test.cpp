/*
 * Pins down the table of document kinds by asking it questions. KindsWhere runs a predicate over
 * the whole table and collects the matching names, and the tests compare them with complete sets,
 * so a kind that wrongly gains or loses a property fails as well as one that is missing. Other
 * tests look up single kinds by name or entry name and check the texts and rights derived from
 * them. The last one checks the SQL lists, where order counts.
 */
#include "common/document_kinds.h"

#include <QMap>
#include <QSet>
#include <gtest/gtest.h>

namespace document_kinds_test {

using namespace kalvo;
using namespace Qt::StringLiterals;

// The names of the kinds for which `question` holds.
template <typename Question>
QSet<QString> KindsWhere(Question question)
{
    // A set ignores table order and merges equal names, so a duplicated kind has to be caught by
    // comparing sizes.
    QSet<QString> names;
    for (const DocumentKind &kind : DocumentKinds())
        if (question(kind))
            names << kind.name;
    return names;
}

// Adding a kind to the table means updating the counts here and each set below whose question it
// answers.
TEST(DocumentKinds, EveryKindOnceWithItsFamily)
{
    EXPECT_EQ(DocumentKinds().size(), 42);
    // The set keeps equal names once, so matching sizes prove that no name occurs twice in the
    // table.
    EXPECT_EQ(KindsWhere([](const DocumentKind &) { return true; }).size(), DocumentKinds().size());
    EXPECT_EQ(KindsWhere([](const DocumentKind &k) { return k.family == KindFamily::Sales; }),
              (QSet{u"零售单"_s, u"批发单"_s, u"销售退货单"_s, u"借转销售单"_s, u"零售订单"_s, u"销售订单"_s}));
    EXPECT_EQ(KindsWhere([](const DocumentKind &k) { return k.family == KindFamily::Purchase; }),
              (QSet{u"进货单"_s, u"进货退货单"_s, u"借进转进货单"_s, u"进货订单"_s}));
    EXPECT_EQ(KindsWhere([](const DocumentKind &k) { return k.order; }),
              (QSet{u"进货订单"_s, u"零售订单"_s, u"销售订单"_s}));
    EXPECT_EQ(KindsWhere([](const DocumentKind &k) { return k.returns; }), (QSet{u"进货退货单"_s, u"销售退货单"_s}));
    EXPECT_EQ(KindsWhere([](const DocumentKind &k) { return k.goodsLines(); }).size(), 22);
    EXPECT_FALSE(KindNamed(u"收款单").goodsLines());
    EXPECT_FALSE(KindNamed(u"会计凭证").goodsLines());
}

// These properties overlap without being the same, so one cannot stand in for another: orders are
// discounted sales but have no sales profit line, while 销售退货单 has the profit line but is not a
// discounted sale.
TEST(DocumentKinds, SalesQuestionsHoldDifferentSets)
{
    EXPECT_EQ(KindsWhere([](const DocumentKind &k) { return k.discountedSale; }),
              (QSet{u"零售单"_s, u"批发单"_s, u"零售订单"_s, u"销售订单"_s}));
    EXPECT_EQ(KindsWhere([](const DocumentKind &k) { return k.profit == ProfitLine::Sales; }),
              (QSet{u"零售单"_s, u"批发单"_s, u"销售退货单"_s, u"借转销售单"_s}));
    EXPECT_EQ(KindsWhere([](const DocumentKind &k) { return k.retail; }), (QSet{u"零售单"_s, u"零售订单"_s}));
    EXPECT_EQ(KindsWhere([](const DocumentKind &k) { return k.salesBill; }), (QSet{u"零售单"_s, u"批发单"_s}));
    EXPECT_EQ(KindsWhere([](const DocumentKind &k) { return k.printsDealAmount; }),
              (QSet{u"进货单"_s, u"进货退货单"_s, u"零售单"_s, u"批发单"_s, u"销售退货单"_s}));
    EXPECT_EQ(KindsWhere([](const DocumentKind &k) { return k.profit == ProfitLine::Expense; }),
              (QSet{u"现金费用单"_s, u"一般费用单"_s}));
    EXPECT_EQ(KindNamed(u"其它收入单").profit, ProfitLine::OtherIncome);
}

// Comparing the whole map also proves that no kind besides these three orders names a bill to be
// delivered as.
TEST(DocumentKinds, OrdersAreDeliveredAsTheirBills)
{
    QMap<QString, QString> delivered;
    for (const DocumentKind &kind : DocumentKinds())
        if (!kind.deliveredAs.isEmpty())
            delivered.insert(kind.name, kind.deliveredAs);
    EXPECT_EQ(delivered,
              (QMap<QString, QString>{
                  {u"进货订单"_s, u"进货单"_s}, {u"零售订单"_s, u"零售单"_s}, {u"销售订单"_s, u"批发单"_s}}));
}

// The kinds that turn a loan into a sale or purchase still belong to their loan side: 借转销售单 is
// Lent here and also counts for the sales profit line.
TEST(DocumentKinds, StockAndLendingQuestions)
{
    EXPECT_EQ(KindsWhere([](const DocumentKind &k) { return k.bothWays; }),
              (QSet{u"同价调拨单"_s, u"变价调拨单"_s, u"拆装/生产单"_s}));
    EXPECT_EQ(KindsWhere([](const DocumentKind &k) { return k.loan == Loan::Lent; }),
              (QSet{u"借出单"_s, u"借出还回单"_s, u"借转销售单"_s}));
    EXPECT_EQ(KindsWhere([](const DocumentKind &k) { return k.loan == Loan::Borrowed; }),
              (QSet{u"借进单"_s, u"借进还出单"_s, u"借进转进货单"_s}));
}

TEST(DocumentKinds, EveryKindButTheVoucherIsDescribed)
{
    EXPECT_EQ(KindsWhere([](const DocumentKind &k) { return k.description.isEmpty(); }), QSet{u"会计凭证"_s});
    // The words in braces are placeholders and belong to the stored text, so renaming one changes
    // the table entry.
    EXPECT_EQ(KindNamed(u"同价调拨单").description,
              u"同价调拨【{item}】等商品从【{outStore}】到【{inStore}】：{agent}"_s);
    EXPECT_EQ(KindNamed(u"零售单").description, KindNamed(u"批发单").description);
    EXPECT_EQ(KindNamed(u"零售订单").description, KindNamed(u"销售订单").description);
}

// A kind holds one price source and one settlement, so the sets for different values cannot
// overlap.
TEST(DocumentKinds, PriceSourceAndSettlement)
{
    const auto priced = [](PriceSource source) {
        return KindsWhere([source](const DocumentKind &k) { return k.price == source; });
    };
    EXPECT_EQ(priced(PriceSource::PurchasePrice),
              (QSet{u"进货单"_s, u"进货退货单"_s, u"借进转进货单"_s, u"进货订单"_s}));
    EXPECT_EQ(priced(PriceSource::RetailPrice), (QSet{u"零售单"_s, u"零售订单"_s}));
    EXPECT_EQ(priced(PriceSource::CustomerPrice), (QSet{u"批发单"_s, u"销售退货单"_s, u"借转销售单"_s, u"销售订单"_s}));
    EXPECT_EQ(priced(PriceSource::TransferPrice), QSet{u"变价调拨单"_s});
    EXPECT_EQ(priced(PriceSource::ReceivingStoreValue), QSet{u"报溢单"_s});
    EXPECT_EQ(priced(PriceSource::SendingStoreValue), QSet{u"报损单"_s});
    const auto settling = [](Settlement settlement) {
        return KindsWhere([settlement](const DocumentKind &k) { return k.settlement == settlement; });
    };
    // Returns settle on the opposite side: 销售退货单 raises the payable like a purchase, and 进货退货单
    // raises the receivable like a sale.
    EXPECT_EQ(settling(Settlement::RaisesPayable), (QSet{u"进货单"_s, u"借进转进货单"_s, u"销售退货单"_s}));
    EXPECT_EQ(settling(Settlement::RaisesReceivable),
              (QSet{u"进货退货单"_s, u"零售单"_s, u"批发单"_s, u"借转销售单"_s}));
}

TEST(DocumentKinds, EntryNamesCaptionsAndRights)
{
    // Comparing addresses shows that both lookups return a reference to the same table entry, not
    // a copy.
    EXPECT_EQ(&KindOfEntryName(u"拆装/生产单录入"), &KindNamed(kind::kAssembly));
    EXPECT_EQ(KindNamed(u"批发单").entryName(), u"批发单录入"_s);
    EXPECT_EQ(KindNamed(u"销售订单").caption, u"批发订单"_s);
    // 销售订单 is the one kind with a caption of its own; for the others it is empty.
    EXPECT_EQ(KindsWhere([](const DocumentKind &k) { return !k.caption.isEmpty(); }).size(), 1);
    // 零售单 and 批发单 share the rights of 销售单, whereas 进货退货单 forms its right from its own name.
    EXPECT_EQ(KindNamed(u"零售单").entryRight(), u"销售单录入权限"_s);
    EXPECT_EQ(KindNamed(u"批发单").auditRight(), u"销售单审核权限"_s);
    EXPECT_EQ(KindNamed(u"进货退货单").auditRight(), u"进货退货单审核权限"_s);
    // A failed lookup still returns a kind, one whose known() is false, so callers can test it
    // without a null check. The bare suffix 录入 and an empty name count as unknown too.
    for (const QString &name : {u"零售单模板"_s, u"录入"_s, QString()}) {
        EXPECT_FALSE(KindNamed(name).known()) << name.toStdString();
        EXPECT_FALSE(KindOfEntryName(name).known()) << name.toStdString();
    }
    // The entry name needs its suffix; the plain kind name does not match.
    EXPECT_FALSE(KindOfEntryName(u"零售单").known());
    EXPECT_EQ(EntryStem(u"拆装/生产单录入"_s), kind::kAssembly);
    // A text shorter than the suffix has no stem and gives an empty string.
    EXPECT_EQ(EntryStem(u"录"_s), QString());
}

// Here the order is part of the result: names come quoted and comma-separated as they stand in the
// table, so moving table rows changes the SQL text. When nothing matches, the list is an empty
// string.
TEST(DocumentKinds, SqlListsInTheTablesOrder)
{
    const struct Case {
        const char *what;
        // Each lambda has its own type, so std::function is needed to keep them in one array.
        std::function<bool(const DocumentKind &)> wanted;
        QString sql;
    } cases[] = {
        {"lent", [](const DocumentKind &k) { return k.loan == Loan::Lent; }, u"'借出单','借出还回单','借转销售单'"_s},
        {"borrowed", [](const DocumentKind &k) { return k.loan == Loan::Borrowed; },
         u"'借进单','借进还出单','借进转进货单'"_s},
        {"sales", [](const DocumentKind &k) { return k.profit == ProfitLine::Sales; },
         u"'零售单','批发单','销售退货单','借转销售单'"_s},
        {"none", [](const DocumentKind &) { return false; }, QString()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(KindListSql(c.wanted), c.sql) << c.what;
}

} // namespace document_kinds_test
