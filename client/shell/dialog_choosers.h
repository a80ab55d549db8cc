#pragma once
// The choosers behind the chooser buttons of the run-time dialog. An input
// box with a chooser button carries the chooser's number as its "Tag", and so
// does the button: 1 "供货商选择", 2 "员工选择" and 7 "分店仓库选择" open the
// record chooser TFchoose; 3 "商品类别", 4 "零售客户类别", 5 "员工类别" and
// 6 "科目类别" the category-tree chooser TFcchoose. The fields each window
// takes and gives back are listed in tfdialog.h.

#include "client/core/chooser_names.h"
#include "client/shell/window_registry.h"

#include <optional>

namespace kalvo::client {

struct Chooser {
    int number;
    QString text;   // the chooser's mode and caption, or the kind of category tree
    QString window; // kRecordChooser or kClassChooser
};

// The chooser of `number`; nullptr for a number that names none.
const Chooser *FindChooser(int number);
// How `chooser` is opened; `typed`, the text of its box, narrows a record
// chooser to the names that contain it (a category tree ignores it).
WindowCall ChooserWindowCall(const Chooser &chooser, const QString &typed);
// What the chooser gives the box when it closed; nothing when nothing was chosen.
std::optional<QString> ChosenText(const Chooser &chooser, const WindowResult &result);

} // namespace kalvo::client
