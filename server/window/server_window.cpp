/*
 * Shows and changes the database connection and the account sets, and shows how many clients are
 * connected. The constructor builds the controls group by group, fills the table and starts a
 * timer that refreshes the count. The buttons hand confirmed changes to the settings or the
 * account sets, and refusals that come back are shown to the user. Saving the connection or
 * enabling another set ends the program, since the choice needs a new start. A tray icon stands in
 * for the window while it is hidden.
 */
#include "server/window/server_window.h"

#include "platform/db/engine.h"
#include "platform/help/context_help.h"
#include "platform/ui/prompter.h"
#include "platform/widgets/about_box.h"
#include "server/accountset/account_sets.h"
#include "server/settings/server_settings.h"
#include "server/window/create_set_dialog.h"
#include "server/window/password_dialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QNetworkInterface>
#include <QPushButton>
#include <QSpinBox>
#include <QSystemTrayIcon>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kalvo::server {
namespace {

// Counts the header row, which the table widget keeps apart: 17 - 1 leaves 16 rows for sets.
constexpr int kGridRows = 17;
constexpr int kClientsRefreshMs = 2000;

QPushButton *Button(const QString &objectName, const QString &caption)
{
    auto *button = new QPushButton(caption);
    button->setObjectName(objectName);
    return button;
}

} // namespace

QStringList LocalIpAddresses()
{
    QStringList addresses;
    // Leaves out addresses that are no use to clients on other machines; both IPv4 and IPv6
    // addresses can remain.
    for (const QHostAddress &address : QNetworkInterface::allAddresses())
        if (!address.isLoopback() && !address.isLinkLocal())
            addresses << address.toString();
    return addresses;
}

ServerWindow::ServerWindow(ServerSettings &settings, AccountSets &accountSets, QWidget *parent)
    : QMainWindow(parent), settings_(settings), accountSets_(accountSets)
{
    setObjectName(u"TFmain"_s);
    setWindowTitle(u"Esmond版服务器V6.2"_s);
    auto *central = new QWidget;
    auto *top = new QHBoxLayout;
    top->addWidget(buildConnectionGroup());
    top->addWidget(buildAddressGroup());
    auto *layout = new QVBoxLayout(central);
    layout->addLayout(top);
    layout->addWidget(buildAccountSetGroup());
    setCentralWidget(central);
    buildMenu();

    tray_ = new QSystemTrayIcon(QApplication::windowIcon(), this);
    tray_->setToolTip(u"VendaroEsmond版服务器（双击打开）"_s);
    connect(tray_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason != QSystemTrayIcon::DoubleClick)
            return;
        // The icon goes as the window returns, so only one of them is on show. showNormal also
        // ends the minimised state, which a plain show would keep.
        tray_->hide();
        showNormal();
        activateWindow();
    });
    // Writes into the table, so it must follow buildAccountSetGroup.
    fillAccountSets();
    // The count is polled, so the label can lag by up to 2000 ms. The window owns the timer, which
    // ends with it.
    auto *refresh = new QTimer(this);
    connect(refresh, &QTimer::timeout, this, &ServerWindow::showConnectionCount);
    refresh->start(kClientsRefreshMs);
}

// Shows the count at once instead of waiting for the timer. `count` must be callable, as the timer
// and closeEvent call it without a check.
void ServerWindow::setConnectionCount(std::function<int()> count)
{
    connectionCount_ = std::move(count);
    showConnectionCount();
}

void ServerWindow::showConnectionCount()
{
    clients_->setText(u"已连接的客户端：%1"_s.arg(connectionCount_()));
}

QWidget *ServerWindow::buildAddressGroup()
{
    auto *group = new QGroupBox(u"本机的IP地址"_s);
    group->setObjectName(u"GroupBox2"_s);
    const QStringList addresses = LocalIpAddresses();
    auto *label5 = new QLabel(addresses.isEmpty() ? u"（没有网络地址）"_s : addresses.join(u'\n'));
    label5->setObjectName(u"Label5"_s);
    label5->setTextInteractionFlags(Qt::TextSelectableByMouse);
    clients_ = new QLabel;
    clients_->setObjectName(u"Label6"_s);
    auto *layout = new QVBoxLayout(group);
    layout->addWidget(label5);
    layout->addStretch();
    layout->addWidget(clients_);
    // Writes into clients_, so the label has to exist by now.
    showConnectionCount();
    return group;
}

QWidget *ServerWindow::buildConnectionGroup()
{
    const DatabaseServer server = settings_.databaseServer();
    auto *group = new QGroupBox(u"数据库连接设置"_s);
    group->setObjectName(u"GroupBox1"_s);
    engine_ = new QComboBox;
    // The order fixes the indexes, 0 for SQLite and 1 for PostgreSQL; showEngineFields and
    // saveConnectionSettings rely on the same numbers.
    engine_->addItems({db::EngineName(db::Engine::SQLite), db::EngineName(db::Engine::PostgreSQL)});
    engine_->setCurrentIndex(server.engine == db::Engine::PostgreSQL ? 1 : 0);
    host_ = new QLineEdit(server.host);
    host_->setObjectName(u"Edit1"_s);
    port_ = new QSpinBox;
    // The range is set before the value, and a stored port outside it is pulled to the nearest
    // end: 0 would show as 1.
    port_->setRange(1, 65535);
    port_->setValue(server.port);
    role_ = new QLineEdit(server.role);
    role_->setObjectName(u"Edit2"_s);
    password_ = new QLineEdit(server.password);
    password_->setObjectName(u"Edit3"_s);
    password_->setEchoMode(QLineEdit::Password);
    auto *form = new QFormLayout;
    form->addRow(u"数据库类型"_s, engine_);
    form->addRow(u"数据库服务器的IP地址"_s, host_);
    form->addRow(u"数据库服务器端口"_s, port_);
    form->addRow(u"系统管理员名称"_s, role_);
    form->addRow(u"系统管理员密码"_s, password_);
    auto *save = Button(u"SpeedButton3"_s, u"启用设置(&B)"_s);
    connect(save, &QPushButton::clicked, this, &ServerWindow::saveConnectionSettings);
    connect(engine_, &QComboBox::currentIndexChanged, this, &ServerWindow::showEngineFields);
    auto *layout = new QVBoxLayout(group);
    layout->addLayout(form);
    layout->addWidget(save, 0, Qt::AlignRight);
    // The index was set before the signal was connected, so the fields' first state needs this
    // direct call.
    showEngineFields();
    return group;
}

void ServerWindow::showEngineFields()
{
    // The embedded engine keeps its sets in the data folder and needs no server.
    const bool server = engine_->currentIndex() == 1;
    // Disabled fields keep their texts, so trying the other engine and going back loses nothing.
    // Saving passes these texts on for either engine.
    for (QWidget *field : std::initializer_list<QWidget *>{host_, port_, role_, password_})
        field->setEnabled(server);
}

QWidget *ServerWindow::buildAccountSetGroup()
{
    auto *group = new QGroupBox(u"帐套设置"_s);
    group->setObjectName(u"GroupBox3"_s);
    grid_ = new QTableWidget(kGridRows - 1, 4);
    grid_->setObjectName(u"StringGrid1"_s);
    grid_->setHorizontalHeaderLabels({u"行号"_s, u"帐套名称"_s, u"数据库名称"_s, u"是否启用"_s});
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setDefaultSectionSize(17);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    // The actions read a set's name back from its cell, so an edited cell would no longer name the
    // stored set.
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const int widths[] = {37, 170, 170, 57};
    for (int i = 0; i < 4; ++i)
        grid_->setColumnWidth(i, widths[i]);
    auto *create = Button(u"SpeedButton1"_s, u"创建帐套(&I)"_s);
    auto *remove = Button(u"SpeedButton4"_s, u"删除帐套(&D)"_s);
    auto *enable = Button(u"SpeedButton5"_s, u"启用帐套(&Q)"_s);
    connect(create, &QPushButton::clicked, this, &ServerWindow::createAccountSet);
    connect(remove, &QPushButton::clicked, this, &ServerWindow::deleteAccountSet);
    connect(enable, &QPushButton::clicked, this, &ServerWindow::enableAccountSet);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(create);
    buttons->addWidget(remove);
    buttons->addWidget(enable);
    buttons->addStretch();
    auto *layout = new QHBoxLayout(group);
    layout->addWidget(grid_, 1);
    layout->addLayout(buttons);
    return group;
}

void ServerWindow::buildMenu()
{
    QMenu *helpMenu = menuBar()->addMenu(u"帮助(&H) "_s);
    helpMenu->addAction(u"帮助..."_s, QKeySequence(Qt::Key_F1), this, [] { help::ShowHelp({}); });
    helpMenu->addAction(u"关于..."_s, QKeySequence(Qt::Key_F2), this,
                        [this] { widgets::TFabout(widgets::TFabout::Program::Server, this).exec(); });
    helpMenu->addSeparator();
    // Closing the window this way passes through closeEvent, so the question about connected
    // clients is asked here too.
    helpMenu->addAction(u"退出系统"_s, this, &QWidget::close);
}

void ServerWindow::showInTray()
{
    // Without a tray there would be no icon to open the window from, so it is shown instead. With
    // one, only the icon appears and the window stays as it is.
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        show();
        return;
    }
    tray_->show();
}

void ServerWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // Without a tray the window just stays minimised, where the desktop can still restore it.
    if (event->type() == QEvent::WindowStateChange && isMinimized() && QSystemTrayIcon::isSystemTrayAvailable()) {
        tray_->show();
        // Hides the window once control is back in the event loop, not in the middle of its own
        // state change.
        QTimer::singleShot(0, this, &QWidget::hide);
    }
}

void ServerWindow::closeEvent(QCloseEvent *event)
{
    // Asks for the count afresh, since the label may be out of date. With no clients the window
    // closes without a question.
    const int clients = connectionCount_();
    if (clients > 0 &&
        !ui::AskYesNo(u"还有%1个客户端连接着服务器，关闭服务器将断开它们。是否真的关闭服务器？"_s.arg(clients))) {
        event->ignore();
        return;
    }
    event->accept();
}

void ServerWindow::fillAccountSets()
{
    grid_->clearContents();
    const QList<AccountSetRow> sets = settings_.accountSets();
    // Keeps at least 16 rows and one empty row below the sets: 3 sets give 16 rows, 20 sets give
    // 21.
    grid_->setRowCount(std::max<int>(kGridRows - 1, int(sets.size()) + 1));
    for (int r = 0; r < sets.size(); ++r) {
        const AccountSetRow &set = sets[r];
        // The tick in the last column is more than display: enabling and deleting read it back to
        // recognise the enabled set.
        const QStringList cells{QString::number(r + 1), set.name, set.code, set.enabled ? u"√"_s : QString()};
        for (int c = 0; c < cells.size(); ++c)
            grid_->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
}

QString ServerWindow::selectedSetName() const
{
    // With nothing selected the current row is -1, and an unfilled row has no items; both give a
    // null item and so an empty name, which the callers take as nothing to do.
    const QTableWidgetItem *item = grid_->item(grid_->currentRow(), 1);
    return item ? item->text() : QString();
}

void ServerWindow::saveConnectionSettings()
{
    if (!ui::AskYesNo(u"是否真的启用当前的数据库连接设置？。"_s))
        return;
    DatabaseServer server;
    server.engine = engine_->currentIndex() == 1 ? db::Engine::PostgreSQL : db::Engine::SQLite;
    server.host = host_->text();
    server.port = port_->value();
    server.role = role_->text();
    server.password = password_->text();
    // After a refusal the window stays open with the typed values, ready for correction.
    if (const QString refusal = settings_.useDatabaseServer(server); !refusal.isEmpty()) {
        ui::ShowMessage(refusal);
        return;
    }
    ui::ShowMessage(u"数据库连接设置已启用，系统将自动关闭，请重新运行系统即可。"_s, ui::kCaptionConfirm);
    // In Qt 6 this closes the windows first, so closeEvent may still ask about connected clients,
    // and a no there keeps the server running.
    QApplication::quit();
}

void ServerWindow::createAccountSet()
{
    CreateSetDialog dialog(this);
    if (dialog.exec() != QDialog::Accepted || dialog.answers().size() != 2)
        return;
    // Both dialogs come before the creation, so cancelling at the password leaves no set without
    // one behind.
    PasswordDialog password(u"新帐套【%1】的超级用户用这个密码登录。"_s.arg(dialog.answers()[0]), this);
    if (password.exec() != QDialog::Accepted)
        return;
    const QString refusal = accountSets_.create(dialog.answers()[0], dialog.answers()[1], password.password());
    if (!refusal.isEmpty())
        ui::ShowMessage(refusal);
    // Runs after a refusal too, so the table shows what is stored in either case.
    fillAccountSets();
}

void ServerWindow::enableAccountSet()
{
    const QString name = selectedSetName();
    const QTableWidgetItem *mark = grid_->item(grid_->currentRow(), 3);
    // A set that is already enabled is passed over without a word, which spares a needless
    // restart.
    if (name.isEmpty() || (mark && mark->text() == u"√"_s))
        return;
    if (!ui::AskYesNo(u"是否真的启用当前选中的帐套？。"_s))
        return;
    accountSets_.enable(name);
    fillAccountSets();
    ui::ShowMessage(u"当前选中的帐套已被启用，系统将自动关闭，请重新运行系统即可。"_s, ui::kCaptionConfirm);
    QApplication::quit();
}

void ServerWindow::deleteAccountSet()
{
    const QString name = selectedSetName();
    if (name.isEmpty())
        return;
    const QTableWidgetItem *mark = grid_->item(grid_->currentRow(), 3);
    // Checked before the questions, so the user is not asked to confirm a deletion that cannot
    // happen.
    if (mark && mark->text() == u"√"_s) {
        ui::ShowMessage(u"当前启用的帐套不能被删除。"_s, ui::kCaptionConfirm);
        return;
    }
    // The second question appears only after a yes to the first; a no to either leaves the set
    // alone.
    if (!ui::AskYesNo(u"确定要删除帐套【%1】吗？"_s.arg(name)) ||
        !ui::AskYesNo(u"请再次确认，是否真的删除当前选中的帐套？"_s))
        return;
    QString movedTo;
    const QString refusal = accountSets_.remove(name, &movedTo);
    // movedTo goes into the message only when the removal was not refused.
    ui::ShowMessage(refusal.isEmpty() ? DeletedSetText(name, movedTo) : refusal, ui::kCaptionConfirm);
    fillAccountSets();
}

} // namespace kalvo::server
