#pragma once
// Where TFqxdefine places the check boxes of one tab of rights, without
// widgets. Boxes run in lines from left 7, top 12, 30 pixels apart; a box
// that would pass the scroll box's width starts a new line 30 lower. Boxes
// are 170 wide; on "业务查询权限" the reports of "经营情况" and "资产负债"
// are 193 and the line ends where a box would pass the width less 10. On
// "其它权限" the box "销售打折权限" is 92 wide and is followed by its label
// and the 37-wide box of the lowest discount rate.

#include <QPoint>
#include <QString>
#include <optional>

namespace kalvo::client {

struct RightBoxPlace {
    QPoint box;
    int width = 0;
    // The discount right's label (2 lower than the box) and rate box (2 higher).
    std::optional<QPoint> label;
    std::optional<QPoint> rate;
};

class RightBoxPlacer
{
public:
    static constexpr int kRateWidth = 37;

    // `labelWidth`: the width of the discount right's label as shown.
    RightBoxPlacer(QString rightClass, int scrollWidth, int labelWidth);

    RightBoxPlace place(const QString &name);

private:
    int widthOf(const QString &name) const;

    QString rightClass_;
    int scrollWidth_;
    int labelWidth_;
    int left_ = 7;
    int top_ = 12;
};

} // namespace kalvo::client
