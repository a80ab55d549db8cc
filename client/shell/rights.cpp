/*
 * Answers whether an operator holds a named right, and builds right names from a window or menu
 * caption. HasRight asks the server on each call and keeps nothing between calls; Refuse shows the
 * message when the answer is no.
 */
#include "client/shell/rights.h"

#include "client/shell/login_state.h"
#include "client/shell/remote_data.h"
#include "client/shell/sql_text.h"
#include "platform/ui/prompter.h"

namespace kalvo::client {
namespace {

void Refuse(const QString &rightName, bool showRefusal)
{
    // The cost right is refused without a message even when the caller asks for one.
    if (showRefusal && rightName != kCostRight)
        ui::ShowMessage(kNoRightMessage);
}

} // namespace

bool HasRight(RemoteData &data, const QString &operatorName, const QString &rightName, bool showRefusal)
{
    // The super user passes before the query, so no userright rows are needed for that name.
    if (operatorName == kSuperUser)
        return true;
    const db::RowSet rows = data.open(
        DataSetProvider2, QStringLiteral("select userright.ifhave from rightinfo, userright, userinfo "
                                         "where userright.userid=userinfo.id and userright.rightid=rightinfo.id "
                                         "and userinfo.name=%1 and rightinfo.name=%2")
                              .arg(SqlText(operatorName), SqlText(rightName)));
    // No row counts as "false": an operator or right the tables do not hold is refused with the
    // message. A stored text other than "true" or "false" is refused too, but silently.
    const QString ifhave = rows.isEmpty() ? QStringLiteral("false") : rows.first().text(u"ifhave");
    if (ifhave == QLatin1String("true"))
        return true;
    if (ifhave == QLatin1String("false"))
        Refuse(rightName, showRefusal);
    return false;
}

QString RightName(const RightSpec &spec, const QString &caption)
{
    switch (spec.rule) {
    case RightRule::None:
        return {};
    case RightRule::Caption:
        return caption + QStringLiteral("权限");
    case RightRule::CaptionEntry:
        return caption + QStringLiteral("录入权限");
    case RightRule::CaptionCutEntry:
        // Drops the caption's last two characters first, so six characters keep four; qMin holds
        // the cut within a shorter caption.
        return caption.chopped(qMin<qsizetype>(2, caption.size())) + QStringLiteral("录入权限");
    case RightRule::CaptionQuery:
        return caption + QStringLiteral("查询权限");
    case RightRule::CaptionManage:
        return caption + QStringLiteral("管理权限");
    case RightRule::Fixed:
        return spec.fixed;
    }
    return {};
}

} // namespace kalvo::client
