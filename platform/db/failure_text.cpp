#include "platform/db/failure_text.h"

#include <QStringList>

namespace kalvo::db {
namespace {

const QString kNotSaved = QStringLiteral("，本次操作没有保存");

const QStringList &FailureTexts()
{
    static const QStringList texts = [] {
        QStringList all;
        for (ErrorKind kind : {ErrorKind::Busy, ErrorKind::Constraint, ErrorKind::Conversion, ErrorKind::Connection,
                               ErrorKind::Missing, ErrorKind::Forbidden, ErrorKind::Stopped, ErrorKind::Storage,
                               ErrorKind::Statement})
            all << FailureText(kind);
        return all;
    }();
    return texts;
}

} // namespace

QString FailureText(ErrorKind kind)
{
    switch (kind) {
    case ErrorKind::Busy: return QStringLiteral("别的用户正在修改相同的数据") + kNotSaved + QStringLiteral("，请稍候再试。");
    case ErrorKind::Constraint: return QStringLiteral("数据与已有的数据冲突") + kNotSaved + u'。';
    case ErrorKind::Conversion: return QStringLiteral("数据的格式不正确") + kNotSaved + u'。';
    case ErrorKind::Connection:
        return QStringLiteral("无法连接数据库服务器") + kNotSaved + QStringLiteral("，请稍候再试。");
    case ErrorKind::Missing: return QStringLiteral("帐套的数据库不存在或不完整") + kNotSaved + u'。';
    case ErrorKind::Forbidden: return QStringLiteral("没有执行这项操作的权限") + kNotSaved + u'。';
    case ErrorKind::Stopped: return QStringLiteral("查询时间过长，已被服务器中止") + kNotSaved + u'。';
    case ErrorKind::Storage:
        return QStringLiteral("服务器的磁盘已满或无法写入") + kNotSaved + QStringLiteral("，请通知系统管理员。");
    case ErrorKind::Statement: break;
    }
    return QStringLiteral("服务器处理数据时出错") + kNotSaved + u'。';
}

bool IsFailureText(const QString &text)
{
    return FailureTexts().contains(text);
}

} // namespace kalvo::db
