/*
 * Sets `readonly` on the name and class layout rows of one kind, "true" for a system subject and
 * "false" otherwise, so each call replaces what the previous subject left.
 */
#include "client/masterdata/subject_fields.h"

#include "client/masterdata/record_kinds.h"
#include "common/system_subjects.h"
#include "platform/db/connection.h"

using namespace Qt::StringLiterals;

namespace kalvo::client {

void PrepareSubjectFields(db::Connection &health, const QString &kind, const QString &name)
{
    const QString readOnly = SystemSubjects().contains(name) ? u"true"_s : u"false"_s;
    health.execute(u"UPDATE writeset SET readonly = ? WHERE wname = ? AND setname = '主表字段' "
                   "AND efname IN ('name', 'class')"_s,
                   {readOnly, kind});
}

} // namespace kalvo::client
