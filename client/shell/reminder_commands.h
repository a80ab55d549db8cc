#pragma once
// The reminder queries of the menu "往来分析": partners with a birthday, a
// re-examination or a reminder date on the business date.

namespace kalvo::client {

class ClientContext;

// "过生日的客户": birthdays as many days ahead as the account set's setting says.
void OpenBirthdayReminder(ClientContext &context);

} // namespace kalvo::client
