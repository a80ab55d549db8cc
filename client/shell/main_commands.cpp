/*
 * Carries out main-window commands: the user list, the about box and the entry of documents.
 * Document entry starts at EnterDocument, which asks for the right and then goes straight to
 * OpenEntry or, for a sales bill, through OpenSalesBill and WithinSalesScope; a refusal on the way
 * ends the command. The operator is taken from the login state at each call.
 */
#include "client/shell/main_commands.h"

#include "client/shell/client_context.h"
#include "client/core/document_doors.h"
#include "client/core/login_state.h"
#include "client/core/sql_text.h"
#include "client/shell/window_door.h"
#include "common/document_kinds.h"
#include "common/replies.h"
#include "common/right_names.h"
#include "common/scope_rules.h"
#include "platform/ui/prompter.h"
#include "platform/widgets/about_box.h"

using namespace Qt::StringLiterals;

namespace kalvo::client {

void ManageUsers(ClientContext &context)
{
    if (context.login().OperatorName != kSuperUser) {
        ui::ShowMessage(reply::kOnlySuperUser);
        return;
    }
    context.OpenWindow({u"TFuserinfo"_s, {}});
}

void ShowAbout(QWidget *parent)
{
    widgets::TFabout about(widgets::TFabout::Program::Client, parent);
    about.exec();
}

SalesBill SalesBillOf(const DocumentKind &kind)
{
    // A kind that is not retail comes out as wholesale, so only sales-bill kinds belong here.
    return kind.retail ? SalesBill::Retail : SalesBill::Wholesale;
}

QString SalesScopeRefusal(SalesBill bill, const QString &scope)
{
    return SaleRefusal(bill == SalesBill::Retail ? kind::kRetail : kind::kWholesale, scope);
}

bool WithinSalesScope(ClientContext &context, SalesBill bill)
{
    const QString &operatorName = context.login().OperatorName;
    // Returns before the query, so "超级用户" needs no row in userinfo.
    if (operatorName == kSuperUser)
        return true;
    const db::RowSet rows =
        context.data().open(DataSetProvider1, u"select sell from userinfo where name=%1"_s.arg(SqlText(operatorName)));
    // An operator without a row is judged with an empty scope.
    const QString refusal = SalesScopeRefusal(bill, rows.isEmpty() ? QString() : rows.first().text(u"sell"));
    if (!refusal.isEmpty())
        ui::ShowMessage(refusal);
    return refusal.isEmpty();
}

void OpenSalesBill(ClientContext &context, SalesBill bill)
{
    // Nothing to report here: WithinSalesScope has already shown the refusal.
    if (!WithinSalesScope(context, bill))
        return;
    OpenEntry(context, EntryNameOf(bill == SalesBill::Retail ? kind::kRetail : kind::kWholesale));
}

void OpenEntry(ClientContext &context, const QString &entryName)
{
    Open<DocumentEditor>(context, {.entryName = entryName, .action = u"添加"_s});
}

void EnterDocument(ClientContext &context, const QString &kind)
{
    if (!context.HasRight(EntryRightName(kind), true))
        return;
    // Sales bills take the longer way because the right alone does not open them; the operator's
    // scope must allow them as well.
    if (const DocumentKind &entered = KindNamed(kind); entered.salesBill)
        OpenSalesBill(context, SalesBillOf(entered));
    else
        OpenEntry(context, EntryNameOf(kind));
}

} // namespace kalvo::client
