#include "common/right_names.h"

#include "common/document_kinds.h"

using namespace Qt::StringLiterals;

namespace kalvo {
namespace {

// The kind whose rights a kind of document goes by.
QString RightsKind(const QString &kind)
{
    return KindNamed(kind).salesBill ? u"销售单"_s : kind;
}

} // namespace

QString EntryRightName(const QString &kind)
{
    return RightsKind(kind) + u"录入权限"_s;
}

QString AuditRightName(const QString &kind)
{
    return RightsKind(kind) + u"审核权限"_s;
}

} // namespace kalvo
