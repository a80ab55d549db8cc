#pragma once
// The dialog modes of a user's session: "选择帐套" (the account set),
// "用户登录" (the login, checked by the server), "当前日期" (the business
// date), "职员签到" (staff sign-in), "用户密码" (setting a user's password)
// and "日期录入" (a date range, kept in the account set's settings).

#include "client/shell/dialog_modes.h"

#include <QHash>

namespace kalvo::client {

inline const QString kChooseSetMode = QStringLiteral("选择帐套");
inline const QString kLoginMode = QStringLiteral("用户登录");
inline const QString kWorkDateMode = QStringLiteral("当前日期");
inline const QString kSignInMode = QStringLiteral("职员签到");
inline const QString kPasswordMode = QStringLiteral("用户密码");
inline const QString kDateRangeMode = QStringLiteral("日期录入");

// Wrong passwords (reply::kWrongPassword, the only refusal of "login" that
// counts as a failed try) after which the login ends the program:
inline constexpr int kLoginAttempts = 3;

void AddSessionModes(QHash<QString, DialogModeFactory> &modes);

} // namespace kalvo::client
