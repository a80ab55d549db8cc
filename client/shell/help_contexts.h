#pragma once
// The help contexts that windows name besides their class names (F1 in any
// other window opens the page of its class, else of its caption,
// platform/help/context_help.h). The client's guide (docs/client) holds a
// page for each.

#include "client/shell/backup_commands.h"
#include "client/shell/pay_entry.h"
#include "client/shell/session_modes.h"

#include <QString>
#include <QStringList>

namespace kalvo::client {

inline const QString kHelpCommonQuery = QStringLiteral("120");   // the query window's "常用查询"
inline const QString kHelpCustomQuery = QStringLiteral("130");   // the query window's "自定义查询"
inline const QString kHelpColumnChooser = QStringLiteral("160"); // "设置", the columns of a print
inline const QString kHelpPrintSettings = QStringLiteral("170"); // "打印设置"
inline const QString kHelpExchange = QStringLiteral("190");      // the head-office and branch exchange

// TFdialog names its mode; these modes have pages of their own (any other
// leads to the page of the window that opened it). The payroll list names
// the mode of its month, "工资录入", too.
inline const QStringList kDialogModeHelpContexts = {kChooseSetMode, kLoginMode,  kWorkDateMode, kDateRangeMode,
                                                    kPasswordMode,  kSignInMode, kPayMode};

// Named by windows, by dialog modes, or (the backups' save dialogs) by caption.
inline const QStringList kNamedHelpContexts = QStringList{kHelpCommonQuery,   kHelpCustomQuery, kHelpColumnChooser,
                                                          kHelpPrintSettings, kHelpExchange,    kBackupCaption} +
                                              kDialogModeHelpContexts;

} // namespace kalvo::client
