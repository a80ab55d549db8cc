#include "server/generators/stock_query_drafts.h"

#include "common/document_kinds.h"
#include "common/replies.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "server/generators/client_select.h"
#include "server/generators/draft_documents.h"
#include "server/session/tglasses.h"
#include "server/transaction/write_transaction.h"
#include "server/writers/document_rights.h"

#include <QHash>
#include <array>
#include <optional>

using namespace Qt::StringLiterals;

namespace kalvo::server {
namespace {

const QString kFailed = u"false;"_s;
constexpr qsizetype kLinesPerQueryDraft = 170;

// The goods groups in the order their drafts are written: the category prefixes
// of frames, lenses and contact lenses, then every other category.
const std::array<QString, 3> kGroupPrefixes = {u"/镜架"_s, u"/镜片"_s, u"/隐形眼镜"_s};
constexpr int kGroupCount = 4; // the three above and all others

struct StockDraftKind {
    QString kind;
    bool priced = false;
    QString done;
};

struct Goods {
    int group = 0;
    double purchasePrice = 0;
};

// The group of a category; nullopt for a goods without one (NULL).
std::optional<int> GroupOf(const QVariant &category)
{
    if (category.isNull())
        return std::nullopt;
    const QString path = category.toString();
    for (int group = 0; group < int(kGroupPrefixes.size()); ++group)
        if (path.startsWith(kGroupPrefixes[group]))
            return group;
    return kGroupCount - 1;
}

// The goods of the rows' ids that belong to a group, by id.
QHash<qint64, Goods> GoodsOf(db::Connection &db, const QList<qint64> &ids)
{
    QHash<qint64, Goods> goods;
    InTransaction(db, db::TransactionMode::Read, [&] {
        goods.clear();
        for (const qint64 id : ids) {
            if (goods.contains(id))
                continue;
            const db::RowSet rows = db.query(u"SELECT class, jhprice FROM goods WHERE id = ?"_s, {id});
            if (rows.isEmpty())
                continue;
            if (const auto group = GroupOf(rows.first().value(u"class")))
                goods.insert(id, {*group, rows.first().number(u"jhprice")});
        }
    });
    return goods;
}

// The lines of each group in the rows' order; a row whose goods is in no group gives none.
// A row without `id` or `tznumber` throws DbError.
std::array<QList<DraftLine>, kGroupCount> LinesByGroup(db::Connection &db, const db::RowSet &rows, bool priced)
{
    QList<DraftLine> lines;
    QList<qint64> ids;
    for (const db::Row &row : rows) {
        lines.append({row.integer(u"id"), row.number(u"tznumber"), std::nullopt});
        ids.append(lines.last().goodsId);
    }
    const QHash<qint64, Goods> goods = GoodsOf(db, ids);

    std::array<QList<DraftLine>, kGroupCount> groups;
    for (DraftLine line : lines) {
        const auto found = goods.constFind(line.goodsId);
        if (found == goods.cend())
            continue;
        if (priced)
            line.price = found->purchasePrice;
        groups[found->group].append(line);
    }
    return groups;
}

QString MakeStockDrafts(Tglasses &session, const QString &sql, const StockDraftKind &kind)
{
    if (!MayEnter(session, kind.kind))
        return reply::kNoRight;
    db::Connection &db = session.db();
    const auto rows = ReadClientSelect(session, sql);
    if (!rows)
        return kFailed;
    std::array<QList<DraftLine>, kGroupCount> groups;
    try {
        groups = LinesByGroup(db, *rows, kind.priced);
    } catch (const db::DbError &) {
        return kFailed;
    }
    for (const QList<DraftLine> &lines : groups) {
        for (qsizetype first = 0; first < lines.size(); first += kLinesPerQueryDraft) {
            if (!WriteDraft(session, {kind.kind, {}, {}, 0, lines.mid(first, kLinesPerQueryDraft)}))
                return kFailed;
        }
    }
    return kind.done;
}

} // namespace

QString MakejhdQuery(Tglasses &session, const QStringList &args)
{
    static const StockDraftKind purchase{kind::kPurchase, true, u"系统自动生成的进货单已放入业务草稿中。"_s};
    return MakeStockDrafts(session, args[0], purchase);
}

QString MakedbdQuery(Tglasses &session, const QStringList &args)
{
    static const StockDraftKind transfer{u"同价调拨单"_s, false, u"系统自动生成的同价调拨单已放入业务草稿中。"_s};
    return MakeStockDrafts(session, args[0], transfer);
}

} // namespace kalvo::server
