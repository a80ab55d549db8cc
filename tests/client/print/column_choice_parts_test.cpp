// The column chooser over every part of the shipped layouts that a window can
// open it on (each entry window's header and lines, each query's conditions
// and results, the master-data lists): OK writes exactly the rows the user
// changed, keeps the required rows, and 全选 brings back a part whose rows
// were all hidden.

#include "client/print/chosen_items_model.h"
#include "client/print/tfset.h"
#include "tests/client/print/layout_fixture.h"

#include <QListWidget>
#include <QTableView>

namespace column_choice_parts_test {

using namespace kalvo;
using namespace Qt::StringLiterals;

using TableRows = QMap<qint64, QStringList>; // every column's text, by row id

// Opens the chooser on one part at a time, works it as a user would and compares the stored rows
// before and after.
class ColumnChoicePartsTest : public test::LayoutFixture
{
protected:
    QList<client::ChoicePart> shippedParts()
    {
        QList<client::ChoicePart> parts;
        // Each query must select the window's or query's name first and the part's setname second,
        // as the columns are read by position.
        const auto add = [&](client::ChoiceKind kind, const QString &sql) {
            for (const db::Row &row : health_->query(sql))
                parts.append({kind, row.text(0), row.text(1)});
        };
        // Rows without a cfname are passed over, so a part that consists of nothing else is not
        // listed.
        add(client::ChoiceKind::Entry, u"SELECT DISTINCT wname, setname FROM writeset WHERE setname IN "
                                       "('主表字段', '细表字段') AND cfname <> '' ORDER BY wname, setname"_s);
        add(client::ChoiceKind::Query, u"SELECT DISTINCT rname, setname FROM readset WHERE setname IN "
                                       "('查询条件', '查询结果') AND cfname <> '' ORDER BY rname, setname"_s);
        return parts;
    }

    TableRows snapshot(const client::ChoicePart &part)
    {
        // Takes in the whole table and not just the part, so that a change to a row of another
        // part shows up too.
        TableRows rows;
        const db::RowSet set = health_->query(u"SELECT * FROM %1 ORDER BY id"_s.arg(part.table()));
        for (const db::Row &row : set) {
            QStringList texts;
            for (qsizetype c = 0; c < set.columnCount(); ++c)
                texts << row.text(c);
            rows.insert(row.integer(u"id"), texts);
        }
        return rows;
    }

    // Lists ids in ascending order, as the map is sorted by key. A row that is new in after counts
    // as changed, because before gives an empty list for it.
    static QList<qint64> ChangedIds(const TableRows &before, const TableRows &after)
    {
        QList<qint64> ids;
        for (auto it = after.begin(); it != after.end(); ++it)
            if (before.value(it.key()) != it.value())
                ids << it.key();
        return ids;
    }

    // The fields that name the part are set before show(). The window is shown without exec(), so
    // the test goes on and works it directly.
    std::unique_ptr<client::TFset> opened(const client::ChoicePart &part)
    {
        auto window = std::make_unique<client::TFset>(*health_);
        window->SetName = part.name;
        if (part.kind == client::ChoiceKind::Query) {
            window->SetKind = client::kQueryKind;
            window->QueryPart = part.setname;
        } else {
            window->SetKind = client::kEntryKind;
            // An entry window calls its parts 主表 and 细表, while the layout table stores 主表字段 and
            // 细表字段. Query parts above are passed on under their stored names.
            window->EntryPart = part.setname == u"主表字段"_s ? u"主表"_s : u"细表"_s;
        }
        window->show();
        return window;
    }

    static client::ChosenItemsModel &Chosen(client::TFset &window)
    {
        return *static_cast<client::ChosenItemsModel *>(window.findChild<QTableView *>(u"DBGrid1"_s)->model());
    }

    // Finds the entry by the row id kept in its UserRole data, as captions can be changed. An id
    // that is not in the list changes nothing.
    static void SetChecked(client::TFset &window, qint64 rowId, bool checked)
    {
        QListWidget &list = *window.findChild<QListWidget *>(u"CheckListBox1"_s);
        for (int i = 0; i < list.count(); ++i)
            if (list.item(i)->data(Qt::UserRole).toLongLong() == rowId)
                list.item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }

    // Works on the chosen rows, so rowId must belong to one that is shown; otherwise nothing is
    // edited. ASSERT_TRUE needs a function that returns void.
    static void Edit(client::TFset &window, qint64 rowId, const QString &field, const QString &text)
    {
        client::ChosenItemsModel &chosen = Chosen(window);
        for (int i = 0; i < chosen.items().size(); ++i) {
            if (chosen.items()[i].rowId == rowId) {
                ASSERT_TRUE(chosen.setData(chosen.index(i, chosen.columnOf(field)), text, Qt::EditRole));
            }
        }
    }

    // Runs `change` in a fresh window on `part`, presses OK and expects
    // exactly the row `rowId` to differ afterwards.
    void expectOnlyRowChanges(const client::ChoicePart &part, qint64 rowId,
                              const std::function<void(client::TFset &)> &change)
    {
        auto window = opened(part);
        // Taken after the window has opened, because opening may itself add rows to the layout;
        // these must not count as the user's change.
        const TableRows before = snapshot(part);
        change(*window);
        window->OkClick();
        EXPECT_TRUE(window->Changed);
        EXPECT_EQ(ChangedIds(before, snapshot(part)), QList<qint64>{rowId});
    }

    QString value(const client::ChoicePart &part, qint64 rowId, const QString &column)
    {
        // Table and column names cannot be bound as parameters, so they are put into the text; the
        // id is bound.
        return health_->query(u"SELECT %1 FROM %2 WHERE id = ?"_s.arg(column, part.table()), {rowId})
            .first()
            .text(0);
    }

    void checkPart(const client::ChoicePart &part);
};

// Runs one part through a series of edits. Each step starts from what the earlier ones stored, and
// a step is skipped when the part has no row fit for it.
void ColumnChoicePartsTest::checkPart(const client::ChoicePart &part)
{
    const QList<client::PartRow> rows = client::ReadPartRows(*health_, part);
    // Answers a pointer into rows, or null when no row passes the test. rows is never changed
    // afterwards, so the pointers stay valid.
    const auto first = [&](const std::function<bool(const client::PartRow &)> &test) -> const client::PartRow * {
        auto found = std::find_if(rows.begin(), rows.end(), test);
        return found == rows.end() ? nullptr : &*found;
    };

    auto untouched = opened(part); // first brings the entry table's own fields into the layout
    const TableRows stored = snapshot(part);
    untouched->OkClick();
    // Changed reports that OK went through, not that a row differs.
    EXPECT_TRUE(untouched->Changed);
    EXPECT_EQ(ChangedIds(stored, snapshot(part)), QList<qint64>()) << "确定 without a change";

    // A required row would not do here, as OK refuses to hide one.
    if (const auto *shown = first([](auto &r) { return r.shown && !r.required; })) {
        expectOnlyRowChanges(part, shown->id, [&](client::TFset &w) { SetChecked(w, shown->id, false); });
        EXPECT_EQ(value(part, shown->id, part.flagColumn()), u"false"_s);
    }
    // Searches the state read at the start, so this is not the row that the step above has just
    // hidden.
    if (const auto *hidden = first([](auto &r) { return !r.shown; })) {
        expectOnlyRowChanges(part, hidden->id, [&](client::TFset &w) { SetChecked(w, hidden->id, true); });
        EXPECT_EQ(value(part, hidden->id, part.flagColumn()), u"true"_s);
    }
    // Read again, because the steps above changed which rows are shown and opening a window may
    // have added some.
    const QList<client::PartRow> now = client::ReadPartRows(*health_, part);
    const auto shownNow = std::find_if(now.begin(), now.end(), [](auto &r) { return r.shown; });
    if (shownNow != now.end()) {
        // Adding 7 makes sure that the new width differs from the stored one, whatever that is.
        const QString width = QString::number(shownNow->width + 7);
        expectOnlyRowChanges(part, shownNow->id, [&](client::TFset &w) { Edit(w, shownNow->id, u"width"_s, width); });
        EXPECT_EQ(value(part, shownNow->id, u"width"_s), width);
    }
    // now can still be used: the step in between changed nothing but a width.
    const auto renamable = std::find_if(now.begin(), now.end(), [](auto &r) { return r.shown && r.canRename; });
    if (renamable != now.end()) {
        const QString caption = renamable->cfname + u"改"_s;
        expectOnlyRowChanges(part, renamable->id,
                             [&](client::TFset &w) { Edit(w, renamable->id, u"cfname"_s, caption); });
        EXPECT_EQ(value(part, renamable->id, u"cfname"_s), caption);
    }
    if (const auto *required = first([](auto &r) { return r.required; })) {
        prompter_.clear();
        auto window = opened(part);
        const TableRows before = snapshot(part);
        // Ticks everything first, so that the required row is the only one missing and the message
        // must name it. The ticks are also pending changes, and the refused OK must store none of
        // them.
        window->SelectAll();
        SetChecked(*window, required->id, false);
        window->OkClick();
        EXPECT_FALSE(window->Changed);
        EXPECT_EQ(prompter_.texts(), QStringList{required->cfname + u"为必选项目，请选中。"_s});
        EXPECT_EQ(ChangedIds(before, snapshot(part)), QList<qint64>());
    }

    // A part whose rows were all hidden is shown whole again by 全选 + 确定.
    health_->execute(u"UPDATE %1 SET %2 = 'false' WHERE %3 = ? AND setname = ?"_s.arg(part.table(), part.flagColumn(),
                                                                                   part.nameColumn()),
                     {part.name, part.setname});
    // The UPDATE above hid the required rows as well, a state that the window itself would refuse
    // to save.
    auto repair = opened(part);
    repair->SelectAll();
    repair->OkClick();
    EXPECT_TRUE(repair->Changed);
    for (const client::PartRow &row : client::ReadPartRows(*health_, part))
        EXPECT_TRUE(row.shown) << row.cfname.toStdString();
}

TEST_F(ColumnChoicePartsTest, EveryShippedPartSavesExactlyWhatTheUserChanged)
{
    const QList<client::ChoicePart> parts = shippedParts();
    // Guards against a query that finds few parts or none, with which the loop would pass without
    // checking much.
    ASSERT_GT(parts.size(), 100);
    for (const client::ChoicePart &part : parts) {
        // Names the part in every failure reported from within checkPart.
        SCOPED_TRACE((part.name + u' ' + part.setname).toStdString());
        checkPart(part);
        // A failed ASSERT in a helper ends just that helper, so the failure has to be looked for
        // here. The parts share one settings database, and going on would test the next part on a
        // doubtful state.
        if (HasFailure())
            return; // one part's failures say enough
    }
}

} // namespace column_choice_parts_test
