/*
 * Shows lists of names on one stacked page per kind of work and turns the chosen name into an
 * action of the main window. FormShow maps WorkMode to a page number, fills that page's lists and
 * focuses the first. The button, a double click and Enter all meet in choose, which dispatches on
 * the page number. From there a document is entered or handed back, and other names become clicks
 * on menu items. The page number indexes the page definitions, the button names, the stack and the
 * tab list alike, so their orders must agree.
 */
#include "client/shell/tfworkinfo.h"

#include "client/shell/failure_handler.h"
#include "client/shell/flat_look.h"
#include "client/shell/main_commands.h"
#include "client/shell/tfmain.h"
#include "client/shell/work_lists.h"
#include "platform/widgets/enter_key.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

const QString kPickMode = u"业务选择"_s;

// The "选中(&X)" and "退出(&C)" buttons of each page, in page order; every
// "退出(&C)" closes the window.
const QList<QPair<QString, QString>> kPageButtons = {
    {u"SpeedButton1"_s, u"SpeedButton5"_s},
    {u"SpeedButton2"_s, u"SpeedButton3"_s},
    {u"SpeedButton4"_s, u"SpeedButton6"_s},
    {u"SpeedButton7"_s, u"SpeedButton8"_s},
};

// A list of names: one column, whole rows; a double click or Enter chooses.
class NameList : public QTableWidget
{
    Q_OBJECT

public:
    NameList(const QString &name, std::function<void()> choose) : QTableWidget(0, 1), choose_(std::move(choose))
    {
        setObjectName(name);
        setColumnWidth(0, 426);
        verticalHeader()->hide();
        verticalHeader()->setMinimumSectionSize(18);
        verticalHeader()->setDefaultSectionSize(18);
        horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        setSelectionBehavior(QAbstractItemView::SelectRows);
        setSelectionMode(QAbstractItemView::SingleSelection);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        // The model index is dropped: choose_ takes no argument, and the handlers read the current
        // row, which the double click has already set.
        connect(this, &QAbstractItemView::doubleClicked, this, [this] { choose_(); });
    }

    // The names below the caption row `header` (hidden when empty); the first is current.
    void fill(const QString &header, const QStringList &names)
    {
        setHorizontalHeaderLabels({header});
        horizontalHeader()->setVisible(!header.isEmpty());
        // Shrinking the count drops surplus rows and setItem replaces those that remain, so the
        // list can be refilled on every showing.
        setRowCount(int(names.size()));
        for (int row = 0; row < names.size(); ++row)
            setItem(row, 0, new QTableWidgetItem(names[row]));
        // With no names there is no cell to select, so the current item stays null and a choice
        // finds an empty name.
        setCurrentCell(0, 0);
    }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        // Enter is consumed here, so it neither moves within the table nor travels on to the
        // dialog.
        if (widgets::IsEnterKey(event->key()))
            choose_();
        else
            QTableWidget::keyPressEvent(event);
    }

private:
    std::function<void()> choose_;
};

// The name on the current row of `list`; empty when it has none.
QString CurrentName(const QTableWidget *list)
{
    // Accepts a null list as well, because callers pass the result of a cast that can fail.
    const QTableWidgetItem *item = list ? list->currentItem() : nullptr;
    return item ? item->text() : QString();
}

QToolButton *ToolButton(const QString &name, const QString &caption, Motif motif, const QColor &colour)
{
    QToolButton *button = PictureButton(name, caption, motif, colour, 16, Qt::ToolButtonTextBesideIcon);
    // The choice reads which list has the focus, so the buttons never take it.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

TFworkinfo::TFworkinfo(TFmain &main, QWidget *parent) : FormDialog(parent), main_(main), notebook_(new QStackedWidget)
{
    setObjectName(u"Fworkinfo"_s);
    setWindowTitle(u"单据录入"_s);
    resize(658, 479);
    notebook_->setObjectName(u"Notebook1"_s);
    // Pages are built in definition order, which keeps the stack index, the position in tabs_ and
    // the page number equal.
    for (int page = 0; page < WorkPages().size(); ++page)
        notebook_->addWidget(buildPage(page));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(notebook_);
}

QWidget *TFworkinfo::buildPage(int page)
{
    const WorkPage &def = WorkPages()[page];
    auto *widget = new QWidget;
    widget->setObjectName(def.name);
    // One handler serves the button and every list of the page. It holds the page number by value,
    // since it outlives this call, and runs the choice under the failure handler.
    const auto chooseHere = [this, page] { Guarded([this, page] { choose(page); }); };

    auto *tools = new QHBoxLayout;
    QToolButton *choice = ToolButton(kPageButtons[page].first, u"选中(&X)"_s, Motif::Pencil, kPurchaseBlue);
    QToolButton *exit = ToolButton(kPageButtons[page].second, u"退出(&C)"_s, Motif::Door, kExitRed);
    connect(choice, &QToolButton::clicked, this, chooseHere);
    connect(exit, &QToolButton::clicked, this, &QDialog::reject);
    tools->addWidget(choice);
    tools->addWidget(exit);
    tools->addStretch(1);

    auto *tabs = new QTabWidget;
    for (const WorkList &list : def.lists)
        tabs->addTab(new NameList(list.grid, chooseHere), list.tab);
    tabs_.append(tabs);

    auto *layout = new QVBoxLayout(widget);
    layout->addLayout(tools);
    layout->addWidget(tabs, 1);
    return widget;
}

void TFworkinfo::FormShow()
{
    // An unknown mode leaves title, page and lists untouched. WorkMode must therefore be set
    // before the window is shown.
    const int page = WorkPageOf(WorkMode);
    if (page < 0)
        return;
    setWindowTitle(WorkMode);
    notebook_->setCurrentIndex(page);
    // Filling comes before focusing, so the focused list already has its first row current and
    // Enter works at once.
    fill(page);
    QTabWidget *tabs = tabs_[page];
    tabs->setCurrentIndex(0);
    tabs->currentWidget()->setFocus();
}

void TFworkinfo::fill(int page)
{
    const WorkPage &def = WorkPages()[page];
    // The unchecked cast holds because buildPage adds nothing but NameList tabs, one for each
    // entry of def.lists and in the same order.
    for (int i = 0; i < def.lists.size(); ++i)
        static_cast<NameList *>(tabs_[page]->widget(i))->fill(def.header, def.lists[i].names);
}

void TFworkinfo::choose(int page)
{
    switch (page) {
    case kDocumentsPage: return SpeedButton1Click();
    case kQueriesPage: return SpeedButton2Click();
    case kBaseInfoPage: return SpeedButton4Click();
    case kOpeningPage: return SpeedButton7Click();
    }
}

QString TFworkinfo::shownName(int page) const
{
    // Reads the visible tab whether or not it has the focus, unlike the choice on the queries
    // page.
    return CurrentName(qobject_cast<const QTableWidget *>(tabs_[page]->currentWidget()));
}

void TFworkinfo::clickItemCaptioned(const QString &name)
{
    if (name.isEmpty())
        return;
    // The caption only finds the item; the click goes by its object name, because clickItem looks
    // items up by name. A caption that matches nothing ends here silently.
    if (const QAction *item = main_.findItemByCaption(name))
        main_.clickItem(item->objectName());
}

void TFworkinfo::SpeedButton1Click()
{
    const QString kind = shownName(kDocumentsPage);
    if (kind.isEmpty())
        return;
    // ChosenName is set before accept, so the caller finds it once the dialog closes. In the other
    // mode the document is entered from here and this window stays open.
    if (WorkMode == kPickMode) {
        ChosenName = kind;
        accept();
        return;
    }
    EnterDocument(main_, kind);
}

void TFworkinfo::SpeedButton2Click()
{
    // Takes the list from the focus, not from the visible tab. The ancestor test turns away a list
    // that belongs to another page, and focus on anything but a table does nothing.
    const auto *list = qobject_cast<QTableWidget *>(focusWidget());
    if (!list || !notebook_->widget(kQueriesPage)->isAncestorOf(list))
        return;
    const QString name = CurrentName(list);
    // A name that QueryItem maps to an item is clicked directly; for the others, the name itself
    // is looked up as a menu caption.
    const QString item = QueryItem(name);
    if (item.isEmpty())
        clickItemCaptioned(name);
    else
        main_.clickItem(item);
}

void TFworkinfo::SpeedButton4Click()
{
    clickItemCaptioned(shownName(kBaseInfoPage));
}

void TFworkinfo::SpeedButton7Click()
{
    clickItemCaptioned(shownName(kOpeningPage));
}

} // namespace kalvo::client

#include "tfworkinfo.moc"
