// The custom tab's clause composer: the clauses "添加(&I)" appends (the
// example of two clauses, brackets, operators without a value, a text loaded
// before any clause), its refusals, and the value editor each item takes.

#include "client/query/custom_clause.h"
#include "platform/ui/scripted_prompter.h"

#include <gtest/gtest.h>

namespace custom_clause_test {

using namespace kalvo;
using namespace Qt::StringLiterals;
using client::ClauseEditor;
using client::Joiner;
using client::ReadsetRow;

// The width is fixed at 121, the number the value editor cases expect back. `ftype` decides the
// quoting of a value in the clause: 字符型 is quoted, 数字型 is not.
ReadsetRow ClauseItem(const QString &caption, const QString &ftype, const QString &wobject = u"edit"_s,
                      const QString &xzname = {}, const QString &xzparam = {})
{
    ReadsetRow row;
    row.cfname = caption;
    row.ftype = ftype;
    row.wobject = wobject;
    row.xzname = xzname;
    row.xzparam = xzparam;
    row.width = 121;
    return row;
}

// A ClauseEditor holds a pointer to its item, so these rows live at namespace scope and outlast
// the editors that point at them.
const ReadsetRow kName = ClauseItem(u"商品全名"_s, u"字符型"_s);
const ReadsetRow kCount = ClauseItem(u"数量"_s, u"数字型"_s);
const ReadsetRow kKindItem = ClauseItem(u"单据类型"_s, u"字符型"_s, u"combobox"_s);
const ReadsetRow kFlag = ClauseItem(u"标记"_s, u"字符型"_s, u"checkbox"_s);

class CustomClause : public testing::Test
{
protected:
    ui::ScriptedPrompter prompter_;
    // Declared after `prompter_`, which it refers to, so it is built later and destroyed earlier.
    ui::ScopedPrompter prompts_{prompter_};
};

TEST_F(CustomClause, TheFirstClauseHasNoJoinerAndSelectsAndForTheNext)
{
    QString memo;
    ClauseEditor editor{&kName, u"包含"_s, u"镜"_s};
    ASSERT_TRUE(client::AddClause(memo, editor));
    EXPECT_EQ(memo, u"商品全名 [包含] '镜'"_s);
    // AddClause changes the editor as well as the memo. The joiners are now enabled with And
    // selected, which is why the second clause gets "[并且]" without the test setting a joiner.
    EXPECT_TRUE(editor.joinersEnabled);
    EXPECT_EQ(editor.joiner, Joiner::And);

    // The same editor is used again, as the window would do it: just the item, operator and value
    // change. The item is a number, so 5 goes in without quotes.
    editor.item = &kCount;
    editor.op = u"大于"_s;
    editor.value = u"5"_s;
    ASSERT_TRUE(client::AddClause(memo, editor));
    EXPECT_EQ(memo, u"商品全名 [包含] '镜' [并且] 数量 [大于] 5"_s);
    EXPECT_TRUE(prompter_.shown().isEmpty());
}

TEST_F(CustomClause, ClausesByJoinerBracketsAndOperator)
{
    // The editor's values are item, operator, value, opening bracket, closing bracket, joiners
    // enabled, joiner. An operator without a value drops the typed "ignored" but keeps the blank
    // after itself, so the closing bracket comes after a space. With Joiner::None nothing is put
    // between the texts, not even a blank: "5" and "数量" meet as "5数量". The quote in O'Neil is not
    // doubled here; that happens when the text is translated for a run.
    struct Case {
        const char *what;
        QString memo;
        ClauseEditor editor;
        QString result;
    } cases[] = {
        {"or, opening bracket",
         u"数量 [大于] 5"_s,
         {&kName, u"等于"_s, u"a"_s, true, false, true, Joiner::Or},
         u"数量 [大于] 5 [或者] (商品全名 [等于] 'a'"_s},
        {"closing bracket on an operator without a value",
         u"(数量 [大于] 5"_s,
         {&kName, u"为空或为零"_s, u"ignored"_s, false, true, true, Joiner::Or},
         u"(数量 [大于] 5 [或者] 商品全名 [为空或为零] )"_s},
        {"not empty", QString(), {&kCount, u"不为空"_s, u"1"_s}, u"数量 [不为空] "_s},
        {"a loaded text: both joiners enabled, neither selected",
         u"数量 [大于] 5"_s,
         {&kCount, u"小于"_s, u"9"_s, false, false, true, Joiner::None},
         u"数量 [大于] 5数量 [小于] 9"_s},
        {"a combo box item takes its text",
         QString(),
         {&kKindItem, u"等于"_s, u"零售单"_s},
         u"单据类型 [等于] '零售单'"_s},
        {"an item without an editor writes no value", QString(), {&kFlag, u"等于"_s, u"x"_s}, u"标记 [等于] "_s},
        {"the typed value goes in as typed",
         QString(),
         {&kName, u"等于"_s, u"O'Neil"_s},
         u"商品全名 [等于] 'O'Neil'"_s},
    };
    // Not const, because AddClause resets parts of the editor it is given.
    for (Case &c : cases) {
        QString memo = c.memo;
        ASSERT_TRUE(client::AddClause(memo, c.editor)) << c.what;
        EXPECT_EQ(memo, c.result) << c.what;
        // A bracket belongs to one clause. Were the flags left set, the next clause would open or
        // close a bracket again.
        EXPECT_FALSE(c.editor.openBracket || c.editor.closeBracket) << c.what;
        EXPECT_TRUE(c.editor.joinersEnabled) << c.what;
    }
}

TEST_F(CustomClause, WithoutAnItemOrAnOperatorNothingIsAdded)
{
    QString memo = u"数量 [大于] 5"_s;
    // Both brackets are set beforehand in the two refused editors, so a reset on the refusal path
    // would show.
    ClauseEditor noItem{nullptr, u"等于"_s, u"1"_s, true, true, true, Joiner::And};
    EXPECT_FALSE(client::AddClause(memo, noItem));
    ClauseEditor noOperator{&kCount, QString(), u"1"_s, true, true, true, Joiner::And};
    EXPECT_FALSE(client::AddClause(memo, noOperator));
    EXPECT_EQ(memo, u"数量 [大于] 5"_s);
    // A refusal leaves the marked brackets in place, so they still apply once the operator has
    // been chosen and the clause is added again.
    EXPECT_TRUE(noOperator.openBracket && noOperator.closeBracket);
    ASSERT_EQ(prompter_.shown().size(), 2);
    EXPECT_EQ(prompter_.texts(), (QStringList{u"请选择查询项目。"_s, u"请选择条件。"_s}));
    EXPECT_EQ(prompter_.shown()[0].caption, u"提示"_s);
    EXPECT_EQ(prompter_.shown()[1].caption, u"提示"_s);
}

TEST(CustomValueEditor, ByWobjectAndSelector)
{
    using client::ValueEditorKind;
    // The expected editor is its kind, width and list of entries. The list is cut at the
    // full-width comma, so "零售，批发，" gives three entries, the last one empty. A check box has no
    // editor, hence the default value, yet Enter still adds the clause. With a date picker Enter
    // does nothing, unlike the other selectors, which open their chooser.
    struct Case {
        ReadsetRow item;
        client::ValueEditor editor;
        client::ValueEnterAction enter;
    } cases[] = {
        {ClauseItem(u"a"_s, u"字符型"_s), {ValueEditorKind::Edit, 121, {}}, client::ValueEnterAction::AddClause},
        {ClauseItem(u"a"_s, u"字符型"_s, u"edit"_s, u"商品选择"_s),
         {ValueEditorKind::EditWithChooser, 121, {}},
         client::ValueEnterAction::OpenChooser},
        {ClauseItem(u"a"_s, u"字符型"_s, u"edit"_s, u"商品类别"_s),
         {ValueEditorKind::EditWithChooser, 121, {}},
         client::ValueEnterAction::OpenChooser},
        {ClauseItem(u"a"_s, u"字符型"_s, u"edit"_s, u"日期选择"_s),
         {ValueEditorKind::EditWithDatePicker, 121, {}},
         client::ValueEnterAction::Nothing},
        {ClauseItem(u"a"_s, u"字符型"_s, u"combobox"_s, {}, u"零售，批发，"_s),
         {ValueEditorKind::ComboBox, 121, {u"零售"_s, u"批发"_s, QString()}},
         client::ValueEnterAction::AddClause},
        {ClauseItem(u"a"_s, u"字符型"_s, u"checkbox"_s), {}, client::ValueEnterAction::AddClause},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(client::ValueEditorOf(c.item), c.editor)
            << c.item.wobject.toStdString() << c.item.xzname.toStdString();
        EXPECT_EQ(client::ValueEnterActionOf(c.item), c.enter) << c.item.xzname.toStdString();
    }
}

TEST(CustomItems, ListsTheItemsWithoutAFragmentAndFindsThemIgnoringCase)
{
    // This row has no caption and carries a join fragment in `qstring`; it serves the statement
    // and is not offered as an item.
    ReadsetRow join = ClauseItem(QString(), {});
    join.qstring = u"left join store on store.id=maincheck.storeid"_s;
    const QList<ReadsetRow> items{kName, join, ClauseItem(u"Barcode"_s, u"字符型"_s)};
    EXPECT_EQ(client::CustomItemCaptions(items), (QStringList{u"商品全名"_s, u"Barcode"_s}));
    // The result points into the list that was passed, so the list has to outlive it. `items` is
    // const, so indexing it does not detach the data and the two addresses can be compared. The
    // index is 2 because the join row still holds its place.
    EXPECT_EQ(client::FindCustomItem(items, u"barcode"_s), &items[2]);
    EXPECT_EQ(client::FindCustomItem(items, u"无此项"_s), nullptr);
    EXPECT_EQ(client::CustomOperators().size(), 10);
    EXPECT_FALSE(client::OperatorTakesValue(u"为空或为零"_s));
    EXPECT_TRUE(client::OperatorTakesValue(u"包含"_s));
}

} // namespace custom_clause_test
