#pragma once
// Why the system refused a file operation, in the administrator's words.

#include <QString>

namespace kalvo::process {

// The reason for the errno value `error` ("没有权限", "磁盘空间不足" …); empty for 0.
QString SystemErrorText(int error);

} // namespace kalvo::process
