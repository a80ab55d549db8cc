#pragma once
// What the query window decides when it opens, without widgets: the account
// set's settings it follows, and the run it starts by itself (for the kinds
// that show their result at once, for the named presets of the reminders and
// for the values a record editor hands over).

#include <QList>
#include <QPair>
#include <QString>

namespace kalvo::client {

class RemoteData;

struct QueryWindowSettings {
    bool largeFont = false;       // 其它配置 / 操作界面使用大字体
    bool showZeroBalances = true; // not 查询配置 / 不显示应收应付为零的单据
};

// Read through the look-up provider; a missing row keeps the default.
QueryWindowSettings ReadQueryWindowSettings(RemoteData &server);

enum class StartUpRun { None, Common, Custom };

struct StartUp {
    StartUpRun run = StartUpRun::None;
    // Values for the edits that follow the labels captioned so, in order.
    QList<QPair<QString, QString>> fills;
};

// The run a window of `kind` starts with, opened with `preset`.
StartUp StartUpOf(const QString &kind, const QString &preset);

} // namespace kalvo::client
