/*
 * Describes the search dialogs as data instead of building widgets. Each factory returns a
 * ModeTable whose boxes carry a column and the kind of condition their text turns into, and
 * AddSearchModes registers the factories under the names that callers ask for. The goods, partner
 * and record searches share their prompt and answer order through Search; the card dialog fills
 * its own table.
 */
#include "client/shell/search_modes.h"

#include "client/shell/dialog_mode_table.h"

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

const QString kSearchPrompt = u"请输入查询条件(可进行模糊查询)"_s;
// The partner search uses all seven names, the goods search the first five and the record searches
// the first three, so the order may name boxes that a dialog does not have.
const QStringList kBoxNames{u"edit1"_s, u"edit2"_s, u"edit3"_s, u"edit4"_s, u"edit5"_s, u"edit6"_s, u"edit7"_s};

// A box whose text the rows of `column` must contain.
DialogBox Contains(const QString &name, const QString &column, int width = 150, int chooser = 0)
{
    return {.name = name, .width = width, .chooser = chooser, .answer = Answer::Contains, .word = column};
}

// The answers follow the box names, whatever their places on screen.
ModeTable Search(const QString &caption, QList<DialogRow> rows)
{
    return {
        .caption = caption, .groups = {{kSearchPrompt, std::move(rows)}}, .answerOrder = kBoxNames, .confirms = true};
}

// The supplier box edit5 stands above the category box edit4, yet the answers run edit4 then
// edit5, because the order goes by name. The columns carry the prefix "goods.", so the caller's
// query must know the table by that name.
ModeTable GoodsSearch(const QStringList &)
{
    ModeTable table = Search(u"商品查询"_s, {{u"商品编号"_s, {Contains(u"edit1"_s, u"goods.number"_s)}},
                                             {u"商品简拼"_s, {Contains(u"edit2"_s, u"goods.spelling"_s)}},
                                             {u"商品全名"_s, {Contains(u"edit3"_s, u"goods.name"_s, 220)}},
                                             {u"供货厂商"_s, {Contains(u"edit5"_s, u"goods.ghs"_s, 220, 1)}},
                                             {u"商品类别"_s, {Contains(u"edit4"_s, u"goods.class"_s, 300, 3)}}});
    table.padding = 15;
    return table;
}

// The dates are edit4 and edit5 and the points edit6 and edit7, so the date conditions come before
// the points in the answers although they are shown below them. The columns have no table prefix
// here, unlike in the goods search.
ModeTable PartnerSearch(const QStringList &)
{
    // Both points boxes name the column jf: 100 and 500 give a lower and an upper condition on it,
    // and a box left empty leaves its side open.
    const DialogBox fromPoints{.name = u"edit6"_s,
                               .width = 121,
                               .enter = BoxEnter::Confirms,
                               .check = BoxCheck::NumberIfGiven,
                               .answer = Answer::AtLeastNumber,
                               .word = u"jf"_s};
    const DialogBox toPoints{.name = u"edit7"_s,
                             .width = 121,
                             .before = u"至"_s,
                             .check = BoxCheck::NumberIfGiven,
                             .answer = Answer::AtMostNumber,
                             .word = u"jf"_s};
    // The date limits are compared as text, which follows the calendar only for year-first dates
    // with padded months and days: "2024-09-30" sorts before "2024-10-01", but "2024-9-30" sorts
    // after it.
    const DialogBox fromDate{.name = u"edit4"_s,
                             .kind = BoxKind::Date,
                             .width = 100,
                             .picker = u"DateTimePicker4"_s,
                             .enter = BoxEnter::Confirms,
                             .answer = Answer::AtLeastText,
                             .word = u"pjrq"_s};
    const DialogBox toDate{.name = u"edit5"_s,
                           .kind = BoxKind::Date,
                           .width = 100,
                           .picker = u"DateTimePicker5"_s,
                           .before = u"至"_s,
                           .enter = BoxEnter::Confirms,
                           .answer = Answer::AtMostText,
                           .word = u"pjrq"_s};
    return Search(u"客商查询"_s, {{u"客商编号"_s, {Contains(u"edit1"_s, u"number"_s)}},
                                  {u"客商全名"_s, {Contains(u"edit2"_s, u"name"_s, 200)}},
                                  {u"客商类别"_s, {Contains(u"edit3"_s, u"class"_s, 250, 4)}},
                                  {u"消费积分"_s, {fromPoints, toPoints}},
                                  {u"购买日期"_s, {fromDate, toDate}}});
}

// Subjects and staff: number, name and category.
ModeTable RecordSearch(const QString &caption, const QString &noun, const QString &nameLabel, int chooser)
{
    // The noun makes two of the labels, so "科目" gives "科目编号" and "科目类别". The name label is passed
    // whole because staff have "职员姓名" where subjects have "科目全名".
    return Search(caption, {{noun + u"编号"_s, {Contains(u"edit1"_s, u"number"_s)}},
                            {nameLabel, {Contains(u"edit2"_s, u"name"_s)}},
                            {noun + u"类别"_s, {Contains(u"edit3"_s, u"class"_s, 300, chooser)}}});
}

ModeTable CardSwipe(const QStringList &)
{
    // The number must match whole, unlike in the searches: with Contains, 12 would also find 112.
    // The box must be filled, so an accepted dialog has its one condition.
    return {.caption = u"刷卡"_s,
            .groups = {{u"请刷卡"_s,
                        {{u"客商编号"_s,
                          {{.name = u"edit1"_s,
                            .required = u"请输入客户编号。"_s,
                            .answer = Answer::Equals,
                            .word = u"number"_s}}}}}},
            .confirms = true};
}

} // namespace

void AddSearchModes(QHash<QString, DialogModeFactory> &modes)
{
    AddTableMode(modes, u"商品查询"_s, GoodsSearch);
    AddTableMode(modes, u"客商查询"_s, PartnerSearch);
    AddTableMode(modes, u"科目查询"_s,
                 [](const QStringList &) { return RecordSearch(u"科目查询"_s, u"科目"_s, u"科目全名"_s, 6); });
    // The key is "员工查询" while the window is titled "职员查询"; callers must ask by the key.
    AddTableMode(modes, u"员工查询"_s,
                 [](const QStringList &) { return RecordSearch(u"职员查询"_s, u"职员"_s, u"职员姓名"_s, 5); });
    AddTableMode(modes, u"刷卡"_s, CardSwipe);
}

} // namespace kalvo::client
