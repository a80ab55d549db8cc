#pragma once
// The rules of choosing a header field's value that need no window: the
// filter the record chooser opens with, the partners a document's kind may
// name, the partner a document chooser needs first, the record window a chosen partner or employee is shown in,
// and the fields a customer found by its number fills.

#include "client/documents/entry_layout.h"
#include "common/document_kinds.h"

namespace kalvo::client {

// "零售客户选择", "批发客户选择" and "供货商选择".
bool IsPartnerChooser(const QString &xzname);

// A partner field showing a typed text opens its chooser on the display
// field containing that text (whatever filter the layout row stores); any
// other field on the row's stored filter.
QString ChooserFilter(const LayoutRow &row, const QString &shownText);

// The query of the partners that meet `condition` among those a document of
// `kind` may name (the side its posting settles with, common/partner_classes.h).
QString PartnerRowsSql(const DocumentKind &kind, const QString &condition);

// The refusal of a document chooser ("应收单据选择", "应付单据选择") opened
// before its partner is chosen; empty for other choosers.
QString PartnerFirstRefusal(const QString &xzname);

// Whether a viewed document opens the chosen record of this chooser in the
// record window (partners and employees).
bool ViewsInRecordWindow(const QString &xzname);

// The customer column a field captioned `cfname` shows once a customer is
// found by its number ("客户全名" and "往来客商" its name, "积分", "消费金额",
// "购买次数" its points, amount and count of purchases); empty for others.
QString CustomerColumnShownBy(const QString &cfname);

} // namespace kalvo::client
