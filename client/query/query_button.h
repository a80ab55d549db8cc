#pragma once
// "查询(&Q)" of the common tab, without the window's cursor and action bar:
// the kind's run in the plain mode (the report computed in code for the
// twelve kinds that have one), then the totals, or for
// 库存查询 off the average cost the re-pricing, which ends with them.

namespace kalvo::client {

class QueryWindow;

void RunQueryButton(QueryWindow &window);

} // namespace kalvo::client
