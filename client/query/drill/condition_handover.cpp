/*
 * Fills the condition rows of a detail kind from the current query and the selected grid row. The
 * rows are loaded once into a DetailRows, renamed, filled and overridden in memory, and reach the
 * database only through write(), on the normal path and on the early stop alike. Renames come
 * first because the later steps find their rows by caption.
 */
#include "client/query/drill/condition_handover.h"

#include "client/query/drill/row_values.h"
#include "client/query/query_context.h"
#include "client/query/query_kinds.h"
#include "client/query/query_view.h"
#include "client/query/readset_rows.h"
#include "client/query/result_grid.h"
#include "platform/db/connection.h"

#include <QList>
#include <algorithm>

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

const QString kStoreCaption = u"分店仓库"_s;
const QString kSubjectName = u"科目全名"_s;
const QString kSubjectClass = u"科目类别"_s;
const QString kGoodsName = u"商品全名"_s;
const QString kGoodsClass = u"商品类别"_s;
const QString kPartnerName = u"客商全名"_s;
const QString kPartnerClass = u"客商类别"_s;

// The detail kind's rows as the hand-over changes them, written back together.
class DetailRows
{
public:
    DetailRows(db::Connection &health, const QString &detailKind)
        : health_(health), rows_(ShownReadsetRows(health, detailKind, kConditionRows)), changed_(rows_.size())
    {}

    // For reading and indexing; a change made directly on the list is not marked, and write()
    // would pass it over.
    QList<ReadsetRow> &rows() { return rows_; }

    // Renames the first row captioned `from`.
    void rename(const QString &from, const QString &to)
    {
        for (qsizetype i = 0; i < rows_.size(); ++i)
            if (rows_[i].cfname == from) {
                rows_[i].cfname = to;
                changed_[i] = true;
                return;
            }
    }

    void setContent(qsizetype i, const QString &content)
    {
        rows_[i].content = content;
        changed_[i] = true;
    }

    void setContentOf(const QString &caption, const QString &content)
    {
        for (qsizetype i = 0; i < rows_.size(); ++i)
            if (rows_[i].cfname == caption)
                setContent(i, content);
    }

    bool has(const QString &caption) const
    {
        return std::any_of(rows_.begin(), rows_.end(), [&](const ReadsetRow &row) { return row.cfname == caption; });
    }

    void write()
    {
        // One transaction spans the updates and is committed only after the last has run; unmarked
        // rows are not written.
        db::Transaction transaction(health_);
        for (qsizetype i = 0; i < rows_.size(); ++i)
            if (changed_[i])
                health_.execute(u"UPDATE readset SET cfname = ?, content = ? WHERE id = ?"_s,
                                {rows_[i].cfname, rows_[i].content, rows_[i].id});
        transaction.commit();
    }

private:
    db::Connection &health_;
    QList<ReadsetRow> rows_;
    // Runs parallel to rows_ and is sized from it, so it must stay declared after it.
    QList<bool> changed_;
};

bool Renames(HandOverVariant variant)
{
    return variant == HandOverVariant::Ledger || variant == HandOverVariant::Channels ||
           variant == HandOverVariant::Comparison;
}

bool EmptyCellStops(HandOverVariant variant)
{
    return variant == HandOverVariant::Collections || variant == HandOverVariant::Channels ||
           variant == HandOverVariant::Comparison;
}

void RenameToNames(DetailRows &rows, const HandOver &handOver, const QString &classCaption)
{
    // Renames of earlier drills persist in `readset`, so a row may hold either caption. The rows
    // go to the full names first, then the class column's caption decides which goes back: with a
    // path and a column naming 商品, 商品类别 becomes 商品全名 and then 商品类别 again, while a 客商类别 row ends as
    // 客商全名.
    rows.rename(kGoodsClass, kGoodsName);
    rows.rename(kPartnerClass, kPartnerName);
    if (handOver.variant == HandOverVariant::Ledger)
        rows.rename(kSubjectClass, kSubjectName);
    if (handOver.classPath.isEmpty())
        return;
    if (classCaption.contains(u"商品"))
        rows.rename(kGoodsName, kGoodsClass);
    if (classCaption.contains(u"客商"))
        rows.rename(kPartnerName, kPartnerClass);
}

// The content of the first current row captioned `caption`, or none.
std::optional<QString> CurrentValue(const QList<ReadsetRow> &current, const QString &caption)
{
    for (const ReadsetRow &row : current)
        if (row.cfname == caption)
            return row.content;
    return std::nullopt;
}

} // namespace

std::optional<QString> HandOverConditions(QueryContext &context, QueryView &view, const HandOver &handOver)
{
    DetailRows rows(context.health(), handOver.detailKind);
    if (Renames(handOver.variant))
        RenameToNames(rows, handOver, ClassColumnCaption(view));

    const QList<ReadsetRow> current = handOver.variant == HandOverVariant::Comparison
                                          ? QList<ReadsetRow>()
                                          : ShownReadsetRows(context.health(), handOver.currentKind, kConditionRows);
    const ResultGrid &grid = view.grid();
    const int selected = view.currentRow();
    QString store;
    for (qsizetype i = 0; i < rows.rows().size(); ++i) {
        const QString caption = rows.rows()[i].cfname;
        // Each source overrides the one before: the emptied or kept content, the current query's
        // value, the grid cell.
        if (handOver.variant != HandOverVariant::Collections)
            rows.setContent(i, QString());
        // A matching row with empty content still counts as a value and clears the condition; only
        // a missing caption gives none.
        if (const std::optional<QString> value = CurrentValue(current, caption)) {
            rows.setContent(i, *value);
            if (caption == kStoreCaption)
                store = *value;
        }
        for (int column = 0; column < grid.gridColumns() && !caption.isEmpty(); ++column) {
            // Row 0 of the grid holds the headings; the loop skips a condition without a caption,
            // which would otherwise match blank headings.
            if (grid.cell(column, 0) != caption)
                continue;
            const QString cell = grid.cell(column, selected);
            // Stopping still saves the renames and the contents set so far; the rows after this
            // one keep their stored contents.
            if (cell.isEmpty() && EmptyCellStops(handOver.variant)) {
                rows.write();
                return std::nullopt;
            }
            rows.setContent(i, cell);
        }
    }
    if (handOver.variant == HandOverVariant::Ledger && handOver.key.contains(u"类别") && rows.has(kSubjectName)) {
        rows.rename(kSubjectName, kSubjectClass);
        // Cuts the two characters of 类别 off the front: the key 类别1/2 leaves 1/2.
        rows.setContentOf(kSubjectClass, handOver.key.mid(2));
    }
    // Done after the loop, so that the path replaces whatever a grid cell put into the class rows.
    if (!handOver.classPath.isEmpty()) {
        rows.setContentOf(kGoodsClass, handOver.classPath);
        rows.setContentOf(kPartnerClass, handOver.classPath);
    }
    rows.write();
    // Empty when no store row took a value from the current query; a grid cell in that column does
    // not change it.
    return store;
}

void RenameCondition(db::Connection &health, const QString &detailKind, const QString &from, const QString &to)
{
    DetailRows rows(health, detailKind);
    rows.rename(from, to);
    rows.write();
}

QString CurrentConditionKind(const QueryState &state)
{
    if (!IsCustomMode(state))
        return state.QueryKind;
    return DetailStem(state.QueryKind) + u"自定义查询"_s;
}

} // namespace kalvo::client
