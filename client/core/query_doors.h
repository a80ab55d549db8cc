#pragma once
// The doors of the query window "TFquery" and the detail window "TFqdetail"
// (see window_door.h); what the windows do with them is told in
// client/query/window/tfquery.h and client/query/detail/detail_window.h.
//
// Their fields in the registry: "TFquery" takes "QueryKind", "QueryPreset"
// and "Memo1"; "TFqdetail" takes "DetailKind", "DetailWhere", "PriceBasis"
// and "GoodsId"; neither gives anything back.

#include "client/core/door_fields.h"

namespace kalvo::client {

struct QueryForm : NothingBack {
    static inline const QString kWindow = QStringLiteral("TFquery");

    struct Args {
        QString kind;            // "销售查询" …
        QString preset;          // a preset of the menu, or the values a drill hands over joined by ':'
        QString customCondition; // the custom tab's condition text

        bool operator==(const Args &) const = default;
    };

    static WindowCall callOf(const Args &args);
    static Args argsOf(const WindowCall &call);
};

struct DetailList : NothingBack {
    static inline const QString kWindow = QStringLiteral("TFqdetail");

    struct Args {
        QString kind;       // the `readset` rname of its layout rows
        QString where;      // appended after the table list; empty for kinds read from readtemp
        QString priceBasis; // 商品分布查询: "成本均价", "进货价" …
        QString goodsId;    // 单仓库上下限设置: the goods whose limits are set

        bool operator==(const Args &) const = default;
    };

    static WindowCall callOf(const Args &args);
    static Args argsOf(const WindowCall &call);
};

} // namespace kalvo::client
