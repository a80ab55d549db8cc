#include "common/right_names.h"

namespace kalvo {
namespace {

// The kind whose rights a kind of document goes by.
QString RightsKind(const QString &kind)
{
    return kind == u"零售单" || kind == u"批发单" ? QStringLiteral("销售单") : kind;
}

} // namespace

QString EntryRightName(const QString &kind)
{
    return RightsKind(kind) + QStringLiteral("录入权限");
}

QString AuditRightName(const QString &kind)
{
    return RightsKind(kind) + QStringLiteral("审核权限");
}

} // namespace kalvo
