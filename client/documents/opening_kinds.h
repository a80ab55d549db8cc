#pragma once
// The eight opening kinds of the opening balances window: for each, its
// caption, tool buttons, status-bar totals, the change dialog with the cells
// it offers and those that name the row, and the column it computes (a cost
// price from money and quantity). The kind's name is also the `wname` of its
// layout rows and the first argument of `writebegininfo`.

#include <QList>
#include <QString>
#include <QStringList>

namespace kalvo::client {

inline const QString kOpeningStock = QStringLiteral("期初库存商品录入");
inline const QString kOpeningDebts = QStringLiteral("期初应收应付款录入");
inline const QString kOpeningSpending = QStringLiteral("期初客户消费金额录入");
inline const QString kOpeningCash = QStringLiteral("现金银行期初录入");
inline const QString kOpeningAssets = QStringLiteral("固定资产期初录入");
inline const QString kOpeningPrepaid = QStringLiteral("待摊费用期初录入");
inline const QString kOpeningBorrowed = QStringLiteral("期初借进商品录入");
inline const QString kOpeningLent = QStringLiteral("期初借出商品录入");

enum class OpeningTool { Change, ChooseStore, Query, Print, Close, Add, Delete };

struct OpeningButton {
    OpeningTool tool;
    QString caption;
    int width = 75;
};

struct OpeningTotal {
    QString column; // the caption of the summed column
    QString label;  // the panel's text before the sum
};

// A column computed from two fields of the list: money / quantity, 0 for no quantity.
struct ComputedColumn {
    QString caption;
    QString moneyField;
    QString quantityField;
};

struct OpeningKindDef {
    QString name;
    QString caption;
    QList<OpeningButton> buttons;
    QList<OpeningTotal> totals;
    // The change: the dialog mode and the cells it offers, in order; empty
    // for the borrowed kinds, which the record editor changes.
    QString dialogMode;
    QStringList offeredCells;
    ComputedColumn computed;
    // The ending of the list built from the layout rows ("order by …").
    QString listEnding;
    // The cells whose texts name the row in its change dialog.
    QStringList namingCells;

    bool isStock() const { return name == kOpeningStock; }
    bool isBorrowed() const { return name == kOpeningBorrowed || name == kOpeningLent; }
    bool isPartner() const { return name == kOpeningDebts || name == kOpeningSpending; }
};

// The kind of that name, or nullptr.
const OpeningKindDef *FindOpeningKind(const QString &name);

} // namespace kalvo::client
