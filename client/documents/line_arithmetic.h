#pragma once
// Completing the line the user leaves in a detail grid: defaults for the tax
// rate, discount and quantity, the money from quantity × price × discount or
// the discount from a typed money, tax, net amounts and points. The grid's
// column map turns a row into `Line` and writes the cells back; a role the
// grid has no column for is absent from `Line::cells`. Numbers are written
// in the wire's number form, cuts go through the plain decimal text.

#include <QMap>
#include <QString>
#include <optional>

namespace kalvo::client {

// What a line column holds, found by its caption.
enum class LineRole {
    Quantity,        // 数量
    Price,           // 价格
    Money,           // 金额
    Debit,           // 借方
    Credit,          // 贷方
    Discount,        // 折扣
    DiscountedPrice, // 折后单价
    TaxRate,         // 税率
    Tax,             // 税额
    NetPrice,        // 不含税单价
    NetMoney,        // 不含税金额
    Points,          // 积分
};

using LineCells = QMap<LineRole, QString>;

struct Line {
    LineCells cells;
    bool hasItem = false;             // column 0 (goods or subject) is filled
    bool takesMemberDiscount = false; // the goods' member-discount flag is "是"
    QString pointRate;                // the goods' points rate, as stored
};

// What the window's layout and customer give every line.
struct LineRules {
    QString taxRateDefault; // `def` of the line rows 税率, 折扣 and 数量
    QString discountDefault;
    QString quantityDefault;
    bool retailBill = false;   // "零售单录入": goods without member discount get "1"
    double memberDiscount = 0; // the customer's member discount, 0 for none
};

// Completes `line` as the user leaves the cell of role `left` (none for a
// column without a role, such as the goods name).
void CompleteLine(Line &line, const LineRules &rules, std::optional<LineRole> left);

// Leaving an emptied goods or subject name drops the line: column 0 is to be
// emptied, so that neither the totals nor the save count it.
bool DropsLine(const QString &caption, const QString &cellText);

} // namespace kalvo::client
