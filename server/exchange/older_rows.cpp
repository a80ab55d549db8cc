/*
 * Holds the rules that turn a row of the older data set into a row of the current tables. For each
 * row, the importer first asks TakesOver, then fills the new record with CopyByName and finally
 * lets ConvertOlderRow repair the columns whose name or content changed. That order matters,
 * because the conversions read and complete what the copy has put into the record. The remaining
 * functions join the password halves and complete the goods tree, both as plain text work without
 * the database.
 */
#include "server/exchange/older_rows.h"

#include "common/document_kinds.h"
#include "platform/text/gb2312.h"

#include <QRegularExpression>
#include <QStringList>

namespace kalvo::server {

using namespace Qt::StringLiterals;

namespace {

// The lens name: the non-empty parts in order, each after the first preceded
// by its separator; empty when every part is empty.
struct NamePart {
    QString text;
    QString separator;
};

QString JoinNameParts(const QList<NamePart> &parts)
{
    QString name;
    for (const NamePart &part : parts)
        if (!part.text.isEmpty())
            name += (name.isEmpty() ? QString() : part.separator) + part.text;
    return name;
}

// `jplx` of the older version ("+/-" with any middle) becomes its first and third character around "/".
QString LensTypeOf(const QString &older)
{
    // "+" alone becomes "+/", as mid() past the end yields an empty string.
    return older.isEmpty() ? older : older.left(1) + u'/' + older.mid(2, 1);
}

QString LensName(const db::Record &goods)
{
    const QString className = goods.text(u"class");
    const QString type = goods.text(u"jplx");
    const QString colon = u"："_s;
    // Expects `jplx` already in its converted form, with one sign at each end. "+/-" with `qgd`
    // 1.00 and `sgd` 0.50 gives "+1.00" and "-0.50", which end the name as "+1.00/-0.50".
    const NamePart sphere{type.left(1) + goods.text(u"qgd"), colon};
    const NamePart cylinder{type.mid(2, 1) + goods.text(u"sgd"), u"/"_s};
    if (className.contains(u"/镜片"))
        return JoinNameParts(
            {{goods.text(u"pm"), colon}, {goods.text(u"mcqk"), colon}, {goods.text(u"zsl"), colon}, sphere, cylinder});
    if (className.contains(u"/隐形眼镜"))
        return JoinNameParts(
            {{goods.text(u"pm"), colon}, {goods.text(u"hsl"), colon}, {goods.text(u"hd"), colon}, sphere, cylinder});
    return {};
}

void SetWhenEmpty(db::Record &row, QStringView column, const QVariant &value)
{
    // A column the record lacks is passed over, and a value that came with the older row is never
    // replaced.
    if (row.has(column) && row.isEmpty(column))
        row.set(column, value);
}

// The older versions named `yt` `use`.
void TakeUse(const db::Row &older, db::Record &row)
{
    if (older.has(u"use"))
        row.set(u"yt", older.text(u"use"));
}

void ConvertGoods(db::Record &row)
{
    row.zeroEmptyNumbers();
    SetWhenEmpty(row, u"ifdz", u"是"_s);
    // Must come before LensName, which takes the two signs from the converted `jplx`. Goods of
    // other classes get an empty lens name and keep the name they were copied with.
    row.set(u"jplx", LensTypeOf(row.text(u"jplx")));
    if (const QString name = LensName(row); !name.isEmpty())
        row.set(u"name", name);
}

void ConvertDocument(const db::Row &older, db::Record &row)
{
    // Renamed before the lookup below, so that the kind is found under its current name.
    if (row.text(u"djtype") == u"销售单")
        row.set(u"djtype", kind::kWholesale);
    // A sales bill whose `skje` is zero takes the amount from `sfmoney`; one that is already
    // filled stays.
    if (KindNamed(row.text(u"djtype")).salesBill && row.number(u"skje") == 0)
        row.set(u"skje", row.number(u"sfmoney"));
    TakeUse(older, row);
}

QVariant ColumnValue(const QVariant &older, const db::Column &column)
{
    const bool toText = column.type == db::ColumnType::Text;
    if (older.isNull())
        return db::NullOf(column.type);
    // Bytes are handled before the general text conversion because they need decoding from GB2312;
    // for a column that is not text they pass unchanged.
    if (older.typeId() == QMetaType::QByteArray)
        return toText ? QVariant(text::DecodeGb2312(older.toByteArray())) : older;
    if (toText)
        return db::TextOf(older);
    if (db::ColumnTypeOf(older.metaType()) == column.type)
        return older;
    return db::ValueFromText(db::TextOf(older), column.type, column.name);
}

} // namespace

const QList<OlderTable> &OlderTables()
{
    static const QList<OlderTable> tables = {
        {u"customer"_s},
        {u"customerbl"_s, true},
        {u"customergoods"_s, true},
        {u"detailcheck"_s},
        {u"employee"_s},
        {u"goods"_s},
        {u"goodsinout"_s},
        {u"maincheck"_s},
        {u"monthtable"_s},
        {u"pay"_s},
        {u"store"_s},
        {u"storegoods"_s},
        {u"subchange"_s},
        {u"subject"_s},
        {u"submonth"_s},
        {u"systemparam"_s},
        {u"systemset"_s},
        {u"timebook"_s},
        {u"userinfo"_s},
        {u"userright"_s},
        {u"T_BLOB"_s, true},
    };
    return tables;
}

bool TakesOver(const QString &table, const db::Row &older)
{
    static const QStringList obsoleteSettings = {u"客户每购买一次商品所能获得的积分"_s,
                                                 u"应收应付明细不显示应收应付为零的单据"_s};
    return table != u"systemset" || !obsoleteSettings.contains(older.text(u"name"));
}

void CopyByName(const db::Row &older, db::Record &row)
{
    const QList<db::Column> &columns = row.columns();
    // Columns that the older row lacks keep what the new record already held.
    for (const db::Column &column : columns)
        if (older.has(column.name))
            row.set(column.name, ColumnValue(older.value(column.name), column));
}

void ConvertOlderRow(const QString &table, const db::Row &older, db::Record &row)
{
    if (table == u"customer") {
        row.zeroEmptyNumbers();
        SetWhenEmpty(row, u"ifhf", u"是"_s);
        TakeUse(older, row);
    } else if (table == u"goods") {
        ConvertGoods(row);
    } else if (table == u"maincheck") {
        ConvertDocument(older, row);
    } else if (table == u"pay") {
        row.zeroEmptyNumbers();
    } else if (table == u"storegoods") {
        SetWhenEmpty(row, u"ifcheck", u" "_s);
        SetWhenEmpty(row, u"reallynumber", 0.0);
    } else if (table == u"systemset" && older.has(u"value")) {
        // The older settings table calls this column `value`, so the copy by name cannot have
        // filled `f_value` from it.
        row.set(u"f_value", older.text(u"value"));
    }
}

QString JoinPasswordHalves(const QString &odd, const QString &even)
{
    QString password;
    // "ace" and "bd" give "abcde": mid() past the end of `even` adds nothing. The loop follows
    // `odd`, so characters of `even` beyond its length are left out.
    for (qsizetype i = 0; i < odd.size(); ++i)
        password += odd.mid(i, 1) + even.mid(i, 1);
    return password;
}

QString WithServiceNodes(const QString &goodsTree)
{
    QStringList lines = goodsTree.split(QRegularExpression(u"\r\n|\r|\n"_s));
    // A closing line break leaves an empty last entry; kept, it would put a blank line before the
    // appended nodes. An empty tree also splits into one empty entry and so ends up as just the
    // two nodes.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (const QString &node : {u"服务项目"_s, u"设备"_s})
        if (!lines.contains(node))
            lines << node;
    return lines.join(u"\r\n"_s) + u"\r\n"_s;
}

} // namespace kalvo::server
