/*
 * Builds the chooser's SQL as text and runs none of it. BaseSql gives the unordered query of a
 * mode; ListSql, CategorySql and SearchSql each start from that text and narrow it through
 * JoinCondition, so a restriction to partner classes holds in all three. An order clause must come
 * last, since a condition joined after it would break the statement. An empty result from ListSql
 * or PriceGoodsSql means there is nothing to open.
 */
#include "client/masterdata/choose_query.h"

#include "client/core/sql_text.h"
#include "common/document_kinds.h"
#include "common/partner_classes.h"
#include "common/split_text.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

const QString kItemIndex = u"itemindex="_s;
const QString kByNumber = u" order by number,name"_s;

// The modes whose lists are ordered by number and name.
bool IsOrderedMode(const QString &mode)
{
    static const QStringList modes{u"零售客户选择"_s, u"批发客户选择"_s, u"供货商选择"_s, u"商品选择"_s,
                                   u"员工选择"_s,     u"分店仓库选择"_s, u"科目选择"_s};
    return modes.contains(mode);
}

// A partner's open documents of `kind`, audited and not reversed, oldest first.
QString OpenDocumentsTail(qint64 partner, const QString &kind)
{
    return u" where customerid=%1 and djtype=%2 and cjmoney>skje and ifcheck='true' and ifrollback='false'"
           u" order by rq,id"_s.arg(partner)
               .arg(SqlText(kind));
}

// The select expression of a column: a lookup triple gives its first piece.
QString SelectExpression(const QString &efname)
{
    // Only exactly three pieces count as a lookup: "a,b,c" selects a, while "a" and "a,b" go into
    // the query unchanged.
    const QStringList pieces = SplitText(efname, u","_s);
    return pieces.size() == 3 ? pieces[0] : efname;
}

} // namespace

std::optional<qint64> IdIn(const QString &text)
{
    bool ok = false;
    // Blanks around the number are accepted, so " 12 " gives 12; an empty text, "12.5" and a
    // number too large for 64 bits give nothing.
    const qint64 id = text.trimmed().toLongLong(&ok);
    return ok ? std::optional(id) : std::nullopt;
}

bool IsPartnerMode(const QString &mode)
{
    return mode == u"零售客户选择"_s || mode == u"批发客户选择"_s || mode == u"供货商选择"_s;
}

QString ChooserTree(const QString &mode)
{
    if (IsPartnerMode(mode))
        return u"客商类别"_s;
    static const QHash<QString, QString> trees{
        {kGoodsMode, u"商品类别"_s}, {kSubjectMode, u"科目类别"_s}, {u"员工选择"_s, u"职员类别"_s}};
    return trees.value(mode);
}

bool IsDocumentMode(const QString &mode)
{
    return mode == kReceivableMode || mode == kPayableMode;
}

bool IsPickList(const QString &listTable)
{
    return listTable == u"systemparam"_s;
}

bool IsGoodsEntry(const ChooseInput &input)
{
    return input.mode == kGoodsMode && input.selectorUse != u"查询选择"_s;
}

std::optional<qint64> StockStore(const ChooseInput &input)
{
    // Without a usable store id this gives nothing even for data entry, and BaseSql then falls
    // back to the columns of the layout.
    return IsGoodsEntry(input) ? IdIn(input.storeId) : std::nullopt;
}

std::optional<int> PreselectedNode(const QString &filter)
{
    if (!filter.contains(kItemIndex))
        return std::nullopt;
    bool ok = false;
    // For "itemindex=3" the second piece gives 3. When there is no second piece, value(1) is an
    // empty text, the conversion fails and no node is preselected.
    const int node = SplitText(filter, u"="_s).value(1).toInt(&ok);
    return ok ? std::optional(node) : std::nullopt;
}

QString JoinCondition(const QString &sql, const QString &condition)
{
    // The condition is appended as it stands, without brackets, so one with an "or" at its top
    // level must bring its own or it will not combine properly with an "and" before or after it.
    return sql + (sql.contains(u"where"_s) ? u" and "_s : u" where "_s) + condition;
}

QString BaseSql(const ChooseInput &input, const ChooseLayout &layout)
{
    // This query has its own fixed columns and ignores the layout. The store is tested in the join
    // and not in a where, so goods without a stock row in that store stay in the list with a null
    // `kcnumber`. It also leaves the text without "where", so the first condition joined later
    // starts one.
    if (const std::optional<qint64> store = StockStore(input))
        return u"select goods.id,ifc,goods.number,goods.name,storegoods.kcnumber from goods left join storegoods"
               u" on (goods.id=storegoods.goodsid and storegoods.storeid=%1)"_s.arg(*store);
    QStringList select;
    for (const ChooseColumn &column : layout.columns)
        select << SelectExpression(column.efname);
    const QString sql = u"select "_s + select.join(u',') + u" from "_s + layout.listTable;
    if (!IsPartnerMode(input.mode) || input.partnerClasses.isEmpty())
        return sql;
    return JoinCondition(sql, ClassUnderSql(input.partnerClasses));
}

QString ListSql(const ChooseInput &input, const QString &listTable, const QString &baseSql)
{
    // These cases come first because a node index is not SQL and must never be joined to the
    // query.
    if (input.filter.contains(kItemIndex) || (input.mode == kGoodsMode && input.filter.isEmpty()))
        return {};
    const QString sql = input.filter.isEmpty() ? baseSql : JoinCondition(baseSql, input.filter);
    // A staff list with base "select id,name from t" and filter "id>5" becomes "select id,name
    // from t where id>5 order by number,name".
    if (IsOrderedMode(input.mode))
        return sql + kByNumber;
    if (IsDocumentMode(input.mode)) {
        const std::optional<qint64> partner = IdIn(input.chooseParam);
        if (!partner)
            return {};
        // The tail brings its own " where ", so the query built up to here must not have one.
        return sql + OpenDocumentsTail(*partner, input.mode == kReceivableMode ? kind::kWholesale : kind::kPurchase);
    }
    return IsPickList(listTable) ? sql + u" order by id"_s : sql;
}

QString CategorySql(const QString &mode, const QString &baseSql, const QString &path)
{
    const QString sql = JoinCondition(baseSql, u"class="_s + SqlText(path));
    return IsOrderedMode(mode) ? sql + kByNumber : sql;
}

QString SearchSql(const QString &baseSql, const QStringList &answers)
{
    QString sql = baseSql;
    for (const QString &answer : answers)
        if (!answer.isEmpty())
            sql = JoinCondition(sql, answer);
    return sql;
}

QString PriceGoodsSql(const QString &goodsId)
{
    const std::optional<qint64> goods = IdIn(goodsId);
    return goods ? u"select * from goods where id=%1"_s.arg(*goods) : QString();
}

const QStringList &PriceColumns()
{
    static const QStringList columns{u"lsprice"_s, u"price2"_s, u"price3"_s, u"price4"_s};
    return columns;
}

QString ChosenRowSql(const QString &listTable, qint64 id)
{
    return u"select * from %1 where id=%2"_s.arg(listTable).arg(id);
}

QString TickedGoodsSql(const QString &listTable, const QList<qint64> &ids)
{
    // `ids` must not be empty, or the where would have no test. The rows come back by goods number
    // and name, whatever the order of `ids`, and the `goods.` prefix requires `listTable` to be
    // the goods table.
    QStringList tests;
    for (const qint64 id : ids)
        tests << u"id=%1"_s.arg(id);
    return u"select * from %1 where %2 order by goods.number,goods.name"_s.arg(listTable, tests.join(u" or "_s));
}

} // namespace kalvo::client
