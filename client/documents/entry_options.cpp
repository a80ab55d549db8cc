/*
 * Copies the settings of two groups into plain flags: five are read for every kind, the rest only
 * when the kind is retail or wholesale.
 */
#include "client/documents/entry_options.h"

#include "client/documents/entry_settings.h"
#include "common/document_kinds.h"

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

const QString kPrintGroup = u"单据打印配置"_s;
const QString kOtherGroup = u"其它配置"_s;

} // namespace

void EntryOptions::read(const EntrySettings &settings, const QString &kind)
{
    largeFont = settings.on(kOtherGroup, u"操作界面使用大字体"_s);
    priceTracking = settings.on(kOtherGroup, u"启用客户价格跟踪"_s);
    saveBeforePrint = settings.on(kPrintGroup, u"打印单据时先保存单据"_s);
    numberLocked = settings.on(kOtherGroup, u"单据编号不可以修改"_s);
    branchStoreLocked = settings.on(kOtherGroup, u"单据中的分店仓库不可以修改"_s);
    if (kind == kind::kRetail) {
        // The flag stands first in the or, so once true it stays true and the setting is not asked
        // again. The five above are overwritten and can go back to false.
        auditAfterPrint = auditAfterPrint || settings.on(kPrintGroup, u"零售单打印后审核入帐"_s);
        directPrint = directPrint || settings.on(kPrintGroup, u"零售单打印时直接打印"_s);
        cashierMode = cashierMode || settings.on(kOtherGroup, u"模仿超市收银"_s);
    } else if (kind == kind::kWholesale) {
        auditAfterPrint = auditAfterPrint || settings.on(kPrintGroup, u"批发单打印后审核入帐"_s);
        directPrint = directPrint || settings.on(kPrintGroup, u"批发单打印时直接打印"_s);
    }
}

} // namespace kalvo::client
