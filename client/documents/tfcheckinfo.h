#pragma once
// The document list window "单据信息": drafts, the audited history,
// templates, open purchase, wholesale and retail orders, and executed
// orders (document_list_query.h names the eight modes). The grid and its
// SQL come from the mode's `readset` rows; each list family has its page of
// buttons, whose actions are in document_actions.h.
//
// Opened through its door `DocumentList` (client/core/document_doors.h)
// with the list mode and, where the mode uses them, the period and the
// document kind; nothing is given back. Double click and Enter in the grid run
// the mode's default action; Esc closes. Widened columns are stored in the
// layout on closing (not in the executed-order lists). "打印(&P)" prints
// the list as the grid shows it (list_print.h).

#include "client/documents/document_actions.h"
#include "client/documents/document_list_grid.h"
#include "client/shell/form_dialog.h"
#include "client/shell/window_registry.h"

#include <optional>

namespace kalvo {
struct DocumentKind;
} // namespace kalvo

class QStackedWidget;
class QTableWidget;
class QToolButton;

namespace kalvo::client {

class ClientContext;

class TFcheckinfo : public FormDialog
{
    Q_OBJECT

public:
    explicit TFcheckinfo(ClientContext &context, QWidget *parent = nullptr);

    // Set by the caller before showing.
    QString ListMode;
    QString DateFrom;
    QString DateTo;
    QString DocKind;
    // The window's own state.
    bool ShowReversed = true;
    int LoadedWidthSum = 0;

    // Loads the list of the mode; an action's reload runs it again.
    void FormShow() override;
    void StringGrid1DblClick();
    void SpeedButton2Click();  // drafts: 修改
    void SpeedButton3Click();  // drafts: 删除
    void SpeedButton4Click();  // drafts: 全部审核
    void SpeedButton7Click();  // history: 查看凭证
    void SpeedButton8Click();  // history: 红字反冲
    void SpeedButton28Click(); // history: 修改单据
    void SpeedButton27Click(); // history: 生成模板
    void SpeedButton29Click(); // history: 排序
    void SpeedButton10Click(); // purchase orders: 修改
    void SpeedButton18Click(); // purchase orders: 删除
    void SpeedButton11Click(); // purchase orders: 生成进货单
    void SpeedButton12Click(); // purchase orders: 标记为已执行
    void SpeedButton14Click(); // sales orders: 修改
    void SpeedButton19Click(); // sales orders: 删除
    void SpeedButton15Click(); // sales orders: 生成销售单
    void SpeedButton16Click(); // sales orders: 标记为已执行
    void SpeedButton22Click(); // templates: 修改
    void SpeedButton23Click(); // templates: 删除
    void SpeedButton24Click(); // templates: 生成业务单据
    void SpeedButton25Click(); // executed orders: 查看订单
    // 打印 of every page but the templates': the list as the grid shows it.
    void PrintClick();

    QTableWidget *grid() const { return grid_; }
    QToolButton *button(const QString &name) const;
    // The page of buttons shown ("unchecked", "checked", "jhdd", "xsdd", "checkmb", "ycldd").
    QString currentPage() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void done(int result) override;

private:
    void buildPages();
    void applyFont();
    void sizeWindow();
    void layOutGrid();
    void fillGrid(const db::RowSet &list);
    // The id in column 0 of the current row; nothing on a row without a document.
    std::optional<qint64> currentId() const;
    // The current row's text in the column captioned `caption`; nothing without that column.
    std::optional<QString> currentText(const QString &caption) const;
    QString templateKind() const;
    // The kind of the open sales orders listed: retail or wholesale orders.
    const DocumentKind &listedSalesOrders() const;
    void follow(ListChange change);
    void reloadKeepingRow();
    void removeCurrentRow();
    void editOrder(const QString &entryName);
    void deleteCurrent(const QString &question);
    void flagCurrentOrder();
    int rowNumberColumn() const;
    int widthSum() const;
    void storeWidths();

    ClientContext &context_;
    QStackedWidget *pages_;
    QTableWidget *grid_;
    QHash<QString, QToolButton *> buttons_;
    const ListDefinition *mode_ = nullptr;
    ListLayout layout_;
    QList<ListedDocument> documents_;
};

} // namespace kalvo::client
