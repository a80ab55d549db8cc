#pragma once
// The layout table editor "系统设置": one page each on the field catalogue
// `databaseset`, the entry layouts `writeset`, the query definitions
// `readset` and the print layouts `printset` of "health" (see
// layout_table_page.h); every edit is written at once. "创建数据库..." makes
// the client's local tables afresh from the catalogue (local_tables.h).
// It opens on the "查询设置" page; "退出" and Esc close it, writing the cell
// being edited.

#include "client/shell/form_dialog.h"

class QTabWidget;

namespace kalvo::db {
class Connection;
}

namespace kalvo::client {

class LayoutTablePage;

class TFsystemset : public FormDialog
{
    Q_OBJECT

public:
    TFsystemset(db::Connection &health, db::Connection &scratch, QWidget *parent = nullptr);

    LayoutTablePage &page(int index) const;
    QTabWidget &tabs() const { return *tabs_; }

    void FormShow() override;
    // "创建数据库...".
    void SpeedButton6Click();
    void done(int result) override;

private:
    db::Connection &health_;
    db::Connection &scratch_;
    QTabWidget *tabs_;
};

} // namespace kalvo::client
