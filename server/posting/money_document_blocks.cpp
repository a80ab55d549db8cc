// The money documents without goods: 现金费用单, 一般费用单, 其它收入单,
// 提现/存现/转帐单, the fixed-asset and prepaid-expense documents, the fund
// adjustments and the period transfers. One shape: each line's subject moves
// by its amount (up or down by the kind), then one counterpart takes the
// lines' total: a subject by name, the header's account, or the settlement
// with the partner. The kinds differ only in the data below.

#include "common/system_subjects.h"
#include "server/posting/block_checks.h"
#include "server/posting/partner_settlement.h"
#include "server/posting/posting_families.h"
#include "server/posting/subject_movement.h"

#include <functional>

using namespace Qt::StringLiterals;

namespace kalvo::server::posting {
namespace {

// What takes the lines' total after their walk, and the subjects it finds by name.
struct Counterpart {
    std::function<void(Posting &, double total)> book;
    QStringList subjects;
};

// `name` moves by `sign` times a total that is not 0 (`evenAtZero`: by any total).
Counterpart Named(const QString &name, double sign, bool evenAtZero = false)
{
    return {[name, sign, evenAtZero](Posting &posting, double total) {
                if (total != 0 || evenAtZero)
                    SubjectMovement(posting, name, sign * total, Toward(sign, total));
            },
            {name}};
}

// The header's account moves by `sign` times a total that is not 0; an audit refuses an empty one.
Counterpart Account(double sign)
{
    return {[sign](Posting &posting, double total) {
                if (total != 0) {
                    AccountMovement(posting, sign * total, Toward(sign, total),
                                    sign > 0 ? text::kEnterReceivingAccount : text::kEnterPaymentAccount);
                }
            },
            {}};
}

Counterpart Settlement(SettlementForm form, JournalRule owedJournal)
{
    return {
        [form, owedJournal](Posting &posting, double total) { PartnerSettlement(posting, form, total, owedJournal); },
        {SettlementSubject(form)}};
}

struct MoneyDocumentKind {
    QString kind;
    QString noLines; // the audit's refusal of a document without lines
    double lineSign; // +1: the lines' subjects rise by their amounts; -1: they fall
    Counterpart counterpart;
};

void PostMoneyDocument(Posting &posting, const MoneyDocumentKind &kind)
{
    if (posting.isAudit())
        RequireLines(posting, kind.noLines);
    kind.counterpart.book(posting, SubjectLineWalk(posting, kind.lineSign));
}

KindBlocks MoneyDocumentKindBlocks(const MoneyDocumentKind &kind)
{
    const auto post = [kind](Posting &posting) { PostMoneyDocument(posting, kind); };
    return Kind(kind.kind, post, post, kind.counterpart.subjects);
}

} // namespace

QList<KindBlocks> MoneyDocumentKinds()
{
    const QString fixedAssets = u"请录入固定资产项目。"_s;
    const QList<MoneyDocumentKind> kinds = {
        {u"现金费用单"_s, text::kEnterExpenseItems, 1, Named(subject::kCash, -1, true)},
        {u"一般费用单"_s, text::kEnterExpenseItems, 1, Settlement(SettlementForm::Paying, Increase)},
        {u"其它收入单"_s, u"请录入其它收入项目。"_s, 1, Settlement(SettlementForm::Receiving, Increase)},
        {u"提现/存现/转帐单"_s, text::kEnterReceivingAccount, 1, Account(-1)},
        {u"固定资产购置单"_s, fixedAssets, 1, Settlement(SettlementForm::Paying, BySign)},
        {u"固定资产变卖单"_s, fixedAssets, -1, Settlement(SettlementForm::Receiving, BySign)},
        {u"固定资产折旧单"_s, fixedAssets, -1, Named(subject::kDepreciation, 1)},
        {u"待摊费用发生单"_s, text::kEnterPaymentAccount, -1, Named(subject::kPrepaidExpenses, 1)},
        {u"待摊费用摊销单"_s, text::kEnterExpenseItems, 1, Named(subject::kPrepaidExpenses, -1)},
        {u"资金减少单"_s, text::kEnterExpenseItems, 1, Account(-1)},
        {u"资金增加单"_s, text::kEnterIncomeItems, 1, Account(1)},
        {u"收入转期初单"_s, text::kEnterIncomeItems, -1, Named(subject::kOpeningCapital, 1)},
        {u"费用转期初单"_s, text::kEnterExpenseItems, -1, Named(subject::kOpeningCapital, -1)},
    };
    QList<KindBlocks> blocks;
    for (const MoneyDocumentKind &kind : kinds)
        blocks << MoneyDocumentKindBlocks(kind);
    return blocks;
}

} // namespace kalvo::server::posting
