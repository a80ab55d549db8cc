/*
 * Derives from a chooser's mode, which is its Chinese caption, what the chooser's actions need:
 * conditions, kinds of record, names of rights and entry windows, and SQL texts. Nearly all of it
 * is plain text work without state; SwapPickEntries alone reads and writes through the server. The
 * mode texts serve as keys and as raw material for other names, so changing one changes the
 * derived names as well.
 */
#include "client/masterdata/choose_actions.h"

#include "client/masterdata/choose_query.h"
#include "client/core/client_dataset.h"
#include "client/core/sql_text.h"
#include "common/split_text.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

// The column each lens-attribute mode lists.
const QHash<QString, QString> &LensColumns()
{
    static const QHash<QString, QString> columns{{u"品名选择"_s, u"pm"_s},
                                                 {u"膜层情况选择"_s, u"mcqk"_s},
                                                 {u"折射率选择"_s, u"zsl"_s},
                                                 {u"含水量选择"_s, u"hsl"_s},
                                                 {u"弧度选择"_s, u"hd"_s}};
    return columns;
}

const QStringList kPartnerKinds{u"零售客户"_s, u"批发客户"_s, u"供货商"_s};
const QStringList kGoodsNodeKinds{u"镜片"_s, u"镜架"_s, u"隐形眼镜"_s, u"服务项目"_s, u"设备"_s};
// The modes whose adds need the kind's entry right.
const QStringList kCheckedAddModes{kGoodsMode,      u"零售客户选择"_s, u"批发客户选择"_s,
                                   u"供货商选择"_s, u"员工选择"_s,     kSubjectMode};
const QStringList kPickColumns{u"mkey"_s, u"pname"_s, u"pvalue"_s};

QString ModeWord(const QString &mode)
{
    // Drops the two characters 选择 that end a mode: 员工选择 becomes 员工.
    return mode.chopped(2);
}

} // namespace

bool IsLensMode(const QString &mode)
{
    return LensColumns().contains(mode);
}

QString LensChoiceSql(const QString &mode, const QString &listSql, const QString &value)
{
    // Call it only for a mode that IsLensMode accepts; for another one the column is empty and the
    // condition would begin with the equals sign.
    return JoinCondition(listSql, LensColumns().value(mode) + u'=' + SqlText(value));
}

std::optional<QString> AddedKind(const QString &mode, const QString &classPath)
{
    // The first character, the leading slash, is cut off before splitting. In a partner mode
    // /供货商/华东 gives 供货商, the first node; a path ending in 镜片 gives 镜片, the last one. Other paths
    // fall back to the mode's own word.
    const QStringList nodes = SplitText(classPath.mid(1), u"/"_s);
    if (IsPartnerMode(mode) && nodes.isEmpty())
        return std::nullopt;
    if (!nodes.isEmpty() && kGoodsNodeKinds.contains(nodes.last()))
        return nodes.last();
    return IsPartnerMode(mode) ? nodes.first() : ModeWord(mode);
}

QString AddRight(const QString &mode, const QString &kind)
{
    if (!kCheckedAddModes.contains(mode))
        return {};
    // All goods share 商品录入权限, whatever `kind` says; elsewhere the kind names the right, as in
    // 供货商录入权限. The empty text returned above means that no right is needed.
    return (mode == kGoodsMode ? u"商品"_s : kind) + u"录入权限"_s;
}

QString PartnerKind(const QString &classText)
{
    QString kind;
    // The loop does not stop at a match, so the kind latest in kPartnerKinds wins when the text
    // holds several; with none the result is empty.
    for (const QString &partner : kPartnerKinds)
        if (classText.contains(u'/' + partner))
            kind = partner;
    return kind;
}

QString ModeEntry(const QString &mode)
{
    return ModeWord(mode) + u"录入"_s;
}

QString SavedRecordFilter(const QString &mode, qint64 id)
{
    return (mode == kGoodsMode ? u"goods.id="_s : u"id="_s) + QString::number(id);
}

QString PartnerRowSql(qint64 id)
{
    return u"select * from customer where id=%1"_s.arg(id);
}

bool BalancesClear(const db::Row &partner)
{
    // Each amount is tested by itself, so 100 in one column and -100 in another do not cancel out.
    for (const QStringView column : {u"qcysmoney", u"qcyfmoney", u"ysmoney", u"yfmoney"})
        if (partner.number(column) != 0)
            return false;
    return true;
}

QString PickEntryDeleteSql(qint64 id)
{
    return u"delete from systemparam where id=%1"_s.arg(id);
}

// Exchanges the contents and leaves the ids in place: afterwards entry `a` holds what `b` held and
// the reverse, which changes their places in a list ordered by id.
bool SwapPickEntries(RemoteData &server, qint64 a, qint64 b)
{
    ClientDataSet entries(server, DataSetProvider1);
    entries.open(u"select id,mkey,pname,pvalue from systemparam where id=%1 or id=%2"_s.arg(a).arg(b));
    // Equal ids or an entry deleted meanwhile yield fewer than two rows; nothing is changed then.
    if (entries.rows().size() != 2)
        return false;
    // Copies, because the first edit overwrites a value that the second still needs. Which of the
    // two rows comes first does not matter for a swap.
    const db::Row first = entries.rows()[0], second = entries.rows()[1];
    for (const QString &column : kPickColumns) {
        entries.edit(0, column, second.value(column));
        entries.edit(1, column, first.value(column));
    }
    entries.applyUpdates(u"systemparam"_s);
    return true;
}

} // namespace kalvo::client
