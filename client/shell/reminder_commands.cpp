/*
 * Opens the partner query on the birthday preset, with a condition line worked out from the
 * login's WorkDate and the number of days in the account settings.
 */
#include "client/shell/reminder_commands.h"

#include "client/core/account_settings.h"
#include "client/shell/client_context.h"
#include "client/shell/partner_reminders.h"
#include "client/core/query_doors.h"
#include "client/shell/window_door.h"

namespace kalvo::client {

void OpenBirthdayReminder(ClientContext &context)
{
    const int days = AccountSettings(context.data()).birthdayDays();
    const QString line = BirthdayCondition(context.login().WorkDate, days);
    Open<QueryForm>(context, {kPartnerQuery, kBirthdayPreset, line});
}

} // namespace kalvo::client
