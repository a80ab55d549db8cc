#include "client/shell/main_commands.h"

#include "client/shell/client_context.h"
#include "client/shell/login_state.h"
#include "client/shell/sql_text.h"
#include "client/shell/tdata.h"
#include "common/document_kinds.h"
#include "common/replies.h"
#include "common/right_names.h"
#include "platform/ui/prompter.h"
#include "platform/widgets/about_box.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace kalvo::client {

void ManageUsers(ClientContext &context)
{
    if (context.login().OperatorName != kSuperUser) {
        ui::ShowMessage(QStringLiteral("只有超级用户才有此项操作的权限。"));
        return;
    }
    context.OpenWindow({QStringLiteral("TFuserinfo"), {}});
}

void ShowHelp()
{
    const QString file = QCoreApplication::applicationDirPath() + QStringLiteral("/current.html");
    if (QFileInfo::exists(file))
        QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

void ShowAbout(QWidget *parent)
{
    widgets::TFabout about(widgets::TFabout::Program::Client, parent);
    about.exec();
}

SalesBill SalesBillOf(const DocumentKind &kind)
{
    return kind.retail ? SalesBill::Retail : SalesBill::Wholesale;
}

QString SalesScopeRefusal(SalesBill bill, const QString &scope)
{
    if (bill == SalesBill::Retail && scope == QStringLiteral("批发"))
        return reply::kNoRetailRight;
    if (bill == SalesBill::Wholesale && scope == QStringLiteral("零售"))
        return reply::kNoWholesaleRight;
    return {};
}

bool WithinSalesScope(ClientContext &context, SalesBill bill)
{
    const QString &operatorName = context.login().OperatorName;
    if (operatorName == kSuperUser)
        return true;
    const db::RowSet rows = context.data().open(
        DataSetProvider1, QStringLiteral("select sell from userinfo where name=%1").arg(SqlText(operatorName)));
    const QString refusal = SalesScopeRefusal(bill, rows.isEmpty() ? QString() : rows.first().text(u"sell"));
    if (!refusal.isEmpty())
        ui::ShowMessage(refusal);
    return refusal.isEmpty();
}

void OpenSalesBill(ClientContext &context, SalesBill bill)
{
    if (!WithinSalesScope(context, bill))
        return;
    OpenEntry(context, EntryNameOf(bill == SalesBill::Retail ? kind::kRetail : kind::kWholesale));
}

void OpenEntry(ClientContext &context, const QString &entryName)
{
    context.OpenWindow(
        {QStringLiteral("TFwcheck"),
         {{QStringLiteral("EntryName"), entryName}, {QStringLiteral("EntryAction"), QStringLiteral("添加")}}});
}

void EnterDocument(ClientContext &context, const QString &kind)
{
    if (!context.HasRight(EntryRightName(kind), true))
        return;
    if (const DocumentKind &entered = KindNamed(kind); entered.salesBill)
        OpenSalesBill(context, SalesBillOf(entered));
    else
        OpenEntry(context, EntryNameOf(kind));
}

} // namespace kalvo::client
