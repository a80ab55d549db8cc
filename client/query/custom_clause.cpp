/*
 * Builds the custom tab's condition text clause by clause from the items of a kind. The item's row
 * decides which value editor appears and what Enter does in it; AddClause then joins item,
 * operator and value, and resets the editor for the next clause. The joiner state lives in the
 * ClauseEditor, so the same one must be passed from clause to clause.
 */
#include "client/query/custom_clause.h"

#include "client/query/query_kinds.h"
#include "common/split_text.h"
#include "platform/ui/prompter.h"

namespace kalvo::client {

using namespace Qt::StringLiterals;

const QStringList &CustomOperators()
{
    static const QStringList operators{u"小于"_s, u"小于等于"_s, u"等于"_s,   u"不等于"_s,     u"大于等于"_s,
                                       u"大于"_s, u"包含"_s,     u"不包含"_s, u"为空或为零"_s, u"不为空"_s};
    return operators;
}

bool OperatorTakesValue(const QString &op)
{
    return op != u"为空或为零"_s && op != u"不为空"_s;
}

QList<ReadsetRow> CustomItems(db::Connection &health, const QString &kind)
{
    return ShownReadsetRows(health, CustomRowsName(kind), kConditionRows);
}

QStringList CustomItemCaptions(const QList<ReadsetRow> &items)
{
    QStringList captions;
    // Items with a fixed `qstring` are not offered here, though FindCustomItem still finds them by
    // caption.
    for (const ReadsetRow &item : items)
        if (item.qstring.isEmpty())
            captions << item.cfname;
    return captions;
}

const ReadsetRow *FindCustomItem(const QList<ReadsetRow> &items, const QString &caption)
{
    // With duplicate captions the first item wins. The pointer leads into `items`, so it lasts
    // only as long as that list is neither changed nor destroyed.
    for (const ReadsetRow &item : items)
        if (item.cfname.compare(caption, Qt::CaseInsensitive) == 0)
            return &item;
    return nullptr;
}

ValueEditor ValueEditorOf(const ReadsetRow &item)
{
    // The pick list in `xzparam` is separated by the full-width comma "，", not the ASCII one.
    if (item.wobject == u"combobox"_s)
        return {ValueEditorKind::ComboBox, item.width, SplitText(item.xzparam, u"，"_s)};
    if (item.wobject != u"edit"_s)
        return {};
    if (item.xzname.isEmpty())
        return {ValueEditorKind::Edit, item.width, {}};
    if (item.xzname.contains(u"日期"_s))
        return {ValueEditorKind::EditWithDatePicker, item.width, {}};
    return {ValueEditorKind::EditWithChooser, item.width, {}};
}

ValueEnterAction ValueEnterActionOf(const ReadsetRow &item)
{
    // Only `xzname` counts here, so a combo box without one also adds its clause on Enter.
    if (item.xzname.isEmpty())
        return ValueEnterAction::AddClause;
    return item.xzname == u"日期选择"_s ? ValueEnterAction::Nothing : ValueEnterAction::OpenChooser;
}

namespace {

QString JoinerText(const ClauseEditor &editor)
{
    if (!editor.joinersEnabled)
        return QString();
    switch (editor.joiner) {
    case Joiner::And: return u" [并且] "_s;
    case Joiner::Or: return u" [或者] "_s;
    case Joiner::None: break;
    }
    return QString();
}

QString ValueText(const ClauseEditor &editor)
{
    const ReadsetRow &item = *editor.item;
    // An item of another `wobject` has no value editor, so whatever `value` still holds is left
    // out.
    if (!OperatorTakesValue(editor.op) || (item.wobject != u"edit"_s && item.wobject != u"combobox"_s))
        return QString();
    return item.ftype == u"字符型"_s ? u'\'' + editor.value + u'\'' : editor.value;
}

} // namespace

bool AddClause(QString &conditionText, ClauseEditor &editor)
{
    // Both checks come before any change, so a refused call leaves text and editor as they were.
    if (!editor.item) {
        ui::ShowMessage(u"请选择查询项目。"_s);
        return false;
    }
    if (editor.op.isEmpty()) {
        ui::ShowMessage(u"请选择条件。"_s);
        return false;
    }
    // The joiner is read before the joiners are enabled; the other way round, the first clause
    // would start with " [并且] ".
    QString clause = JoinerText(editor);
    if (!editor.joinersEnabled) {
        editor.joinersEnabled = true;
        editor.joiner = Joiner::And;
    }
    if (editor.openBracket)
        clause += u'(';
    // With "或者" chosen and the opening bracket ticked, 数量, 大于 and 5 give " [或者] (数量 [大于] 5".
    clause += editor.item->cfname + u" ["_s + editor.op + u"] "_s + ValueText(editor);
    if (editor.closeBracket)
        clause += u')';
    // Brackets apply to one clause only, while the chosen joiner stays for the next.
    editor.openBracket = editor.closeBracket = false;
    conditionText += clause;
    return true;
}

} // namespace kalvo::client
