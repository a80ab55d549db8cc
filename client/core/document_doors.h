#pragma once
// The doors of the document entry window "TFwcheck", the document lists
// "TFcheckinfo" and the opening balances "TFbegininfo" (see window_door.h);
// what the windows do with them is told in client/documents/tfwcheck.h,
// tfcheckinfo.h and tfbegininfo.h.
//
// Their fields in the registry: "TFwcheck" takes "EntryName", "EntryAction",
// "DocumentId" and "PresetValues" (joined by "|"), and gives back "Changed"
// ("true" or "false"), "DocumentId" and "PresetApplied" ("ok" or empty);
// "TFcheckinfo" takes "ListMode", "DateFrom", "DateTo" and "DocKind";
// "TFbegininfo" takes "OpeningKind"; these two give nothing back.

#include "client/core/door_fields.h"

#include <QStringList>

namespace kalvo::client {

struct DocumentEditor {
    static inline const QString kWindow = QStringLiteral("TFwcheck");

    struct Args {
        QString entryName;        // "进货单录入" …
        QString action;           // "添加", "修改" or "查看"
        qint64 documentId = 0;    // of the document changed or viewed
        QStringList presetValues; // "key=value" items of a new document: customerid, agentid

        bool operator==(const Args &) const = default;
    };

    struct Result {
        bool changed = false;       // a save, audit or reversal stored something
        qint64 documentId = 0;      // of the document stored; 0 before the first save
        bool presetApplied = false; // the preset customer and agent were applied

        bool operator==(const Result &) const = default;
    };

    static WindowCall callOf(const Args &args);
    static Args argsOf(const WindowCall &call);
    static WindowResult fieldsOf(const Result &result);
    static Result resultOf(const WindowResult &fields);
};

struct DocumentList : NothingBack {
    static inline const QString kWindow = QStringLiteral("TFcheckinfo");

    struct Args {
        QString listMode; // "业务草稿", "业务单据" …
        QString dateFrom; // where the mode lists a period
        QString dateTo;
        QString docKind; // where the mode lists one kind

        bool operator==(const Args &) const = default;
    };

    static WindowCall callOf(const Args &args);
    static Args argsOf(const WindowCall &call);
};

struct OpeningList : NothingBack {
    static inline const QString kWindow = QStringLiteral("TFbegininfo");

    struct Args {
        QString openingKind; // see client/documents/opening_kinds.h

        bool operator==(const Args &) const = default;
    };

    static WindowCall callOf(const Args &args);
    static Args argsOf(const WindowCall &call);
};

} // namespace kalvo::client
