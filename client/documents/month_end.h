#pragma once
// The month-end closing without its window: the open month ("本月") read
// from monthtable, the dates the window shows, the name it proposes, the
// checks made before anything is sent to `yjc`, and how its reply is read.
// Only the server's success text closes the window: a refusal of the server
// (a right, a check of its own) stays on screen like a failure. After a
// closing the business date moves to the new month's first day.

#include <QString>
#include <optional>

namespace kalvo::client {

class RemoteData;

inline const QString kOpenMonth = QStringLiteral("本月");
inline const QString kMonthEndDone = QStringLiteral("月结存已完成,从现在开始进入下一个月。");
inline const QString kNoMonthName = QStringLiteral("请输入本月名称。");
inline const QString kOpeningPhase = QStringLiteral("系统现在为期初建帐阶段，不能进行月结存。");
inline const QString kBeforeMonthStart = QStringLiteral("当前日期小于本月起始日期，不能进行月结存。");
inline const QString kMonthNameUsed = QStringLiteral("不能使用和以前相同的月份名称进行结存。");
inline const QString kMonthEndQuestion =
    QStringLiteral("月结存后，新增加的单据将作为下一个月的单据。是否真的进行月结存？");

// The months named `name`, compared exactly.
QString MonthSql(const QString &name);
// The first day of the open month; none while the set is in its opening phase.
std::optional<QString> OpenMonthStart(RemoteData &data);
bool MonthNameUsed(RemoteData &data, const QString &name);

// The texts beside "本月开始日期：" and "本月结束日期：": the open month's
// first day and the business date, both empty without an open month.
struct MonthEndDates {
    QString start;
    QString end;
    bool operator==(const MonthEndDates &) const = default;
};
MonthEndDates DatesOf(const std::optional<QString> &openMonthStart, const QString &workDate);

// The name proposed for the month: year and month of the business date.
QString ProposedMonthName(const QString &workDate);

// The refusal before the question (an empty name, the opening phase, a
// business date before the month's start, as texts compared); empty when the
// closing may be asked.
QString RefusalBeforeClosing(const QString &name, const std::optional<QString> &openMonthStart,
                             const QString &workDate);

// The box to show for a reply of `yjc`, and whether the window closes.
struct MonthEndOutcome {
    QString message;
    bool closed = false;
    bool operator==(const MonthEndOutcome &) const = default;
};
MonthEndOutcome ReadMonthEndReply(const QString &reply);

// The box after a closing: the server's text, and the business date the
// client moved to, the new month's first day, so that new documents belong to it.
QString MonthEndDoneText(const QString &newWorkDate);

} // namespace kalvo::client
