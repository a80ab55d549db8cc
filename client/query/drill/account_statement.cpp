/*
 * Turns the document lines of one partner into statement rows that carry a running balance.
 * AccountStatement takes the opening balance first, then opens the set on the lines query and
 * walks the rows it holds. StatementRows cuts the lines into documents wherever the id changes, so
 * lines of one document must arrive next to each other. One Statement keeps the balance across all
 * documents, which makes their order part of the result.
 */
#include "client/query/drill/account_statement.h"

#include "client/query/drill/partner_ledger.h"
#include "client/core/client_dataset.h"
#include "client/core/detail_kinds.h"
#include "common/decimal_text.h"
#include "common/document_kinds.h"
#include "platform/db/row_set.h"

#include <cmath>

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

// The columns of a statement row.
enum Column {
    // The values are positions in the row, so their order is that of the cells; a new one goes
    // before ColumnCount, which sizes each row.
    Id,
    Date,
    Kind,
    Number,
    Description,
    GoodsNumber,
    GoodsName,
    Quantity,
    Price,
    Amount,
    Increase,
    Decrease,
    Balance,
    ColumnCount
};

// Sums of doubles rarely meet the stored deal exactly: 0.1 + 0.2 - 0.3 leaves about 5.6e-17, which
// must not become a row.
constexpr double kHalfCent = 0.005;

QVariantList NewRow(const QVariant &id)
{
    QVariantList row(ColumnCount);
    row[Id] = id;
    return row;
}

// A statement walk over the lines of one partner.
class Statement
{
public:
    Statement(double opening, bool receivable) : balance_(opening), receivable_(receivable) {}

    void addDocument(const QList<db::Row> &lines)
    {
        // The document's own fields repeat on each joined line, so the first one speaks for them;
        // `lines` must not be empty.
        const db::Row &head = lines.first();
        const DocumentKind &kind = KindNamed(head.text(u"djtype"));
        if (kind.settlement == Settlement::None) {
            addOtherDocument(lines);
            return;
        }
        // The lines raise a receivable or a payable; the gap and the payment go the other way.
        const bool linesIncrease = receivable_ == (kind.settlement == Settlement::RaisesReceivable);
        double total = 0;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const db::Row &line = lines[i];
            QVariantList row = NewRow(head.value(u"id"));
            if (i == 0)
                copyHead(row, head);
            row[GoodsNumber] = line.value(u"goodsnumber");
            row[GoodsName] = line.value(u"goodsname");
            row[Price] = NumberText(line.value(u"price"));
            const double sign = kind.returns ? -1 : 1;
            const double amount = sign * line.number(u"je");
            // The left outer join gives a document without goods lines a single line with null
            // goods fields; quantity and amount then stay blank, but the row is still posted.
            if (!line.value(u"je").isNull()) {
                row[Quantity] = PlainDecimalText(sign * line.number(u"number"));
                row[Amount] = PlainDecimalText(amount);
            }
            total += amount;
            post(row, linesIncrease, amount);
        }
        const double gap = total - head.number(u"cjmoney");
        if (std::abs(gap) >= kHalfCent)
            post(NewRow(head.value(u"id")), !linesIncrease, gap);
        const double paid = head.number(u"sfmoney");
        if (paid != 0)
            post(NewRow(head.value(u"id")), !linesIncrease, paid);
    }

    QList<QVariantList> rows;

private:
    static QVariant NumberText(const QVariant &value)
    {
        return value.isNull() ? QVariant() : QVariant(PlainDecimalText(value.toDouble()));
    }

    static void copyHead(QVariantList &row, const db::Row &head)
    {
        row[Date] = head.value(u"rq");
        row[Kind] = head.value(u"djtype");
        row[Number] = head.value(u"djnumber");
    }

    // A document without goods: its own increase and decrease, once.
    void addOtherDocument(const QList<db::Row> &lines)
    {
        const db::Row &head = lines.first();
        QVariantList first = NewRow(head.value(u"id"));
        copyHead(first, head);
        const double increase = head.number(u"zjmoney"), decrease = head.number(u"jsmoney");
        first[Increase] = increase;
        first[Decrease] = decrease;
        balance_ += increase - decrease;
        first[Balance] = balance_;
        rows << first;
        // Later lines repeat the same document amounts, so they show only the id and the balance
        // reached; booking them again would count the document twice.
        for (qsizetype i = 1; i < lines.size(); ++i) {
            QVariantList later = NewRow(head.value(u"id"));
            later[Balance] = balance_;
            rows << later;
        }
    }

    // Books `amount` on the increase or the decrease, the other side 0.
    void post(QVariantList row, bool increase, double amount)
    {
        // A negative amount stays on its side and moves the balance the opposite way.
        row[Increase] = increase ? amount : 0.0;
        row[Decrease] = increase ? 0.0 : amount;
        balance_ += increase ? amount : -amount;
        row[Balance] = balance_;
        rows << row;
    }

    double balance_;
    bool receivable_;
};

} // namespace

QString StatementKind(const Partner &partner)
{
    return partner.customer ? dkind::kReceivableStatement : dkind::kPayableStatement;
}

QString StatementLinesSql(const Partner &partner, const LedgerPeriod &period)
{
    // The outer joins keep documents that have no goods lines; ordering by id within the date
    // keeps a document's lines adjacent, as StatementRows needs.
    return u"select maincheck.id as id,maincheck.rq as rq,maincheck.number as djnumber,maincheck.djtype as djtype,"
           u"goods.number as goodsnumber,goods.name as goodsname,detailcheck.number as number,"
           u"detailcheck.price as price,detailcheck.je as je,maincheck.sfmoney as sfmoney,"
           u"maincheck.cjmoney as cjmoney,maincheck.increase as zjmoney,maincheck.decrease as jsmoney "
           u"from maincheck left outer join detailcheck on maincheck.id=detailcheck.checkid "
           u"left outer join goods on detailcheck.goodsid=goods.id where "_s +
           CountedDocuments() + u" and maincheck.customerid="_s + QString::number(partner.id) + u" and "_s +
           InPeriod(period) +
           u" and (maincheck.increase<>0 or maincheck.decrease<>0) "
           u"order by maincheck.rq,maincheck.id"_s;
}

QList<QVariantList> StatementRows(const db::RowSet &lines, double opening, bool receivable)
{
    Statement statement(opening, receivable);
    QList<db::Row> document;
    for (const db::Row &line : lines) {
        if (!document.isEmpty() && document.first().integer(u"id") != line.integer(u"id")) {
            statement.addDocument(document);
            document.clear();
        }
        document << line;
    }
    // No change of id follows the last document, so it is booked here; an empty result has none.
    if (!document.isEmpty())
        statement.addDocument(document);
    return statement.rows;
}

Ledger AccountStatement(ClientDataSet &set, const Partner &partner, const LedgerPeriod &period)
{
    const double opening = PartnerOpening(set, partner, period);
    set.open(StatementLinesSql(partner, period));
    return {PartnerContents(partner, opening, period), StatementRows(set.rows(), opening, partner.customer)};
}

} // namespace kalvo::client
