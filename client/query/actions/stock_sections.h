#pragma once
// The stock family's three groups of actions; stock_actions.cpp installs each.

namespace kalvo::client {

class QueryOperations;

// 全部仓库上下限设置: the limits of one goods or of the listed goods, over all
// stores or for one store.
void InstallLimitActions(QueryOperations &operations);
// 库存盘点: the counted quantities, typed or scanned, and their clearing.
void InstallStocktakeActions(QueryOperations &operations);
// 商品价格查询: the six prices of one goods or of the listed goods.
void InstallPriceActions(QueryOperations &operations);

} // namespace kalvo::client
