/*
 * Builds one table of the opening kinds and looks a kind up in it by name. Two helpers fill in
 * what the subject kinds share and what the borrowed and lent kinds share, while stock, debts and
 * spending are written out in full. FindOpeningKind builds the table on its first call and hands
 * out pointers into it. The entries are positional, so the field order of OpeningKindDef decides
 * what each text means.
 */
#include "client/documents/opening_kinds.h"

#include "common/document_kinds.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

const OpeningButton kChange{OpeningTool::Change, u"修改期初(&E)"_s, 95};
const OpeningButton kQuery{OpeningTool::Query, u"查询(&Q)"_s};
const OpeningButton kPrint{OpeningTool::Print, u"打印(&P)"_s};
const OpeningButton kClose{OpeningTool::Close, u"退出(&C)"_s};

// These lists copy the buttons above, so they have to stay below them: constants in one source
// file are initialised in the order they are declared.
const QList<OpeningButton> kPartnerButtons{kChange, kQuery, kPrint, kClose};
const QList<OpeningButton> kSubjectButtons{kChange, kPrint, kClose};
const QList<OpeningButton> kBorrowedButtons{{OpeningTool::Add, u"添加(&I)"_s},
                                            {OpeningTool::Change, u"修改(&E)"_s},
                                            {OpeningTool::Delete, u"删除(&D)"_s},
                                            kPrint,
                                            kClose};
const QList<OpeningTotal> kSubjectTotals{{u"期初金额"_s, u"     合计期初金额："_s}};
const QString kSubjectMode = u"其它科目期初"_s;
const QStringList kSubjectCells{u"期初金额"_s};

OpeningKindDef SubjectKind(const QString &name, const QString &ending)
{
    // The empty computed column has no caption, which is how OpeningLines knows that no column of
    // this kind is calculated.
    return {name, EntryStem(name), kSubjectButtons, kSubjectTotals, kSubjectMode, kSubjectCells, {}, ending};
}

// The parameters take quantity before money, but ComputedColumn wants money before quantity. Both
// are plain strings, so a swap would compile and turn the unit price upside down.
OpeningKindDef BorrowedKind(const QString &name, const QString &side, const QString &quantity, const QString &money)
{
    return {name,
            EntryStem(name),
            kBorrowedButtons,
            {{side + u"数量"_s, u"     合计期初"_s + side + u"数量："_s},
             {side + u"金额"_s, u"     合计期初"_s + side + u"金额："_s}},
            {},
            {},
            {u"成本单价"_s, money, quantity},
            {}};
}

QList<OpeningKindDef> Kinds()
{
    // ShownListSql puts a list ending straight after the table name, so each non-empty ending
    // needs its leading blank.
    return {
        {kOpeningStock,
         u"期初库存商品［全部仓库］"_s,
         {kChange, {OpeningTool::ChooseStore, u"选择仓库(&C)"_s, 95}, kQuery, kPrint, kClose},
         {{u"期初数量"_s, u"     合计期初库存数量："_s}, {u"期初金额"_s, u"     合计期初库存金额："_s}},
         u"期初库存商品"_s,
         {u"期初数量"_s, u"期初成本价"_s},
         {u"期初成本价"_s, u"qckcmoney"_s, u"qckcnumber"_s},
         {},
         {u"商品编号"_s, u"商品全名"_s}},
        {kOpeningDebts,
         u"期初应收应付款"_s,
         kPartnerButtons,
         {{u"期初应收款"_s, u"     合计期初应收款："_s}, {u"期初应付款"_s, u"     合计期初应付款："_s}},
         u"期初应收应付款"_s,
         {u"期初应收款"_s, u"期初应付款"_s},
         {},
         u" order by number,name"_s},
        {kOpeningSpending,
         u"期初客户消费金额"_s,
         kPartnerButtons,
         {{u"期初消费金额"_s, u"     期初消费金额合计："_s}, {u"期初消费积分"_s, u"     期初消费积分合计："_s}},
         u"期初客户消费金额"_s,
         {u"期初消费金额"_s, u"期初消费积分"_s},
         {},
         u"  where class like '%客户%' order by number,name"_s},
        SubjectKind(kOpeningCash, u" where name='现金' or class like '%/资产类/银行存款%'"_s),
        SubjectKind(kOpeningAssets, u" where class like '%/资产类/固定资产%'"_s),
        SubjectKind(kOpeningPrepaid, u" where name='待摊费用'"_s),
        BorrowedKind(kOpeningBorrowed, u"借进"_s, u"qcjjnumber"_s, u"qcjjmoney"_s),
        BorrowedKind(kOpeningLent, u"借出"_s, u"qcjcnumber"_s, u"qcjcmoney"_s),
    };
}

} // namespace

const OpeningKindDef *FindOpeningKind(const QString &name)
{
    // The list is static and const, so a returned pointer stays valid for later calls and callers
    // need not copy or free the kind.
    static const QList<OpeningKindDef> kinds = Kinds();
    const auto found =
        std::find_if(kinds.begin(), kinds.end(), [&](const OpeningKindDef &kind) { return kind.name == name; });
    return found == kinds.end() ? nullptr : &*found;
}

} // namespace kalvo::client
