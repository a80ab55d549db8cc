/*
 * Turns an ErrorKind into the sentence a client sees: FailureReason gives the cause, FailureText
 * adds that nothing was saved and, for some kinds, what to do next. IsFailureText recognises these
 * sentences by comparing with the full set of them.
 */
#include "platform/db/failure_text.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace kalvo::db {
namespace {

const QString kNotSaved = u"，本次操作没有保存"_s;

const QStringList &FailureTexts()
{
    // Built once, on the first call, and shared afterwards.
    static const QStringList texts = [] {
        QStringList all;
        // This list is kept by hand: a kind left out of it would have a text that IsFailureText
        // does not recognise.
        for (ErrorKind kind :
             {ErrorKind::Busy, ErrorKind::Constraint, ErrorKind::Conversion, ErrorKind::Connection, ErrorKind::Missing,
              ErrorKind::Forbidden, ErrorKind::Stopped, ErrorKind::Storage, ErrorKind::Statement})
            all << FailureText(kind);
        return all;
    }();
    return texts;
}

} // namespace

QString FailureReason(ErrorKind kind)
{
    switch (kind) {
    case ErrorKind::Busy: return u"别的用户正在修改相同的数据"_s;
    case ErrorKind::Constraint: return u"数据与已有的数据冲突"_s;
    case ErrorKind::Conversion: return u"数据的格式不正确"_s;
    case ErrorKind::Connection: return u"无法连接数据库服务器"_s;
    case ErrorKind::Missing: return u"帐套的数据库不存在或不完整"_s;
    case ErrorKind::Forbidden: return u"没有执行这项操作的权限"_s;
    case ErrorKind::Stopped: return u"查询时间过长，已被服务器中止"_s;
    case ErrorKind::Storage: return u"服务器的磁盘已满或无法写入"_s;
    case ErrorKind::Statement: break;
    }
    return u"服务器处理数据时出错"_s;
}

QString FailureText(ErrorKind kind)
{
    switch (kind) {
    case ErrorKind::Busy:
    // These two may pass by themselves, so the user is asked to try again.
    case ErrorKind::Connection: return FailureReason(kind) + kNotSaved + u"，请稍候再试。"_s;
    case ErrorKind::Storage: return FailureReason(kind) + kNotSaved + u"，请通知系统管理员。"_s;
    default: return FailureReason(kind) + kNotSaved + u'。';
    }
}

bool IsFailureText(const QString &text)
{
    // Only an exact match counts; a text with anything added is not recognised.
    return FailureTexts().contains(text);
}

} // namespace kalvo::db
