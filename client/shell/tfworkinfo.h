#pragma once
// The work chooser: lists by name what the operator can start, on the page of
// its WorkMode. "业务录入" enters the chosen document kind; "业务选择" hands
// the kind back in ChosenName and closes; "业务查询", "基本信息录入" and
// "期初建帐" click the main window's menu item of the chosen name (pop-up menu
// first), so a choice runs exactly what the menu runs, rights included; a
// name without a usable item does nothing. Only "业务选择" closes on a choice.
//
// A choice takes the current row of the list shown: its "选中(&X)", a double
// click or Enter on the list. On the queries page it acts only while a list
// has the focus. "退出(&C)" and Esc close.

#include "client/shell/form_dialog.h"

class QStackedWidget;
class QTabWidget;
class QTableWidget;

namespace kalvo::client {

class TFmain;

class TFworkinfo : public FormDialog
{
    Q_OBJECT

public:
    explicit TFworkinfo(TFmain &main, QWidget *parent = nullptr);

    QString WorkMode;   // set before showing
    QString ChosenName; // the document kind chosen in "业务选择"; empty without a choice

    void FormShow() override;
    // The choices of the pages "wcheck", "read", "wbaseinfo" and "qcinfo".
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton4Click();
    void SpeedButton7Click();

protected:
private:
    QWidget *buildPage(int page);
    void fill(int page);
    void choose(int page);
    // The name on the current row of the list shown on `page`; empty when it has none.
    QString shownName(int page) const;
    // Clicks the main window's first menu item captioned `name`, if any.
    void clickItemCaptioned(const QString &name);

    TFmain &main_;
    QStackedWidget *notebook_;
    QList<QTabWidget *> tabs_; // one per page
};

} // namespace kalvo::client
