#pragma once
// The doors of the record editor "TFwbaseinfo" and the record list
// "TFbaseinfo" (see window_door.h); what the windows do with them is told in
// client/masterdata/tfwbaseinfo.h and tfbaseinfo.h.
//
// Their fields in the registry: "TFwbaseinfo" takes "EntryName",
// "EntryAction", "RecordId", "CustomerInfo", "PayYear" and "PayMonth", and
// gives back "Saved" ("true" or "false"), "RecordId" and "SavedIds" (joined
// by ","); "TFbaseinfo" takes "BaseKind", "CustomerInfo", "PayYear" and
// "PayMonth", and gives nothing back.

#include "client/core/door_fields.h"

namespace kalvo::client {

struct RecordEditor {
    static inline const QString kWindow = QStringLiteral("TFwbaseinfo");

    struct Args {
        QString entryName;    // "零售客户录入" …
        QString action;       // "添加", "修改" or "查看"
        qint64 recordId = 0;  // of the record changed or viewed
        QString customerInfo; // a new case record's customer: id, number and name joined by ":"
        QString payYear;      // a new payroll row's month
        QString payMonth;

        bool operator==(const Args &) const = default;
    };

    struct Result {
        bool saved = false;     // "存盘退出(&S)" stored the record
        qint64 recordId = 0;    // of the record shown last; 0 for a new one not stored
        QList<qint64> savedIds; // every record stored while it was open

        bool operator==(const Result &) const = default;
    };

    static WindowCall callOf(const Args &args);
    static Args argsOf(const WindowCall &call);
    static WindowResult fieldsOf(const Result &result);
    static Result resultOf(const WindowResult &fields);
};

struct RecordList : NothingBack {
    static inline const QString kWindow = QStringLiteral("TFbaseinfo");

    struct Args {
        QString baseKind;     // the entry name of the records listed
        QString customerInfo; // the case records' customer: id, number and name joined by ":"
        QString payYear;      // the payroll's month
        QString payMonth;

        bool operator==(const Args &) const = default;
    };

    static WindowCall callOf(const Args &args);
    static Args argsOf(const WindowCall &call);
};

} // namespace kalvo::client
