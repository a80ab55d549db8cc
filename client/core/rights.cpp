/*
 * Decides whether an operator holds a right by reading one joined row from the server, and
 * composes from a caption the name such a right is looked up under. The super user is answered
 * before any SQL is built; for everyone else the text of `ifhave` decides, and a refusal may also
 * raise a message box.
 */
#include "client/core/rights.h"

#include "client/core/login_state.h"
#include "client/core/remote_data.h"
#include "client/core/sql_text.h"
#include "common/document_kinds.h"
#include "common/replies.h"
#include "common/right_names.h"
#include "platform/ui/prompter.h"

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

void Refuse(const QString &rightName, bool showRefusal)
{
    if (showRefusal && rightName != kCostRight)
        ui::ShowMessage(reply::kNoRight);
}

} // namespace

bool HasRight(RemoteData &data, const QString &operatorName, const QString &rightName, bool showRefusal)
{
    if (operatorName == kSuperUser)
        return true;
    const db::RowSet rows =
        data.open(DataSetProvider2,
                  u"select userright.ifhave from rightinfo, userright, userinfo "
                  "where userright.userid=userinfo.id and userright.rightid=rightinfo.id "
                  "and userinfo.name=%1 and rightinfo.name=%2"_s.arg(SqlText(operatorName), SqlText(rightName)));
    // No row, for an operator or a right that the join does not find, counts as a stored "false"
    // and is refused with the same message.
    const QString ifhave = rows.isEmpty() ? u"false"_s : rows.first().text(u"ifhave");
    if (ifhave == u"true")
        return true;
    // Any other text, an empty one for example, also denies the right but shows no message.
    if (ifhave == u"false")
        Refuse(rightName, showRefusal);
    return false;
}

QString RightName(const RightSpec &spec, const QString &caption)
{
    switch (spec.rule) {
    case RightRule::None: return {};
    case RightRule::Caption: return caption + u"权限"_s;
    case RightRule::CaptionEntry: return caption + u"录入权限"_s;
    case RightRule::CaptionCutEntry: return EntryStem(caption) + u"录入权限"_s;
    case RightRule::CaptionQuery: return caption + u"查询权限"_s;
    case RightRule::CaptionManage: return caption + u"管理权限"_s;
    case RightRule::Fixed: return spec.fixed;
    }
    return {};
}

} // namespace kalvo::client
