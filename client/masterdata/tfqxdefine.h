#pragma once
// The rights of one operator ("权限定义"), opened by TFuserinfo: one tab of
// check boxes per class of rights (`rightinfo`), ticked where the operator
// holds the right (`userright`), and on "其它权限" the lowest discount rate
// of "销售打折权限". "全选(&A)" and "全清(&E)" tick and clear the current tab
// only. "确定(&O)" sends every right through `userright` and closes on
// "true"; a rate that is no number from 0 to 1 while the discount right is
// ticked is refused first. Nothing is written before. Esc closes without
// saving.

#include "client/masterdata/rights_list.h"
#include "client/shell/form_dialog.h"

#include <QRect>

class QCheckBox;
class QLineEdit;
class QScrollArea;
class QTabWidget;
class QToolButton;

namespace kalvo::client {

class ClientContext;

class TFqxdefine : public FormDialog
{
    Q_OBJECT

public:
    explicit TFqxdefine(ClientContext &context, QWidget *parent = nullptr);

    // Set by the caller before showing: the operator's `userinfo` id.
    qint64 UserId = 0;

    void FormShow() override;
    void SpeedButton12Click(); // save
    void SpeedButton2Click();  // tick the current tab
    void SpeedButton3Click();  // clear the current tab

    QTabWidget *pages() const { return pages_; }
    QScrollArea *scrollBox(int tab) const { return scrollBoxes_.value(tab); }
    // The rights in the order of their boxes, ticked or not.
    QList<RightTick> ticks() const;

private:
    struct RightBox {
        QString name;
        QCheckBox *box = nullptr;
    };
    QToolButton *button(const QString &name, const QString &caption, void (TFqxdefine::*handler)());
    QRect screenArea() const;
    void BuildRightBoxes();
    void tickCurrentTab(bool ticked);

    ClientContext &context_;
    QTabWidget *pages_;
    QList<QScrollArea *> scrollBoxes_;
    QList<RightBox> boxes_;
    QLineEdit *rate_ = nullptr;
};

} // namespace kalvo::client
