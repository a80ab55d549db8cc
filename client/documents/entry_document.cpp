/*
 * Keeps the state of the document being entered that is not loading: its kind, settings, chooser
 * filters and what lines carry beside their cells. The settings have to be read before the
 * document is loaded, since defaults and column rules are taken from them. Line data is keyed by
 * grid row, so it must be marked or forgotten whenever a row changes its goods.
 */
#include "client/documents/entry_document.h"

#include "client/documents/member_discount.h"
#include "client/shell/client_context.h"
#include "client/shell/layout_row.h"
#include "common/document_kinds.h"

using namespace Qt::StringLiterals;

namespace kalvo::client {

EntryDocument::EntryDocument(ClientContext &context, EntryOpening opening)
    : context_(context),
      entryName_(std::move(opening.entryName)),
      action_(std::move(opening.action)),
      id_(opening.documentId),
      presetValues_(std::move(opening.presetValues))
{}

QString EntryDocument::kind() const
{
    // Derived on each call, so the kind follows at once when loading a viewed document replaces
    // the entry name.
    return EntryStem(entryName_);
}

const DocumentKind &EntryDocument::entryKind() const
{
    return KindOfEntryName(entryName_);
}

int EntryDocument::moneyDecimals() const
{
    return context_.login().MoneyDecimals;
}

void EntryDocument::readSettings()
{
    settings_ = EntrySettings::Read(context_.data());
}

void EntryDocument::storeChooserFilter(int ord, const QString &filter)
{
    WriteChooserFilter(context_.settingsDatabase(), entryName_, ord, filter);
    // The loaded layout is changed along with the stored one, so the next chooser sees the new
    // filter without a reload.
    for (LayoutRow &stored : layout_.header)
        if (stored.ord == ord)
            stored.xzparam = filter;
}

void EntryDocument::markLine(int row, const QString &pointRate, const QString &discountFlag)
{
    pointRates_.insert(row, pointRate);
    discountFlags_.insert(row, discountFlag);
}

void EntryDocument::forgetLine(int row)
{
    pointRates_.remove(row);
    discountFlags_.remove(row);
}

std::optional<QString> EntryDocument::delivered(int row, const QString &goodsId) const
{
    const auto kept = delivered_.constFind(row);
    // The goods id guards against a row that was refilled: if row 3 was loaded with goods 12 and
    // now holds 15, the quantity kept for 12 is not returned.
    if (kept == delivered_.cend() || kept->first != goodsId)
        return std::nullopt;
    return kept->second;
}

void EntryDocument::takeMemberDiscount(const db::Row &customer)
{
    if (const auto rate = MemberDiscountRate(settings_.discountRows(), customer.text(u"hyjb"), customer.number(u"jf")))
        discountRate_ = *rate;
}

} // namespace kalvo::client
