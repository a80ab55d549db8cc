// 会计凭证: each line moves its subject by its debit and credit amounts,
// by the side of the subject; no stock and no partner moves. The audit
// refuses a voucher whose debit and credit totals differ as written.

#include "common/wire_number.h"
#include "server/posting/posting_families.h"
#include "server/posting/subject_movement.h"
#include "server/transaction/refusal.h"

using namespace Qt::StringLiterals;

namespace kalvo::server::posting {
namespace {

// Assets and costs rise by their debits; every other subject rises by its credits.
bool IsDebitSide(const QString &classPath)
{
    return classPath.contains(u"资产类"_s) || classPath.contains(u"费用成本类"_s);
}

void BookLine(Posting &posting, const Record &line)
{
    Record *subject = posting.subject(line.integer(u"subjectid"));
    if (!subject)
        return;
    const double debit = line.number(u"debit");
    const double credit = line.number(u"lender");
    const double change = IsDebitSide(subject->text(u"class")) ? debit - credit : credit - debit;
    SubjectMovement(posting, subject, change, BySign(change));
}

// The totals compared as the voucher window writes them, to 15 significant digits.
void CheckBalance(const Posting &posting)
{
    double debit = 0;
    double credit = 0;
    for (const Record *line : posting.lines()) {
        debit += line->number(u"debit");
        credit += line->number(u"lender");
    }
    if (FormatWireNumber(debit) != FormatWireNumber(credit))
        Refuse(u"借方合计与贷方合计不等，请检查。"_s);
}

void AuditVoucher(Posting &posting)
{
    CheckBalance(posting);
    for (const Record *line : posting.lines())
        BookLine(posting, *line);
}

void ReverseVoucher(Posting &posting)
{
    for (const Record *line : posting.lines())
        BookLine(posting, *line);
}

} // namespace

QList<KindBlocks> VoucherKinds()
{
    KindBlocks voucher = Kind(u"会计凭证"_s, AuditVoucher, ReverseVoucher, {});
    voucher.reversalDateRefusal = u"本会计凭证的日期小于本月的起始日期，不能进行红字反冲。"_s;
    return {voucher};
}

} // namespace kalvo::server::posting
