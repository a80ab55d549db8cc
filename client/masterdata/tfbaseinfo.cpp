/*
 * Shows one kind of records in a grid below two stacked pages of tool buttons, one for payroll and
 * one for the other kinds. The caller sets BaseKind and the other public fields first, since
 * FormShow picks the page, column layout, buttons and query from them. Adding and modifying go
 * through edit, which opens the record editor and answers the stored ids; ReloadRow then fetches
 * single records into the grid, while a payroll add lists everything again. The layout must be
 * read before the grid is laid out or filled.
 */
#include "client/masterdata/tfbaseinfo.h"

#include "client/core/account_settings.h"
#include "client/masterdata/choose_query.h"
#include "client/masterdata/large_font.h"
#include "client/masterdata/list_kinds.h"
#include "client/masterdata/list_view.h"
#include "client/masterdata/record_kinds.h"
#include "client/masterdata/subject_fields.h"
#include "client/shell/client_context.h"
#include "client/shell/failure_handler.h"
#include "client/shell/pay_entry.h"
#include "client/core/print_doors.h"
#include "client/core/record_doors.h"
#include "client/shell/window_door.h"
#include "platform/help/context_help.h"
#include "platform/widgets/enter_key.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

const QString kBasePage = u"baseinfo"_s;
const QString kPayPage = u"pay"_s;
// Both texts go to the editor as its action; kAdd also makes ReloadRow take a new row instead of
// the current one.
const QString kAdd = u"添加"_s;
const QString kModify = u"修改"_s;

} // namespace

TFbaseinfo::TFbaseinfo(ClientContext &context, const WindowRegistry &windows, QWidget *parent)
    : FormDialog(parent), context_(context), windows_(windows), pages_(new QStackedWidget), view_(new QTableView)
{
    setObjectName(u"Fbaseinfo"_s);
    setWindowTitle(u"基本信息"_s);
    pages_->setObjectName(u"Notebook1"_s);
    // The order of the two addPage calls matters, because FormShow selects by index: 0 is this
    // page, 1 is payroll.
    addPage(kBasePage, {button(u"SpeedButton1"_s, u"添加(&I)"_s, &TFbaseinfo::SpeedButton1Click),
                        button(u"SpeedButton2"_s, u"修改(&E)"_s, &TFbaseinfo::SpeedButton2Click),
                        button(u"SpeedButton3"_s, u"删除(&D)"_s, &TFbaseinfo::SpeedButton3Click),
                        button(u"SpeedButton8"_s, u"查询(&Q)"_s, &TFbaseinfo::SpeedButton8Click),
                        button(u"SpeedButton4"_s, u"设置(&S)"_s, &TFbaseinfo::SpeedButton4Click),
                        button(u"SpeedButton5"_s, u"打印(&P)"_s, &TFbaseinfo::SpeedButton5Click),
                        button(u"SpeedButton7"_s, u"打印信封(&X)"_s, &TFbaseinfo::SpeedButton7Click),
                        button(u"SpeedButton16"_s, u"统一设置积分率(&Z)"_s, &TFbaseinfo::SpeedButton16Click),
                        button(u"SpeedButton6"_s, u"退出(&C)"_s)});
    addPage(kPayPage, {button(u"SpeedButton9"_s, u"添加(&I)"_s, &TFbaseinfo::SpeedButton9Click),
                       button(u"SpeedButton10"_s, u"修改(&E)"_s, &TFbaseinfo::SpeedButton2Click),
                       button(u"SpeedButton11"_s, u"删除(&D)"_s, &TFbaseinfo::SpeedButton11Click),
                       button(u"SpeedButton12"_s, u"设置(&S)"_s, &TFbaseinfo::SpeedButton12Click),
                       button(u"SpeedButton14"_s, u"打印工资表(&B)"_s, &TFbaseinfo::SpeedButton14Click),
                       button(u"SpeedButton15"_s, u"打印工资条(&T)"_s, &TFbaseinfo::SpeedButton15Click),
                       button(u"SpeedButton13"_s, u"退出(&C)"_s)});
    // The two exit buttons were made without a handler and are wired straight to reject. This has
    // to follow both addPage calls: operator[] on a name not yet in buttons_ would insert a null
    // pointer.
    for (const QString &close : {u"SpeedButton6"_s, u"SpeedButton13"_s})
        connect(buttons_[close], &QToolButton::clicked, this, &QDialog::reject);

    view_->setObjectName(u"StringGrid1"_s);
    SetUpListView(*view_, grid_);
    view_->installEventFilter(this);
    connect(view_, &QTableView::doubleClicked, this, [this] { Guarded([this] { SpeedButton2Click(); }); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 0, 5, 5);
    layout->addWidget(pages_);
    layout->addWidget(view_, 1);
}

// The button is registered under its name for setUpButtons and has no parent until addPage puts it
// into a page's layout.
QToolButton *TFbaseinfo::button(const QString &name, const QString &caption, void (TFbaseinfo::*handler)())
{
    QToolButton *tool = FlatButton(name, caption);
    buttons_.insert(name, tool);
    if (handler)
        connect(tool, &QToolButton::clicked, this,
                [this, handler] { Guarded([this, handler] { (this->*handler)(); }); });
    return tool;
}

void TFbaseinfo::addPage(const QString &name, const QList<QToolButton *> &buttons)
{
    auto *page = new QWidget;
    page->setObjectName(name);
    auto *bar = new QHBoxLayout(page);
    bar->setContentsMargins(0, 0, 0, 0);
    for (QToolButton *tool : buttons)
        bar->addWidget(tool);
    bar->addStretch();
    pages_->addWidget(page);
}

ListInput TFbaseinfo::input() const
{
    return {BaseKind, CustomerInfo, PayYear, PayMonth};
}

QString TFbaseinfo::currentPage() const
{
    return pages_->currentWidget()->objectName();
}

void TFbaseinfo::FormShow()
{
    // The grid is about to be listed afresh, so the remembered search no longer matches it. If it
    // were kept, the loyalty rate and the labels would still act on goods found earlier.
    goodsSearch_.reset();
    if (AccountSettings(context_.data()).largeFont())
        ApplyLargeFont(*view_);
    setSize();
    pages_->setCurrentIndex(BaseKind == kPayMode ? 1 : 0);
    help::SetHelpContext(this, BaseKind == kPayMode ? kPayMode : QString());
    setWindowTitle(ListCaption(input()));
    setUpButtons();
    layout_ = ReadRecordListLayout(context_.settingsDatabase(), BaseKind);
    layOutGrid();
    // A kind not listed at show, or one for which ShowQuery gives no query, is not filled here;
    // SpeedButton8Click can fill it from a search.
    if (ListedAtShow(BaseKind))
        if (const std::optional<ListQuery> query = ShowQuery(layout_, input()))
            grid_.fill(context_.data().open(DataSetProvider1, query->text()));
    // deleteRange takes every row from the lowest to the highest selected one, so a selection with
    // gaps would delete rows the user had not marked.
    view_->setSelectionMode(DeletesRanges(BaseKind) ? QAbstractItemView::ContiguousSelection
                                                    : QAbstractItemView::SingleSelection);
    view_->setFocus();
}

void TFbaseinfo::setSize()
{
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen->geometry();
    // A 1920x1080 screen gives 780x560, a 640x480 one 630x440. The resize must precede the move,
    // which centres by the new rect: at 1920x1080 with origin 0,0 that is (959,539) minus
    // (389,279), or (570,260).
    resize(area.width() >= 800 ? 780 : area.width() - 10, area.height() >= 600 ? 560 : area.height() - 40);
    move(area.center() - rect().center());
}

void TFbaseinfo::setUpButtons()
{
    const bool editor = windows_.hasWindow(RecordEditor::kWindow);
    const bool settings = windows_.hasWindow(ColumnSettings::kWindow);
    for (const QString &name : {u"SpeedButton1"_s, u"SpeedButton2"_s, u"SpeedButton9"_s, u"SpeedButton10"_s})
        buttons_[name]->setEnabled(editor);
    buttons_[u"SpeedButton4"_s]->setEnabled(settings);
    buttons_[u"SpeedButton12"_s]->setEnabled(settings);
    const SeventhButton seventh = SeventhButtonOf(BaseKind);
    buttons_[u"SpeedButton7"_s]->setText(seventh.caption);
    buttons_[u"SpeedButton7"_s]->setVisible(seventh.shown);
    buttons_[u"SpeedButton7"_s]->setEnabled(seventh.enabled);
    // Shown for the same kinds whose search SpeedButton8Click remembers in goodsSearch_, without
    // which the rate cannot be set.
    buttons_[u"SpeedButton16"_s]->setVisible(HasLoyaltyRate(BaseKind));
}

void TFbaseinfo::layOutGrid()
{
    grid_.layOut(layout_.gridColumns(), context_.login().MoneyDecimals);
    ShowListColumns(*view_, grid_);
}

// Answers -1 when no cell is current; callers must test the row, or the id found for it, before
// acting.
int TFbaseinfo::currentRow() const
{
    return view_->currentIndex().isValid() ? view_->currentIndex().row() : -1;
}

void TFbaseinfo::setCurrentRow(int row)
{
    view_->setCurrentIndex(grid_.index(row, 1));
}

void TFbaseinfo::SpeedButton1Click()
{
    if (IsSubjectKind(BaseKind))
        prepareSubject({});
    // One editor session may store several records, and each id gets its own row: three saved ids
    // make three passes through rowForNewRecord. Nothing saved means no pass.
    for (const qint64 id : edit(kAdd, 0))
        ReloadRow(QString::number(id), kAdd);
}

void TFbaseinfo::SpeedButton2Click()
{
    const QString id = grid_.id(currentRow());
    // Enter and a double click arrive here without the button, so its disabled state does not stop
    // them and the editor's registration is checked again.
    if (id.isEmpty() || !windows_.hasWindow(RecordEditor::kWindow))
        return;
    if (IsSubjectKind(BaseKind))
        prepareSubject(id);
    // A modification refreshes one row, the current one, so only the last stored id is loaded into
    // it.
    if (const QList<qint64> saved = edit(kModify, id.toLongLong()); !saved.isEmpty())
        ReloadRow(QString::number(saved.last()), kModify);
}

void TFbaseinfo::SpeedButton9Click()
{
    // Payroll lists the whole month again instead of inserting rows one by one; a cancelled editor
    // leaves the grid as it is.
    if (!edit(kAdd, 0).isEmpty())
        FormShow();
}

QList<qint64> TFbaseinfo::edit(const QString &action, qint64 id)
{
    return Open<RecordEditor>(context_, {.entryName = BaseKind,
                                         .action = action,
                                         .recordId = id,
                                         .customerInfo = CustomerInfo,
                                         .payYear = PayYear,
                                         .payMonth = PayMonth})
        .savedIds;
}

// Name and class editable, unless `id` is a system subject.
void TFbaseinfo::prepareSubject(const QString &id)
{
    // The id enters the SQL only as a parsed number. Without one, as when adding, no query is sent
    // and PrepareSubjectFields gets an empty name.
    const std::optional<qint64> subject = IdIn(id);
    const db::RowSet rows = subject ? context_.data().open(DataSetProvider1, u"select name from subject where id="_s +
                                                                                 QString::number(*subject))
                                    : db::RowSet();
    PrepareSubjectFields(context_.settingsDatabase(), BaseKind, rows.isEmpty() ? QString() : rows.first().text(0));
}

void TFbaseinfo::ReloadRow(const QString &id, const QString &action)
{
    // For a modification the target is whatever row is current now, so the current row must not
    // move between opening the editor and this call.
    const int row = action == kAdd ? grid_.rowForNewRecord() : currentRow();
    if (row < 0)
        return;
    setCurrentRow(row);
    // RecordSql builds its statement from layout_, so the layout is read again first; an empty
    // statement leaves the row's cells untouched.
    layout_ = ReadRecordListLayout(context_.settingsDatabase(), BaseKind);
    const QString sql = RecordSql(layout_, id);
    if (!sql.isEmpty())
        grid_.setRecord(row, context_.data().open(DataSetProvider1, sql));
}

void TFbaseinfo::SpeedButton4Click()
{
    if (context_.HasRight(u"基本信息录入设置权限"_s, true))
        openSettings();
}

void TFbaseinfo::SpeedButton12Click()
{
    openSettings();
}

void TFbaseinfo::openSettings()
{
    // Only a reported change lists the kind again, because FormShow also drops the last goods
    // search and replaces what the grid shows.
    if (Open<ColumnSettings>(context_, {.setKind = u"录入"_s, .setName = BaseKind, .entryPart = u"主表"_s}).changed)
        FormShow();
}

bool TFbaseinfo::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true consumes the key, so neither the view nor the dialog handles the same Enter a
    // second time.
    if (watched == view_ && widgets::IsEnterPress(*event)) {
        Guarded([this] { SpeedButton2Click(); });
        return true;
    }
    return FormDialog::eventFilter(watched, event);
}

} // namespace kalvo::client
