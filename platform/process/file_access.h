#pragma once
// Why this process may not use a file, in the administrator's words: the
// file, or the folder on its way, that the system refused, with its owner
// and mode and the user this process runs as, so that the message says
// which user may do it.

#include <QString>

namespace kalvo::process {

// The user this process runs as (its name, else its number).
QString ProcessUserName();

// For a refusal of `path` with errno `error`: when it is a permission, what
// stops this process ("（文件夹 /srv/restore 属于用户 root，权限 0700；本程序以用户
// kalvo 运行）"), the file itself or the nearest folder on its way that can be
// looked at; empty for any other error.
QString PermissionDetail(const QString &path, int error);

// Empty when this process can open `path` for reading; else why not, naming
// `path` and what refuses it ("无法读取 /srv/restore/common.gdb：没有权限（…）。").
QString ReadRefusal(const QString &path);

} // namespace kalvo::process
