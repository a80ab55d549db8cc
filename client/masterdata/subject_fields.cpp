#include "client/masterdata/subject_fields.h"

#include "client/masterdata/record_kinds.h"
#include "platform/db/connection.h"

namespace kalvo::client {

namespace {

void SetSubjectFieldsReadonly(db::Connection &health, const QString &entryName, bool readonly)
{
    health.execute(QStringLiteral("UPDATE writeset SET readonly = ? WHERE wname = ? AND setname = '主表字段' "
                                  "AND (efname = 'name' OR efname = 'class')"),
                   {readonly ? QStringLiteral("true") : QStringLiteral("false"), entryName});
}

} // namespace

void OpenSubjectFields(db::Connection &health, const QString &entryName)
{
    SetSubjectFieldsReadonly(health, entryName, false);
}

bool LockSystemSubjectFields(db::Connection &health, const QString &entryName, const QString &subjectName)
{
    if (!SystemSubjects().contains(subjectName))
        return false;
    SetSubjectFieldsReadonly(health, entryName, true);
    return true;
}

} // namespace kalvo::client
