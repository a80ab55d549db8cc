#pragma once
// The help contexts that windows name besides their class names (F1 in any
// other window opens the page of its class, else of its caption,
// platform/help/context_help.h); a TFdialog names its mode ("用户登录"). The
// client's guide (docs/client) holds a page for each.

#include <QString>
#include <QStringList>

namespace kalvo::client {

inline const QString kHelpCommonQuery = QStringLiteral("120");   // the query window's "常用查询"
inline const QString kHelpCustomQuery = QStringLiteral("130");   // the query window's "自定义查询"
inline const QString kHelpColumnChooser = QStringLiteral("160"); // "设置", the columns of a print
inline const QString kHelpPrintSettings = QStringLiteral("170"); // "打印设置"
inline const QString kHelpExchange = QStringLiteral("190");      // the head-office and branch exchange

inline const QStringList kNamedHelpContexts = {kHelpCommonQuery, kHelpCustomQuery, kHelpColumnChooser,
                                               kHelpPrintSettings, kHelpExchange};

} // namespace kalvo::client
