#include "client/shell/main_commands.h"

#include "client/shell/login_state.h"
#include "client/shell/sql_text.h"
#include "client/shell/tdata.h"
#include "client/shell/tfmain.h"
#include "common/replies.h"
#include "common/right_names.h"
#include "platform/ui/prompter.h"
#include "platform/widgets/about_box.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace kalvo::client {
namespace {

const QString kRetailBill = QStringLiteral("零售单");
const QString kWholesaleBill = QStringLiteral("批发单");

} // namespace

void ManageUsers(TFmain &main)
{
    if (main.login().OperatorName != kSuperUser) {
        ui::ShowMessage(QStringLiteral("只有超级用户才有此项操作的权限。"));
        return;
    }
    main.OpenWindow({QStringLiteral("TFuserinfo"), {}});
}

void ShowHelp()
{
    const QString file = QCoreApplication::applicationDirPath() + QStringLiteral("/current.html");
    if (QFileInfo::exists(file))
        QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

void ShowAbout(TFmain &main)
{
    widgets::TFabout about(widgets::TFabout::Program::Client, &main);
    about.exec();
}

QString SalesScopeRefusal(SalesBill bill, const QString &scope)
{
    if (bill == SalesBill::Retail && scope == QStringLiteral("批发"))
        return reply::kNoRetailRight;
    if (bill == SalesBill::Wholesale && scope == QStringLiteral("零售"))
        return reply::kNoWholesaleRight;
    return {};
}

bool WithinSalesScope(TFmain &main, SalesBill bill)
{
    const QString &operatorName = main.login().OperatorName;
    if (operatorName == kSuperUser)
        return true;
    const db::RowSet rows = main.data().open(
        DataSetProvider1, QStringLiteral("select sell from userinfo where name=%1").arg(SqlText(operatorName)));
    const QString refusal = SalesScopeRefusal(bill, rows.isEmpty() ? QString() : rows.first().text(u"sell"));
    if (!refusal.isEmpty())
        ui::ShowMessage(refusal);
    return refusal.isEmpty();
}

void OpenSalesBill(TFmain &main, SalesBill bill)
{
    if (!WithinSalesScope(main, bill))
        return;
    OpenEntry(main, (bill == SalesBill::Retail ? kRetailBill : kWholesaleBill) + QStringLiteral("录入"));
}

void OpenEntry(TFmain &main, const QString &entryName)
{
    main.OpenWindow(
        {QStringLiteral("TFwcheck"),
         {{QStringLiteral("EntryName"), entryName}, {QStringLiteral("EntryAction"), QStringLiteral("添加")}}});
}

void EnterDocument(TFmain &main, const QString &kind)
{
    if (!main.HasRight(EntryRightName(kind), true))
        return;
    if (kind == kRetailBill)
        OpenSalesBill(main, SalesBill::Retail);
    else if (kind == kWholesaleBill)
        OpenSalesBill(main, SalesBill::Wholesale);
    else
        OpenEntry(main, kind + QStringLiteral("录入"));
}

} // namespace kalvo::client
