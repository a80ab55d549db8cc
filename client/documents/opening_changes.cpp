/*
 * Turns the loaded texts of an opening row into dialog defaults, and the dialog's answers into the
 * cells to write. OfferFor puts the row's values into one plain number format, and ChangesNothing
 * later compares the answers with those texts. For lending lines, a guarded delete is paired with
 * LendingDeleteRefusal, which explains from a read of the line why it has to stay. Both work from
 * the same column lists and money limit.
 */
#include "client/documents/opening_changes.h"

#include "common/decimal_text.h"
#include "common/partner_classes.h"
#include "common/wire_number.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

const QStringList kLendingQuantities{u"qcjjnumber"_s, u"qcjcnumber"_s, u"jjnumber"_s, u"jcnumber"_s};
const QStringList kLendingMoney{u"qcjjmoney"_s, u"qcjcmoney"_s, u"jjmoney"_s, u"jcmoney"_s};
// Division residues of money are smaller than this.
constexpr double kMoneyResidue = 0.005;

double Number(const QString &text)
{
    return ParseWireNumber(text).value_or(0);
}

QString Plain(const QString &text)
{
    return PlainDecimalText(Number(text));
}

} // namespace

OpeningOffer OfferFor(const OpeningKindDef &kind, const QStringList &values, double lastCostPrice)
{
    OpeningOffer offer;
    for (const QString &value : values)
        offer.own << Plain(value);
    offer.defaults = offer.own;
    // Only the default takes the last cost price; the own text stays at zero, so confirming a
    // non-zero offered price counts as a change.
    if (kind.isStock() && offer.own.size() == 2 && Number(offer.own[1]) == 0)
        offer.defaults[1] = PlainDecimalText(lastCostPrice);
    return offer;
}

bool ChangesNothing(const OpeningOffer &offer, const QStringList &answers)
{
    // This compares texts, not numbers: an own "5" answered as "5.0" is a change.
    return answers == offer.own;
}

QList<QPair<QString, QString>> WrittenCells(const OpeningKindDef &kind, const QStringList &answers,
                                            const QString &partnerClass)
{
    QList<double> n;
    for (const QString &answer : answers)
        n << Number(answer);
    if (kind.isStock() && n.size() == 2)
        return {{u"期初数量"_s, PlainDecimalText(n[0])},
                {u"期初成本价"_s, PlainDecimalText(n[1])},
                {u"期初金额"_s, PlainDecimalText(n[0] * n[1])}};
    if (kind.name == kOpeningDebts && n.size() == 2) {
        QList<QPair<QString, QString>> cells;
        // The two debts are netted onto one side: receivable 100 and payable 30 give a supplier a
        // payable of -70, or a customer a receivable of 70. A partner of neither class gets no
        // cells.
        const PartnerClass partner = PartnerClassOf(partnerClass);
        if (partner == PartnerClass::Supplier)
            cells.append({u"期初应付款"_s, PlainDecimalText(n[1] - n[0])});
        if (IsCustomer(partner))
            cells.append({u"期初应收款"_s, PlainDecimalText(n[0] - n[1])});
        return cells;
    }
    QList<QPair<QString, QString>> cells;
    for (qsizetype i = 0; i < std::min(n.size(), kind.offeredCells.size()); ++i)
        cells.append({kind.offeredCells[i], PlainDecimalText(n[i])});
    return cells;
}

QString ChangeReplyMessage(const QString &reply)
{
    if (reply == u"true"_s)
        return {};
    if (reply.isEmpty() || reply == u"false"_s || reply == u"操作失败。"_s)
        return u"操作失败。"_s;
    return reply;
}

QString LendingLineSql(qint64 id)
{
    return u"select * from goodsinout where id="_s + QString::number(id);
}

QString LendingDeleteSql(qint64 id)
{
    // The conditions are tested again by the delete itself, so a line that gained a quantity since
    // it was read stays. Money of 0.004 does not hold it back, 0.005 does.
    QString sql = u"delete from goodsinout where id="_s + QString::number(id);
    for (const QString &quantity : kLendingQuantities)
        sql += u" and coalesce(%1,0)=0"_s.arg(quantity);
    for (const QString &money : kLendingMoney)
        sql += u" and abs(coalesce(%1,0))<%2"_s.arg(money, PlainDecimalText(kMoneyResidue));
    return sql;
}

QString LendingDeleteRefusal(const db::RowSet &rows, bool money)
{
    if (rows.isEmpty())
        return kLineGone;
    const db::Row line = rows.first();
    const auto any = [&](const QStringList &columns, auto left) {
        return std::any_of(columns.begin(), columns.end(), [&](const QString &c) { return left(line.number(c)); });
    };
    if (any(kLendingQuantities, [](double n) { return n != 0; }))
        return kLendingQuantityLeft;
    if (money && any(kLendingMoney, [](double m) { return std::abs(m) >= kMoneyResidue; }))
        return kLendingMoneyLeft;
    return {};
}

} // namespace kalvo::client
