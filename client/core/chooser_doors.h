#pragma once
// The doors of the record chooser "TFchoose" and the category chooser
// "TFcchoose" (see window_door.h); what the windows do with them is told in
// client/masterdata/tfchoose.h and tfcchoose.h.
//
// Their fields in the registry: "TFchoose" takes "ChooseMode", "Filter",
// "ChooseParam", "SelectorUse", "GoodsId", "StoreId", "PartnerClasses"
// (joined by ",") and "Caption", and gives
// back "Selected" ("true" or "false"), "ChosenRows" (a JSON array of objects,
// column name → text, null for NULL), "name" and "pvalue" (of the first
// chosen row), "ChosenPrice", "CheckedIds" (joined by ",") and "Filter";
// "TFcchoose" takes "ClassKind" and gives back "Selected" and "ChosenPath".

#include "client/core/chooser_names.h"
#include "client/core/window_call.h"
#include "platform/db/row_set.h"

#include <QStringList>

namespace kalvo::client {

struct RecordChooser {
    static inline const QString &kWindow = kRecordChooser;

    struct Args {
        QString chooseMode;
        QString filter; // an SQL condition on the list, or "itemindex=" n, "id=" n
        QString chooseParam;
        QString selectorUse;
        QString goodsId;
        QString storeId;
        QString caption; // in place of "选择"; the partner lists keep theirs
        // The class tops ("/供货商") whose partners a partner list offers; empty: every partner.
        QStringList partnerClasses;
    };

    struct Result {
        bool selected = false;
        db::RowSet rows;        // every column of the list table, in the order read
        QString name;           // of the first chosen row
        QString pvalue;         // of the first chosen row
        QString price;          // chosen in "价格选择"
        QStringList checkedIds; // the ticked ids, in tick order
        QString filter;         // after a choice: empty, or "itemindex=" and the chosen node
    };

    static WindowCall callOf(const Args &args);
    static Args argsOf(const WindowCall &call);
    static WindowResult fieldsOf(const Result &result);
    static Result resultOf(const WindowResult &fields);
};

struct ClassChooser {
    static inline const QString &kWindow = kClassChooser;

    struct Args {
        QString classKind;
    };

    struct Result {
        bool selected = false;
        QString path; // the path box's text at "确定(&O)"; may be empty
    };

    static WindowCall callOf(const Args &args);
    static Args argsOf(const WindowCall &call);
    static WindowResult fieldsOf(const Result &result);
    static Result resultOf(const WindowResult &fields);
};

} // namespace kalvo::client
