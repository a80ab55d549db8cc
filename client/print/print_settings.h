#pragma once
// What the print dialog holds of a layout: titles and their fonts, paper,
// margins, switches, spacings, the three band fonts and, per item group, the
// items picked for printing in print order. Loading reads it from the
// layout's rows; the saves (print_save.h) write it back.

#include "client/print/print_layout.h"
#include "platform/report/report_page.h"

#include <QMap>
#include <QSet>
#include <QStringList>

namespace kalvo::client {

inline const QString kMainTitle = QStringLiteral("大标题");
inline const QString kSubtitle = QStringLiteral("小标题");
inline const QString kPaperRow = QStringLiteral("打印纸");
inline const QString kMarginsRow = QStringLiteral("页边距");
inline const QString kFixedRows = QStringLiteral("固定打印行数");
inline const QString kCustomPaper = QStringLiteral("自定义");
inline const QString kPrinterPaper = QStringLiteral("打印机当前所设定的纸张大小");
inline const QString kPortrait = QStringLiteral("纵向");
inline const QString kLandscape = QStringLiteral("横向");
inline const QString kMarginsRefused = QStringLiteral("页边距设置不正确，请重新设置。");

// The item groups in the order of the dialog's tabs.
inline const QStringList kItemGroups = {kGroupTable, kGroupTop, kGroupBottom, kGroupFooter};
// The switch rows in the order of their check boxes "CheckBox1" … "CheckBox8".
inline const QStringList kSwitches = {QStringLiteral("不打印项目名称"),
                                      QStringLiteral("不打印表格线"),
                                      QStringLiteral("不打印表头"),
                                      QStringLiteral("不打印表尾分隔线"),
                                      QStringLiteral("打印上部分隔线"),
                                      QStringLiteral("打印下部分隔线"),
                                      kFixedRows,
                                      QStringLiteral("用表格形式打印")};
// The band font rows: of the table, of the page footer, of the blocks.
inline const QStringList kBandFonts = {QStringLiteral("表格字体"), QStringLiteral("表尾字体"),
                                       QStringLiteral("其它内容字体")};

// The column of a spacing row that holds its value.
enum class SpacingColumn { Top, Left, Height };
struct SpacingRow {
    QString name;
    SpacingColumn column;
};
// The spacing rows in the order they are saved.
extern const QList<SpacingRow> kSpacings;
double &SpacingField(PrintRow &row, SpacingColumn column);

// The item group that `setname` names (ignoring case), or "" for a settings row.
QString ItemGroupOf(const QString &setname);

// A paper the list names, with its length and width in millimetres;
// `fixed` when the length and width boxes are off for it.
struct PaperChoice {
    QString name;
    int length = 0;
    int width = 0;
    bool fixed = true;
};
// The papers of the list, in its order.
extern const QList<PaperChoice> kPapers;
const PaperChoice *FindPaper(const QString &name);

// An item picked for printing, as the dialog's grids show it.
struct PickedItem {
    int ord = 0;
    QString cfname;
    QString idstring;
    int width = 0;
    int lft = 0;
    int tp = 0;
    int height = 0;
    bool operator==(const PickedItem &) const = default;
};

PickedItem PickedFrom(const PrintRow &row, int ord);
// Appends `row` after the last picked item.
void Pick(QList<PickedItem> &items, const PrintRow &row);
// Drops the item with `idstring` (ignoring case); the later ones move up one place.
void Unpick(QList<PickedItem> &items, const QString &idstring);

struct PageMargins {
    int top = 0;
    int bottom = 0;
    int left = 0;
    int right = 0;
    bool operator==(const PageMargins &) const = default;
};

// What a layout without the rows "打印纸" and "页边距" prints on, and what its
// first save writes into them.
inline const QString kNewLayoutPaper = QStringLiteral("A4");
inline constexpr PageMargins kNewLayoutMargins{.top = 3, .bottom = 10, .left = 10, .right = 10};

struct PrintSettings {
    QString title;
    QString subtitle;
    report::FontSpec titleFont;
    report::FontSpec subtitleFont;
    QString paper; // empty: none chosen
    int paperLength = 0;
    int paperWidth = 0;
    QString orientation = kPortrait; // empty: none chosen
    PageMargins margins;
    QSet<QString> switchesOn;
    int rowsPerPage = 0;
    QMap<QString, int> spacings;             // by row name; missing = 0
    QMap<QString, report::FontSpec> fonts;   // by row name; missing = the default
    QMap<QString, QList<PickedItem>> picked; // by group

    bool operator==(const PrintSettings &) const = default;
    bool on(const QString &switchName) const { return switchesOn.contains(switchName); }
    int spacing(const QString &name) const { return spacings.value(name); }
    report::FontSpec font(const QString &name) const { return fonts.value(name); }
};

// Applies a paper of the list: its length and width, unless it keeps them.
void ChoosePaper(PrintSettings &settings, const QString &paper);

// The dialog's settings from a layout's rows (ordered by `setname` and `ord`);
// without a paper or margins row, the paper and margins a print applies.
PrintSettings LoadPrintSettings(const QList<PrintRow> &rows);

} // namespace kalvo::client
