#pragma once
// The full name of goods composed from the columns that describe them, which
// the goods full-name box shows when it is entered: the parts in a fixed
// order, empty ones skipped, joined by "：". A lens adds its sphere (the
// lens type's first sign and `qgd`) and, after "/", its cylinder (the type's
// third sign and `sgd`): "镜片录入" with 1.25, 0.50 and "-/+" gives
// "-1.25/+0.50".

#include "client/shell/typed_record.h"

namespace kalvo::client {

// "商品录入", "镜片录入", "镜架录入", "设备录入" and "隐形眼镜录入".
bool ComposesFullName(const QString &entryName);

QString ComposeFullName(const QString &entryName, const TypedRecord &record);

} // namespace kalvo::client
