/*
 * Maps a chooser button's number to the window that serves it, and translates in both directions.
 * ChooserWindowCall turns the entry and the box's text into a window call, and ChosenText reads
 * that window's result. Both branch on the same `window` field, so a result is unpacked by the
 * class that packed the call.
 */
#include "client/shell/dialog_choosers.h"

#include "client/core/chooser_doors.h"
#include "client/core/sql_text.h"

#include <array>

using namespace Qt::StringLiterals;

namespace kalvo::client {

const Chooser *FindChooser(int number)
{
    // Static, because callers are handed pointers into this table.
    static const std::array<Chooser, 7> choosers{{
        {1, u"供货商选择"_s, kRecordChooser},
        {2, u"员工选择"_s, kRecordChooser},
        {3, u"商品类别"_s, kClassChooser},
        {4, u"零售客户类别"_s, kClassChooser},
        {5, u"员工类别"_s, kClassChooser},
        {6, u"科目类别"_s, kClassChooser},
        {7, u"分店仓库选择"_s, kRecordChooser},
    }};
    for (const Chooser &chooser : choosers)
        if (chooser.number == number)
            return &chooser;
    return nullptr;
}

WindowCall ChooserWindowCall(const Chooser &chooser, const QString &typed)
{
    if (chooser.window == kClassChooser)
        return ClassChooser::callOf({chooser.text});
    // Typing ab gives the pattern %ab%; an empty box sets no filter.
    const QString filter = typed.isEmpty() ? QString() : u"name like "_s + SqlText(u'%' + typed + u'%');
    return RecordChooser::callOf({.chooseMode = chooser.text, .filter = filter});
}

std::optional<QString> ChosenText(const Chooser &chooser, const WindowResult &result)
{
    if (chooser.window == kClassChooser) {
        const ClassChooser::Result chosen = ClassChooser::resultOf(result);
        return chosen.selected ? std::optional(chosen.path) : std::nullopt;
    }
    const RecordChooser::Result chosen = RecordChooser::resultOf(result);
    return chosen.selected ? std::optional(chosen.name) : std::nullopt;
}

} // namespace kalvo::client
