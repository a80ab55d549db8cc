#pragma once
// Opening the detail window "查询明细" (TFqdetail): modally with the caller's
// fields, and through the window registry by its door `DetailList`
// (client/core/query_doors.h).

#include "client/query/detail/detail_view.h"

class QWidget;

namespace kalvo::client {

class ClientContext;
class WindowRegistry;

void OpenDetail(ClientContext &context, const DetailCall &call, QWidget *parent);
void RegisterDetailWindows(WindowRegistry &windows);

} // namespace kalvo::client
