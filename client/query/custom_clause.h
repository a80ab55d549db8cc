#pragma once
// The clause composer of the custom tab: the items a kind offers
// (`ComboBox1`), the operators (`ComboBox2`), the value editor an item takes
// ("qvalue" and its companion "qvalue_1") and the clause "添加(&I)" appends
// to the condition text (`Memo1`): the joiner " [并且] " or " [或者] " (none
// before the first clause), an optional "(", the item's caption, the operator
// in brackets, the value (quoted for a text item) and an optional ")".
// Example: 商品全名 [包含] '镜' [并且] 数量 [大于] 5.

#include "client/query/readset_rows.h"

#include <QStringList>

namespace kalvo::db {
class Connection;
}

namespace kalvo::client {

// The operators, in the order `ComboBox2` lists them.
const QStringList &CustomOperators();
// False for "为空或为零" and "不为空", which take no value.
bool OperatorTakesValue(const QString &op);

// The items of `kind`: the shown "查询条件" rows of its custom definition
// (`Qgetset3`), in stored order.
QList<ReadsetRow> CustomItems(db::Connection &health, const QString &kind);
// What `ComboBox1` lists: the captions of the items without a fixed fragment.
QStringList CustomItemCaptions(const QList<ReadsetRow> &items);
// The item captioned `caption` (case ignored), or null.
const ReadsetRow *FindCustomItem(const QList<ReadsetRow> &items, const QString &caption);

// The value editor of an item, by its `wobject` and `xzname`.
enum class ValueEditorKind {
    None,               // no value editor
    Edit,               // "qvalue" only, empty
    EditWithChooser,    // "qvalue" and the flat chooser button "qvalue_1" (30 × 20, 1 pixel right of it)
    EditWithDatePicker, // "qvalue" and a date picker "qvalue_1" right against it
    ComboBox,           // an editable "qvalue" listing `items`
};
struct ValueEditor {
    ValueEditorKind kind = ValueEditorKind::None;
    int width = 0;     // of "qvalue"
    QStringList items; // the pick list of a combo box
    bool operator==(const ValueEditor &) const = default;
};
ValueEditor ValueEditorOf(const ReadsetRow &item);

// What Enter in "qvalue" does for the item.
enum class ValueEnterAction { AddClause, OpenChooser, Nothing };
ValueEnterAction ValueEnterActionOf(const ReadsetRow &item);

enum class Joiner { None, And, Or };

// The editor row of the custom tab, as "添加(&I)" reads and leaves it.
struct ClauseEditor {
    const ReadsetRow *item = nullptr; // the item chosen in `ComboBox1`; null: none
    QString op;                       // the operator chosen in `ComboBox2`; empty: none
    QString value;                    // the text of "qvalue"
    bool openBracket = false;         // `CheckBox1` "("
    bool closeBracket = false;        // `CheckBox2` ")"
    bool joinersEnabled = false;      // `RadioButton1` "并且" and `RadioButton2` "或者"
    Joiner joiner = Joiner::None;     // the one selected
};

// "添加(&I)": appends the clause of `editor` to `conditionText` and leaves
// the editor as the window shows it next (the joiners enabled with "并且"
// selected after the first clause, both bracket boxes cleared). Without an
// item or an operator it shows "请选择查询项目。" or "请选择条件。" ("提示")
// and changes nothing; answers whether a clause was added.
bool AddClause(QString &conditionText, ClauseEditor &editor);

} // namespace kalvo::client
