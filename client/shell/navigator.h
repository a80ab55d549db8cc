#pragma once
// The main window's navigator and tool bars: the top tool bar "Panel1"
// (large buttons), the second tool bar "Panel2" (small buttons), the column
// of section panels "Panel3" and beside it the navigator area "Panel4" with
// its master-data row and the notebook "Notebook1", whose pages "jhgl",
// "xsgl", "kcgl", "cwgl" and "xtwh" draw the flow of each business area as
// picture buttons, with a strip of quick links below the first four.
//
// Every clickable button is a QToolButton named as its component
// ("SpeedButton1", "OutlookBtn7" …); the main window gives them their commands.

#include <QFrame>

class QStackedWidget;
class QLabel;

namespace kalvo::client {

QFrame *MakeTopToolBar();
QFrame *MakeSecondToolBar();

class Navigator : public QWidget
{
    Q_OBJECT

public:
    explicit Navigator(QWidget *parent = nullptr);

    // Selects section `index` (0 "进货管理" … 4 "系统维护") and shows its page.
    void selectSection(int index);
    QString currentPage() const;

private:
    QFrame *sectionColumn();
    QFrame *navigatorArea();

    QList<QLabel *> sections_;
    QStackedWidget *notebook_ = nullptr;
};

} // namespace kalvo::client
