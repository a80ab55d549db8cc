/*
 * Builds the full name of goods from a table of column names per entry. ComposeFullName appends
 * the table's parts in order and then the two powers of a lens. ComposesFullName asks the same
 * table, so an entry absent from it answers false and composes to an empty text.
 */
#include "client/masterdata/full_name.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

const QHash<QString, QStringList> &PartsByKind()
{
    static const QHash<QString, QStringList> parts = {
        {u"商品录入"_s, {u"pm"_s, u"xh"_s, u"gg"_s}},
        {u"设备录入"_s, {u"pm"_s, u"xh"_s, u"gg"_s}},
        {u"镜架录入"_s, {u"pm"_s, u"xh"_s, u"gg"_s, u"color"_s, u"tc"_s, u"blkd"_s}},
        {u"镜片录入"_s, {u"pm"_s, u"mcqk"_s, u"zsl"_s}},
        {u"隐形眼镜录入"_s, {u"pm"_s, u"hsl"_s, u"hd"_s}},
    };
    return parts;
}

void Append(QString &name, const QString &part, const QString &joint)
{
    // Returning before the joint is added keeps a skipped part from leaving a doubled "：".
    if (part.isEmpty())
        return;
    if (!name.isEmpty())
        name += joint;
    name += part;
}

// The lens type's sign at `index` ("-/+": "-" at 0, "+" at 2) before a power; nothing without a power.
QString Power(const TypedRecord &record, QStringView column, qsizetype index)
{
    const QString power = record.text(column);
    return power.isEmpty() ? QString() : record.text(u"jplx").mid(index, 1) + power;
}

} // namespace

bool ComposesFullName(const QString &entryName)
{
    return PartsByKind().contains(entryName);
}

QString ComposeFullName(const QString &entryName, const TypedRecord &record)
{
    QString name;
    for (const QString &column : PartsByKind().value(entryName))
        Append(name, record.text(column), u"："_s);
    if (entryName == u"镜片录入" || entryName == u"隐形眼镜录入") {
        Append(name, Power(record, u"qgd", 0), u"："_s);
        // Without a sphere the cylinder follows the last part directly: "A" and 0.50 with "-/+"
        // give "A/+0.50".
        Append(name, Power(record, u"sgd", 2), u"/"_s);
    }
    return name;
}

} // namespace kalvo::client
