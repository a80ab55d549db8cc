#pragma once
// The commands of the main window that do more than open a window in a mode.

#include "client/core/rights.h"

#include <QString>

class QWidget;

namespace kalvo {
struct DocumentKind;
} // namespace kalvo

namespace kalvo::client {

class ClientContext;

// "用户管理": the user list, for "超级用户" only (no right check).
void ManageUsers(ClientContext &context);
// "关于...": the about box, over `parent`.
void ShowAbout(QWidget *parent);

enum class SalesBill { Retail, Wholesale };

// Which of the two a sales-bill kind (`DocumentKind::salesBill`) is.
SalesBill SalesBillOf(const DocumentKind &kind);

// The refusal of a sales bill for an operator whose sales scope (`userinfo.sell`)
// is `scope`, or an empty text when the operator may enter it.
QString SalesScopeRefusal(SalesBill bill, const QString &scope);
// Whether the logged-in operator's sales scope allows the bill; the refusal
// is shown when it does not.
bool WithinSalesScope(ClientContext &context, SalesBill bill);
// The navigator's "零售单" and "批发单": entry of the bill, within the
// operator's sales scope ("超级用户" is never restricted).
void OpenSalesBill(ClientContext &context, SalesBill bill);

// A new document in the entry window; `entryName` is its kind + "录入".
void OpenEntry(ClientContext &context, const QString &entryName);
// Entry of a document kind by its name, as the work chooser offers it: the
// kind's right, the sales scope for the two sales bills, then the entry window.
void EnterDocument(ClientContext &context, const QString &kind);

} // namespace kalvo::client
