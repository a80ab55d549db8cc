#pragma once
// Business templates: makemb_query copies a document into a template (its
// kind followed by "模板"), which is never posted; makeywdj_checkinfo copies a
// template back into a new unaudited document of the template's kind, with a
// new number and the business date. Both copy the header and every line
// column by column.
//
// The number of a document made from a template follows its own rule: the
// document counter is moved on outside the document's transaction when its
// row exists; without that row the counter is 0 and no row is made.

#include <QString>
#include <QStringList>

namespace kalvo::server {

class Tglasses;

// Argument `pstring`, the document's id. Needs "业务模板管理权限".
QString MakembQuery(Tglasses &session, const QStringList &args);

// Argument `pstring`, the template's id; the new document's id, or "false" when
// it is no template. Needs the entry right of the template's kind.
QString MakeywdjCheckinfo(Tglasses &session, const QStringList &args);

} // namespace kalvo::server
