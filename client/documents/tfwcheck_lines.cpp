// The entry window while the user types: the grids' cells and lines (their
// behaviour is EntryLines'), the money edits below the grids propose their
// amounts, and emptying a chosen header field drops its reference.

#include "client/documents/money_fields.h"
#include "client/documents/tfwcheck.h"

#include "client/shell/failure_handler.h"
#include "platform/ui/prompter.h"
#include "platform/widgets/enter_key.h"

#include <QKeyEvent>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace kalvo::client {

void TFwcheck::cellEntered(DetailGrid &grid, int column, int row)
{
    lines_.enterCell(grid, column, row);
}

bool TFwcheck::leaveGrid(DetailGrid &grid)
{
    return lines_.leaveGrid(grid);
}

void TFwcheck::proposeAmount(QLineEdit &edit)
{
    if (document_.action() == u"查看")
        return;
    const QString field = edit.property("field").toString();
    if (field.compare(u"cjmoney", Qt::CaseInsensitive) == 0) {
        edit.setText(totalText(u"hjmoney"_s));
        Q_EMIT edit.textEdited(edit.text());
        edit.selectAll();
    } else if (field.compare(u"zbmoney", Qt::CaseInsensitive) == 0) {
        const ChangeBasis basis{totalText(u"hjmoney"_s), document_.layout().headerField(u"cjmoney") != nullptr,
                                document_.header().number(u"cjmoney"), document_.header().number(u"skmoney")};
        if (const auto change = ChangeToGive(document_.entryName(), basis)) {
            edit.setText(*change);
            Q_EMIT edit.textEdited(edit.text());
        }
    }
}

void TFwcheck::fieldEditFinished(QLineEdit &edit, const LayoutRow &row)
{
    if (document_.action() != u"查看" && edit.text().isEmpty() && !row.readonly)
        document_.header().setText(row.keyField(), QString());
}

// A field of the window that takes the focus tells which grid the user is in.
void TFwcheck::followFocus(QWidget *now)
{
    if (now && canvas_ && canvas_->isAncestorOf(now))
        lines_.focusEntered(now);
}

// Empties the current line of the grid the user is in, or was in before a
// button took the focus; its row keeps its number and the totals follow.
void TFwcheck::deleteLine()
{
    if (!canvas_ || !ui::AskYesNo(u"当前行被删除后将不可恢复，是否真的删除？"_s))
        return;
    QWidget *focus = focusWidget();
    DetailGrid *grid = focus && canvas_->isAncestorOf(focus) ? lines_.holding(focus) : lines_.lastFocused();
    if (!grid || grid->currentRow() < 0)
        return;
    grid->finishEditing();
    lines_.emptyLine(*grid, grid->currentRow() + 1);
}

// The header controls: Enter walks through the fields, and the money edits
// below the grids propose their amounts when they are entered.
bool TFwcheck::eventFilter(QObject *watched, QEvent *event)
{
    auto *input = qobject_cast<QWidget *>(watched);
    if (!input || !input->property("Tag").isValid())
        return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn)
        if (auto *edit = qobject_cast<QLineEdit *>(input); edit && edit->property("below").toBool())
            Guarded([this, edit] { proposeAmount(*edit); });
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (widgets::IsEnterKey(key)) {
            Guarded([this, input] { fieldKeyPressed(*input, Qt::Key_Return); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace kalvo::client
