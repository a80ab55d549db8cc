#pragma once
// The door of the work chooser "TFworkinfo" (see window_door.h); what the
// window does with it is told in tfworkinfo.h.
//
// Its fields in the registry: "TFworkinfo" takes "WorkMode" and gives back
// "ChosenName".

#include "client/core/door_fields.h"

namespace kalvo::client {

struct WorkChooser {
    static inline const QString kWindow = QStringLiteral("TFworkinfo");

    struct Args {
        QString workMode; // "业务录入", "业务选择" …

        bool operator==(const Args &) const = default;
    };

    struct Result {
        QString chosenName; // the document kind chosen in "业务选择"; empty without a choice

        bool operator==(const Result &) const = default;
    };

    static WindowCall callOf(const Args &args);
    static Args argsOf(const WindowCall &call);
    static WindowResult fieldsOf(const Result &result);
    static Result resultOf(const WindowResult &fields);
};

} // namespace kalvo::client
