/*
 * Composes the SQL for the opening lists and turns the rows that come back into grid lines, a row
 * name and totals. The column order of a query matters: OpeningLines assigns fields to captions by
 * position, after an optional key, while the computed column looks up its two fields by name. A
 * cell's value and its shown text are set together in FieldCell or ComputedCell; TotalTexts later
 * sums the values, and LineName joins the shown texts. The functions share no state beyond
 * constant SQL pieces.
 */
#include "client/documents/opening_lists.h"

#include "common/decimal_text.h"
#include "common/split_text.h"
#include "common/wire_number.h"

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

const QString kStockRows = u"select storegoods.id,number,name,qckcnumber,qckcmoney from goods,storegoods "
                           u"where goods.id=storegoods.goodsid and storeid="_s;
const QString kGoodsOrder = u" order by goods.number,goods.name"_s;
const QString kBorrowedOrder = u" order by customer.name,goods.name"_s;

// With side "jj" the text reads qcjjnumber, qcjjmoney and qcjjnumber>=0, so a NULL quantity drops
// the line. A line with 0 on both sides appears in the borrowed and in the lent list.
QString BorrowedSql(const QString &side, const QString &otherSide)
{
    return u"select goodsinout.id,customer.name,goods.name,qc%1number,qc%1money from goodsinout,customer,goods "
           u"where goodsinout.customerid=customer.id and goodsinout.goodsid=goods.id and qc%1number>=0"_s.arg(side) +
           otherSide;
}

QString Cut(const QString &text, bool cut)
{
    return cut ? CutDecimalText(text, 2) : text;
}

OpeningCell FieldCell(const db::RowSet &list, const db::Row &record, qsizetype field, bool cut)
{
    // A NULL, or a caption beyond the last field, gives an empty cell and not "0".
    if (field >= list.columnCount() || record.value(field).isNull())
        return {};
    // Only Float columns are reformatted and cut; other types keep their text even when a cut is
    // asked for.
    if (list.columns()[field].type != db::ColumnType::Float)
        return {record.text(field), record.text(field)};
    const QString value = PlainDecimalText(record.number(field));
    return {value, Cut(value, cut)};
}

OpeningCell ComputedCell(const db::Row &record, const ComputedColumn &computed, bool cut)
{
    // Money 10 over quantity 3 keeps the long quotient as value and shows 3.33 when cut. A zero
    // quantity gives "0" and avoids the division.
    const double quantity = record.number(computed.quantityField);
    const QString value = quantity == 0 ? u"0"_s : PlainDecimalText(record.number(computed.moneyField) / quantity);
    return {value, Cut(value, cut)};
}

double ColumnSum(const QList<OpeningLine> &lines, qsizetype column)
{
    double sum = 0;
    // A caption that was not found arrives as column -1 and sums to 0.
    for (const OpeningLine &line : lines)
        if (column >= 0 && column < line.cells.size())
            sum += ParseWireNumber(line.cells[column].value).value_or(0);
    return sum;
}

} // namespace

QString ListItem(const QString &efname)
{
    // "a,b,c" gives "a", while "a,b" comes back whole.
    const QStringList triple = SplitText(efname, u","_s);
    return triple.size() == 3 ? triple.first() : efname;
}

QString ShownListSql(const OpeningKindDef &kind, const QString &table, const QList<OpeningField> &fields)
{
    if (kind.isStock())
        return AllStoresSql({});
    if (kind.isBorrowed())
        return BorrowedSql(kind.name == kOpeningBorrowed ? u"jj"_s : u"jc"_s,
                           kind.name == kOpeningBorrowed ? u" and qcjcnumber<=0"_s : u" and qcjjnumber<=0"_s) +
               kBorrowedOrder;
    QStringList items;
    for (const OpeningField &field : fields)
        if (!field.efname.isEmpty())
            items << ListItem(field.efname);
    return u"select "_s + items.join(u',') + u" from "_s + table + kind.listEnding;
}

QString QueryConditions(const QStringList &answers)
{
    QString conditions;
    // The leading " and " relies on a where clause already being there, as in AllStoresSql and
    // StoreStockSql.
    for (const QString &answer : answers)
        conditions += u" and "_s + answer;
    return conditions;
}

QString AllStoresSql(const QString &conditions)
{
    // Conditions filter the store rows before they are summed. Grouping by goods.id keeps two
    // goods apart that share number and name. No id is selected, so these rows must be filled with
    // keyed false.
    return u"select number,name,sum(qckcnumber) as qckcnumber,sum(qckcmoney) as qckcmoney from goods,storegoods "
           u"where goods.id=storegoods.goodsid"_s +
           conditions + u" group by goods.id,goods.number,goods.name"_s + kGoodsOrder;
}

QString StoreStockSql(qint64 storeId, const QString &conditions)
{
    return kStockRows + QString::number(storeId) + conditions + kGoodsOrder;
}

QString PartnerQuerySql(const OpeningKindDef &kind, const QList<OpeningField> &fields, const QStringList &answers)
{
    QStringList items;
    for (const OpeningField &field : fields)
        if (!field.efname.isEmpty())
            items << field.efname;
    QString sql = u"select "_s + items.join(u',') + u" from customer"_s;
    if (kind.name == kOpeningSpending)
        sql += u"  where class like '%客户%'"_s;
    // The first answer opens the where clause unless the spending filter already has: answers a
    // and b give "where a and b" for debts, and "and a and b" after that filter.
    for (const QString &answer : answers)
        sql += (sql.contains(u"where"_s) ? u" and "_s : u" where "_s) + answer;
    return sql + u" order by number,name"_s;
}

QString BorrowedLinesSql(const OpeningKindDef &kind)
{
    const bool borrowed = kind.name == kOpeningBorrowed;
    // The test (not x>0) picks the same rows as the x<=0 in ShownListSql, since NULL satisfies
    // neither.
    return BorrowedSql(borrowed ? u"jj"_s : u"jc"_s,
                       borrowed ? u" and (not qcjcnumber>0)"_s : u" and (not qcjjnumber>0)"_s) +
           kBorrowedOrder;
}

QList<OpeningLine> OpeningLines(const db::RowSet &list, const QStringList &captions, const OpeningKindDef &kind,
                                LineFill fill)
{
    QList<OpeningLine> lines;
    for (const db::Row &record : list) {
        OpeningLine line{fill.keyed ? record.text(0) : QString(), {}};
        qsizetype field = fill.keyed ? 1 : 0;
        for (const QString &caption : captions) {
            // The computed column must not advance the field counter: for captions A, computed, B
            // in a keyed list, A takes field 1 and B field 2.
            if (!kind.computed.caption.isEmpty() && caption == kind.computed.caption)
                line.cells << ComputedCell(record, kind.computed, fill.cutComputed);
            else
                line.cells << FieldCell(list, record, field++, fill.cutFields);
        }
        lines << line;
    }
    return lines;
}

QString LineName(const OpeningKindDef &kind, const QStringList &captions, const OpeningLine &line)
{
    QStringList words;
    for (const QString &caption : kind.namingCells)
        if (const qsizetype k = captions.indexOf(caption); k >= 0 && k < line.cells.size())
            words << line.cells[k].shown;
    // Empty texts are dropped before joining so that they leave no doubled or trailing blanks.
    words.removeAll(QString());
    return words.join(u' ');
}

QStringList TotalTexts(const OpeningKindDef &kind, const QStringList &captions, const QList<OpeningLine> &lines)
{
    QStringList texts;
    for (const OpeningTotal &total : kind.totals)
        texts << total.label + PlainDecimalText(ColumnSum(lines, captions.indexOf(total.column)));
    return texts;
}

} // namespace kalvo::client
