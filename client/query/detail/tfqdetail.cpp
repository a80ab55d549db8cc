#include "client/query/detail/open_detail.h"

namespace kalvo::client {

void OpenDetail(TFmain &, const DetailCall &, QWidget *) {}

void RegisterDetailWindows(WindowRegistry &) {}

} // namespace kalvo::client
