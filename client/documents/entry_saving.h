#pragma once
// Saving the entry window's document: the header and the lines are checked,
// the header completed (kind, flags, amounts, description, operator), both
// packed and sent to the server's writecheckinfo. A document saved for its
// audit is not stored with a date before the open month's first day; a draft
// is stored whatever its date, and its audit refuses such a date later.
// A refusal is named, its field or cell focused, and leaves what the user
// entered as it was.

#include "client/documents/entry_settings.h"
#include "common/wire_lists.h"

#include <QList>

class QWidget;

namespace kalvo::client {

class ClientContext;
class DetailGrid;
class EntryDocument;
class EntryLines;
class HeaderFields;

// What a save is for: a draft (or an order, a template), or the audit that follows it.
enum class SaveFor { Draft, Audit };

class EntrySaving
{
public:
    EntrySaving(ClientContext &context, EntryDocument &document, const HeaderFields &fields, const EntryLines &lines);

    // Checks and sends the document; the document's id is the stored one
    // after. `canvas` holds the edits of a new retail customer (khnumber, khname).
    bool save(const QWidget &canvas, SaveFor purpose);

private:
    bool checkHeader();
    bool checkOpenMonth(SaveFor purpose);
    bool checkNumbersTyped();
    bool checkRetailCustomer(const QWidget &canvas);
    bool checkNegativeCells(DetailGrid &grid);
    bool checkHasLines();
    bool packLines(DetailGrid &grid, const QString &goodsType, bool sales, const RightParam &discount,
                   DetailLineList &lines);
    RightParam discountRight();
    void completeHeader();
    QString describe() const;
    QString editText(QStringView efname) const;
    bool sendDocument(const DetailLineList &lines, const QWidget &canvas);

    ClientContext &context_;
    EntryDocument &document_;
    const HeaderFields &fields_;
    const EntryLines &lines_;
};

} // namespace kalvo::client
