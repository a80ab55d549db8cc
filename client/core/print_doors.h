#pragma once
// The door of the column chooser "TFset" (see window_door.h); what the
// window does with it is told in client/print/tfset.h.
//
// Its fields in the registry: "TFset" takes "SetKind", "SetName",
// "QueryPart" and "EntryPart", and gives back "Changed" ("true" or "false").

#include "client/core/door_fields.h"

namespace kalvo::client {

struct ColumnSettings {
    static inline const QString kWindow = QStringLiteral("TFset");

    struct Args {
        QString setKind;   // "录入" or "查询"
        QString setName;   // `wname` or `rname`
        QString queryPart; // "查询条件" or "查询结果"
        QString entryPart; // "主表" or "细表"

        bool operator==(const Args &) const = default;
    };

    struct Result {
        bool changed = false; // OK saved the columns

        bool operator==(const Result &) const = default;
    };

    static WindowCall callOf(const Args &args);
    static Args argsOf(const WindowCall &call);
    static WindowResult fieldsOf(const Result &result);
    static Result resultOf(const WindowResult &fields);
};

} // namespace kalvo::client
