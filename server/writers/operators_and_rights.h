#pragma once
// The operators of an account set and their rights: writeuserinfo adds an
// operator made from a staff member, deletes one with his rights, or sets his
// rights scope (a store and a sales scope); userright grants and revokes
// rights and keeps the discount limit. Both are the super user's alone; the
// super user himself is never deleted, has no scope and holds every right
// without rows.

#include <QString>
#include <QStringList>

namespace kalvo::server {

class Tglasses;

// Arguments `dotype` ("添加", "删除", "权限范围"), `pstring` (number | name; the id;
// id | store | sales scope).
QString Writeuserinfo(Tglasses &session, const QStringList &args);
// Arguments `pstring1` (the operator's id), `pstring2` (right = "true"/"false" items), `pstring3` (discount limit).
QString Userright(Tglasses &session, const QStringList &args);

} // namespace kalvo::server
