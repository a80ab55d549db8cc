#pragma once
// How a window is opened by name in the window registry: its class name and
// the mode fields set before it is shown, and the fields it gives back.

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

namespace kalvo::client {

// A window to open, and the mode fields set before it is shown, in order.
struct WindowCall {
    QString window;
    QList<QPair<QString, QString>> fields;

    // The value of field `name`; empty when it is not set.
    QString field(QStringView name) const
    {
        for (const auto &[key, value] : fields)
            if (key == name)
                return value;
        return {};
    }
};

// The fields a window gives back when it closed (for example "ChosenName").
using WindowResult = QHash<QString, QString>;

} // namespace kalvo::client
