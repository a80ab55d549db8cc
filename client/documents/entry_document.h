#pragma once
// The document the entry window edits, apart from its widgets: which it is
// (entry name, action, stored id and kind), the layout and settings it is
// entered by, its header record, and what its lines carry beside their cells
// (a retail line's points rate and discount flag, an order line's delivered
// quantity). Each show loads it afresh: a stored document for editing or
// viewing, the defaults and number previews of a new one, a caller's preset
// customer and agent.

#include "client/documents/entry_layout.h"
#include "client/documents/entry_settings.h"
#include "client/shell/typed_record.h"
#include "common/document_kinds.h"
#include "platform/db/row_set.h"

#include <QHash>
#include <QStringList>

#include <optional>

namespace kalvo::client {

class ClientContext;
class DetailGrid;

// What the entry window is opened on.
struct EntryOpening {
    QString entryName;
    QString action; // "添加", "修改" or "查看"
    qint64 documentId = 0;
    std::optional<QStringList> presetValues; // items "key=value": customerid, agentid
};

class EntryDocument
{
public:
    EntryDocument(ClientContext &context, EntryOpening opening);

    const QString &entryName() const { return entryName_; }
    const QString &action() const { return action_; }
    void setAction(const QString &action) { action_ = action; }
    // The stored document's id; 0 before a new one's first save.
    qint64 id() const { return id_; }
    void setId(qint64 id) { id_ = id; }
    // The kind's word ("进货单", "零售单" …): the entry name without "录入".
    QString kind() const;
    const DocumentKind &entryKind() const;
    // The set's decimals of money figures, for the totals shown.
    int moneyDecimals() const;

    // Reads the settings; called first on each show.
    void readSettings();
    const EntrySettings &settings() const { return settings_; }
    // Reads the layout and fills the header: the stored document (a viewed
    // one names its own entry name), a new one's defaults, the presets.
    void load();
    const EntryLayout &layout() const { return layout_; }
    TypedRecord &header() { return header_; }
    const TypedRecord &header() const { return header_; }
    const TypedRecord &lineRecord() const { return lineRecord_; }
    // Keeps the chooser's filter of header field `ord` for this entry name.
    void storeChooserFilter(int ord, const QString &filter);

    // The stored lines of grid `index` (0, or 1 for the finished goods of a
    // 拆装/生产单) into `grid`, with what they carry beside their cells.
    void showStoredLines(DetailGrid &grid, int index);
    // A retail line's goods: its points rate and whether it takes the member discount.
    void markLine(int row, const QString &pointRate, const QString &discountFlag);
    void forgetLine(int row);
    QString pointRate(int row) const { return pointRates_.value(row); }
    bool discountable(int row) const { return discountFlags_.value(row) == u"是"; }
    // An order line's delivered quantity, kept while the row still holds `goodsId`.
    std::optional<QString> delivered(int row, const QString &goodsId) const;

    // The member discount of a chosen customer, by the discount settings.
    void takeMemberDiscount(const db::Row &customer);
    double discountRate() const { return discountRate_; }
    // Whether the server numbers the document, or the new retail customer, on saving.
    bool autoNumber() const { return autoNumber_; }
    bool customerAutoNumber() const { return customerAutoNumber_; }
    const QString &customerNumberPreview() const { return customerPreview_; }
    // "ok" once a caller's presets were applied.
    const QString &presetApplied() const { return presetApplied_; }

private:
    void adjustLayoutRows();
    void loadStored(bool view);
    void applyDefaults();
    void applyDefault(const LayoutRow &row, const db::RowSet &previous);
    void applyPresets();

    ClientContext &context_;
    QString entryName_;
    QString action_;
    qint64 id_ = 0;
    std::optional<QStringList> presetValues_;
    QString presetApplied_;

    EntrySettings settings_;
    EntryLayout layout_;
    TypedRecord header_;
    TypedRecord lineRecord_;
    db::RowSet storedLines_;
    db::RowSet items_; // the goods or subjects of the stored lines
    QHash<int, QString> pointRates_;
    QHash<int, QString> discountFlags_;
    QHash<int, QPair<QString, QString>> delivered_; // by grid row: goods id, delivered quantity
    double discountRate_ = 0;
    bool autoNumber_ = false;
    bool customerAutoNumber_ = false;
    QString customerPreview_;
};

} // namespace kalvo::client
