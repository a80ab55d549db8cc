/*
 * Looks dialog modes up by name in one table, which the first caller fills by running the Add
 * function of each family and later callers reuse. The table holds factories, not modes, so
 * MakeDialogMode runs the one it finds and passes the result to its caller, who then owns it.
 */
#include "client/shell/dialog_modes.h"

#include "client/shell/goods_modes.h"
#include "client/shell/lens_modes.h"
#include "client/shell/search_modes.h"
#include "client/shell/session_modes.h"
#include "client/shell/sms_modes.h"
#include "client/shell/sort_modes.h"
#include "client/shell/term_modes.h"

#include <QHash>

namespace kalvo::client {
namespace {

QHash<QString, DialogModeFactory> &Modes()
{
    // A local static is built on first use, so the table does not depend on the order in which
    // globals are initialised. QHash keeps one factory per name, so a name must be unique across
    // the families.
    static QHash<QString, DialogModeFactory> modes = [] {
        QHash<QString, DialogModeFactory> built;
        AddSessionModes(built);
        AddGoodsModes(built);
        AddTermModes(built);
        AddSearchModes(built);
        AddSortModes(built);
        AddLensModes(built);
        AddSmsModes(built);
        return built;
    }();
    return modes;
}

} // namespace

bool HasDialogMode(const QString &mode)
{
    return Modes().contains(mode);
}

QStringList DialogModeNames()
{
    return Modes().keys();
}

std::unique_ptr<DialogModeDef> MakeDialogMode(const QString &mode)
{
    const auto it = Modes().constFind(mode);
    return it == Modes().cend() ? nullptr : (*it)();
}

} // namespace kalvo::client
