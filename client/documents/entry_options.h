#pragma once
// The entry window's switches, read from the settings on each show. The
// switches of the print and of the cashier, once on for a kind, stay on
// while the window lives.

#include <QString>

namespace kalvo::client {

class EntrySettings;

struct EntryOptions {
    bool largeFont = false;         // 操作界面使用大字体
    bool priceTracking = false;     // the customer's last prices on his lines
    bool numberLocked = false;      // the document number cannot be typed
    bool branchStoreLocked = false; // nor the store
    bool saveBeforePrint = false;
    bool auditAfterPrint = false; // 零售单 and 批发单
    bool directPrint = false;     // 零售单 and 批发单: printed without the print dialog
    bool cashierMode = false;     // 零售单: a chosen goods moves on to the next line

    // Reads the switches for documents of `kind` ("零售单" …).
    void read(const EntrySettings &settings, const QString &kind);
};

} // namespace kalvo::client
