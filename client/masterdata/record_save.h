#pragma once
// Saving the record of the record editor: the checks (required fields, dates,
// duplicate keys and values, partner names, categories, lens powers, opening
// quantities and cost), the computed columns (default categories, payroll
// totals, opening amounts, the spelling of a goods name), the FieldValueList
// and the server's writer, `writebegininfo` for the opening lending kinds and
// `writeBaseinfo` for the rest. No widgets: the window shows the outcome.

#include "client/masterdata/record_entry.h"

#include <functional>

namespace kalvo::client {

class RemoteData;

struct SaveOutcome {
    bool saved = false;
    QString message;        // to show ("提示"), empty when none
    int focusOrd = -1;      // the field to focus after a refusal, -1 for none
    bool focusCost = false; // the cost box "cbdj" of the opening lending kinds
};

// Asks a Yes/No question ("确认"); true for Yes.
using Confirm = std::function<bool(const QString &question)>;

// Checks and stores `entry.record`; on success `entry.recordId` is the stored
// id. A refusal or a failure keeps the record as typed. `costText` is the
// cost box of the opening lending kinds.
SaveOutcome SaveRecord(RecordEntry &entry, const QString &costText, RemoteData &server, const Confirm &confirm);

// Writes the amount of an opening lending record: its quantity at the cost
// `costText`, or empty while that is no number. Other kinds are left alone.
void ComputeOpeningAmount(RecordEntry &entry, const QString &costText);

} // namespace kalvo::client
