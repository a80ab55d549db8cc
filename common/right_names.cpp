#include "common/right_names.h"

#include "common/document_kinds.h"

namespace kalvo {
namespace {

// The kind whose rights a kind of document goes by.
QString RightsKind(const QString &kind)
{
    return KindNamed(kind).salesBill ? QStringLiteral("销售单") : kind;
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
