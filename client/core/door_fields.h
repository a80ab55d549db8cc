#pragma once
// The one adapter between typed doors (window_door.h) and the registry's
// string fields, which the menu, the navigator and the queued operations
// still open windows with: how a door's `Args` and `Result` members are
// spelt as fields, and a door's half for a window that gives nothing back.

#include "client/core/window_call.h"

#include <initializer_list>

namespace kalvo::client {

using WindowFields = QList<QPair<QString, QString>>;

// The fields that are set, in the order given; an empty value is left out.
WindowFields SetFields(std::initializer_list<QPair<QString, QString>> fields);

// A flag spelt "true" or "false"; only "true" reads back as set.
QString FlagField(bool on);
bool FlagOf(const WindowResult &fields, const QString &name);

// A record id; no record (0) is an empty field.
QString IdField(qint64 id);

// Record ids joined by ",".
QString IdsField(const QList<qint64> &ids);
QList<qint64> IdsOf(const QString &field);

// The result half of a door whose window gives nothing back.
struct NothingBack {
    struct Result {};

    static WindowResult fieldsOf(const Result &) { return {}; }
    static Result resultOf(const WindowResult &) { return {}; }
};

} // namespace kalvo::client
