/*
 * Hosts one LayoutTablePage per entry of LayoutPages() in a tab widget and adds the command that
 * creates the local tables. FormShow fills the name lists of the pages, and the create command
 * later takes its table names from the list on the catalogue page. Closing goes through done,
 * which first lets every page write what is still pending.
 */
#include "client/print/tfsystemset.h"

#include "client/print/layout_pages.h"
#include "client/print/layout_table_page.h"
#include "client/print/local_tables.h"
#include "client/shell/failure_handler.h"
#include "platform/db/db_error.h"
#include "platform/ui/prompter.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

// Positions in the list LayoutPages() returns; reordering that list means changing these two as
// well.
constexpr int kCataloguePage = 0;
constexpr int kQueryPage = 2;

} // namespace

TFsystemset::TFsystemset(db::Connection &health, db::Connection &scratch, QWidget *parent)
    : FormDialog(parent), health_(health), scratch_(scratch), tabs_(new QTabWidget)
{
    setWindowTitle(u"系统设置"_s);
    resize(900, 560);
    for (const LayoutPage &page : LayoutPages())
        tabs_->addTab(new LayoutTablePage(health, page), page.title);

    auto *create = new QPushButton(u"创建数据库..."_s);
    create->setObjectName(create->text());
    create->setAutoDefault(false);
    connect(create, &QPushButton::clicked, this, [this] { Guarded([this] { SpeedButton6Click(); }); });
    // Needs the tabs added above, because page() looks the widget up by its index.
    page(kCataloguePage).addButton(create);

    auto *quit = new QPushButton(u"退出"_s);
    quit->setObjectName(quit->text());
    quit->setAutoDefault(false);
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(quit);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabs_, 1);
    layout->addLayout(bottom);
}

LayoutTablePage &TFsystemset::page(int index) const
{
    // The cast holds because the constructor fills the tabs with LayoutTablePage objects. The
    // index must be that of an existing tab, as widget() gives null otherwise and the result is
    // dereferenced.
    return *static_cast<LayoutTablePage *>(tabs_->widget(index));
}

void TFsystemset::FormShow()
{
    for (int i = 0; i < tabs_->count(); ++i)
        page(i).fillNames();
    tabs_->setCurrentIndex(kQueryPage);
}

void TFsystemset::SpeedButton6Click()
{
    if (!ui::AskYesNo(u"创建数据库将用新创建的数据库表覆盖以前的数据库表，是否真的创建？"_s))
        return;
    setEnabled(false);
    try {
        CreateLocalTables(health_, scratch_, page(kCataloguePage).listedNames());
        ui::ShowMessage(u"数据库创建完成。"_s);
    } catch (const db::DbError &) {
        ui::ShowMessage(u"创建数据库失败，请检查数据库设置，确认正确后，再创建一次."_s);
    }
    setEnabled(true);
}

void TFsystemset::done(int result)
{
    // accept and reject both end in done, so this one place covers the ways out. Pages on hidden
    // tabs are posted too, and before the base class closes the dialog.
    for (int i = 0; i < tabs_->count(); ++i)
        page(i).postPending();
    FormDialog::done(result);
}

} // namespace kalvo::client
