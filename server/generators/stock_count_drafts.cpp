#include "server/generators/stock_count_drafts.h"

#include "common/quantity.h"
#include "common/replies.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "server/generators/client_select.h"
#include "server/generators/draft_documents.h"
#include "server/generators/generators_log.h"
#include "server/session/tglasses.h"
#include "server/writers/document_rights.h"
#include "server/writers/operator_scope.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace kalvo::server {
namespace {

constexpr qsizetype kLinesPerCountDraft = 30;
// A quotient such as 0.29 is 0.28999… in binary; cut after this nudge it stays 0.29.
constexpr double kCutTolerance = 1e-9;

const QString kSurplus = u"报溢单"_s;
const QString kLoss = u"报损单"_s;

struct CountRow {
    qint64 goodsId = 0;
    qint64 storeId = 0;
    double stock = 0;
    double value = 0;
    double counted = 0;
};

struct Section {
    QString kind;
    QString storeColumn;
    qint64 firstStore = 0;
    double sign = 1; // the line's quantity is sign × (counted − stock), taken when positive
};

// The count's rows; a row without one of the columns throws DbError.
QList<CountRow> CountRows(const db::RowSet &rows)
{
    QList<CountRow> count;
    for (const db::Row &row : rows)
        count.append({row.integer(u"goodsid"), row.integer(u"storeid"), row.number(u"kcnumber"), row.number(u"kcmoney"),
                      row.number(u"reallynumber")});
    return count;
}

double PurchasePrice(db::Connection &db, qint64 goodsId)
{
    const db::RowSet rows = db.query(u"SELECT jhprice FROM goods WHERE id = ?"_s, {goodsId});
    return rows.isEmpty() ? 0.0 : rows.first().number(0);
}

// The unit cost of the stock, cut toward zero to cents; the last purchase price without stock.
double UnitCost(db::Connection &db, const CountRow &row)
{
    if (row.stock == 0)
        return PurchasePrice(db, row.goodsId);
    const double cents = row.value / row.stock * 100;
    return std::trunc(cents + std::copysign(kCutTolerance, cents)) / 100;
}

// Writes the drafts of one direction; false when one of them fails.
bool WriteSection(Tglasses &session, const QList<CountRow> &rows, const Section &section)
{
    db::Connection &db = session.db();
    Draft draft{section.kind, {}, section.storeColumn, section.firstStore, {}};
    for (const CountRow &row : rows) {
        const double quantity = QuantityAtPrecision(section.sign * (row.counted - row.stock));
        if (quantity <= 0)
            continue;
        draft.lines.append({row.goodsId, quantity, UnitCost(db, row)});
        if (draft.lines.size() < kLinesPerCountDraft)
            continue;
        if (!WriteDraft(session, draft))
            return false;
        draft.lines.clear();
        draft.referenceId = row.storeId;
    }
    return draft.lines.isEmpty() || WriteDraft(session, draft);
}

// Why the operator's scope keeps him from settling the count, or empty: a row of another store.
QString ScopeRefusal(Tglasses &session, const QList<CountRow> &count)
{
    const OperatorScope scope = OperatorScope::Of(session);
    for (const CountRow &row : count)
        if (QString refusal = scope.storeRefusal(row.storeId); !refusal.isEmpty())
            return refusal;
    return {};
}

} // namespace

QString PypkQdetail(Tglasses &session, const QStringList &args)
{
    if (!MayEnter(session, kSurplus) || !MayEnter(session, kLoss))
        return reply::kNoRight;
    const auto rows = ReadClientSelect(session, args[0]);
    if (!rows)
        return reply::kFalse;
    try {
        const QList<CountRow> count = CountRows(*rows);
        if (const QString refusal = ScopeRefusal(session, count); !refusal.isEmpty())
            return refusal;
        const qint64 firstStore = count.isEmpty() ? 0 : count.first().storeId;
        const qint64 lastStore = count.isEmpty() ? 0 : count.last().storeId;
        if (!WriteSection(session, count, {kSurplus, u"jhstoreid"_s, firstStore, 1}) ||
            !WriteSection(session, count, {kLoss, u"chstoreid"_s, lastStore, -1}))
            return reply::kFalse;
    } catch (const db::DbError &e) {
        qCWarning(lcGenerators).noquote() << "pypk_qdetail failed:" << e.message();
        return reply::kFalse;
    }
    return u"自动盘盈盘亏已完成，所生成的盘盈，盘亏单已放入业务草稿。"_s;
}

} // namespace kalvo::server
