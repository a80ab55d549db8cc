/*
 * Fills one window registry by handing it to the registration function of each client area in
 * turn, passing on the two services that some of the windows need.
 */
#include "client/client_windows.h"

#include "client/documents/documents_windows.h"
#include "client/exchange/exchange_windows.h"
#include "client/masterdata/masterdata_windows.h"
#include "client/print/print_windows.h"
#include "client/query/chart/open_chart.h"
#include "client/query/detail/open_detail.h"
#include "client/query/window/query_windows.h"
#include "client/shell/backup_commands.h"
#include "client/shell/shell_windows.h"

namespace kalvo::client {

void RegisterClientWindows(WindowRegistry &windows, QueryOperations &operations, dialup::DialUpFactory dialUp)
{
    RegisterShellWindows(windows);
    RegisterBackups(windows);
    RegisterMasterDataWindows(windows);
    RegisterDocumentWindows(windows);
    RegisterPrintWindows(windows);
    // `operations` is passed on by reference, hence the caller's duty to keep it alive.
    RegisterQueryWindows(windows, operations);
    RegisterDetailWindows(windows);
    RegisterChartWindow(windows);
    // The factory came by value and has its one use here, so it can be moved on.
    RegisterExchangeWindows(windows, std::move(dialUp));
}

} // namespace kalvo::client
