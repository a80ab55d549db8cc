#pragma once
// A report page as the print builders make it and the renderer draws it:
// paper, margins and five bands (title once, column header on every page,
// detail once per data row, summary after the last row, page footer on every
// page), each holding printable items placed in millimetres relative to it.

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

namespace kalvo::report {

inline const QString kPrintJobTitle = QStringLiteral("Vendaro打印");
inline const QString kLabelJobTitle = QStringLiteral("Vendaro标签打印");

// A font as the layouts store it: a family name ("宋体", "隶书", mapped to an
// installed font when drawn) and a size in points.
struct FontSpec {
    QString family = QStringLiteral("宋体");
    double pointSize = 9;
    bool bold = false;
    bool italic = false;
    bool operator==(const FontSpec &) const = default;
};

enum class ItemKind {
    Label,          // `text`, left-aligned, no frame
    Memo,           // `lines`, one under the other
    DataText,       // the current row's value of the data column `field`
    Rectangle,      // a frame of the item's size
    HorizontalLine, // a line through the item's vertical middle
    PageNumber,     // the number of the page being drawn
    Barcode,        // `barcode` symbol of `text`, or of the data column `field` when set
};

enum class BarcodeType { Code39, Ean8, Ean13 };

struct ReportItem {
    ItemKind kind = ItemKind::Label;
    double left = 0; // millimetres, relative to the band
    double top = 0;
    double width = 0;
    double height = 0;
    QString text;
    QStringList lines;
    QString field;
    std::optional<FontSpec> font; // the band's font when unset
    bool insideFrame = false;     // shapes: the pen lies inside the item's bounds
    BarcodeType barcode = BarcodeType::Code39;
};

struct Band {
    double height = 0; // millimetres; 0 or less takes no room
    FontSpec font;
    QList<ReportItem> items;
};

inline const QString kCustomPaper = QStringLiteral("自定义");
inline const QString kPrinterPaper = QStringLiteral("打印机当前所设定的纸张大小");

// A paper offered by name: length × width in millimetres, portrait.
struct PaperSize {
    QString name;
    double length = 0;
    double width = 0;
};

// "A3", "A4", "A4Small", "A5", "B4", "B5", in that order (B4 and B5 as the
// shops' paper, not ISO B).
const QList<PaperSize> &NamedPaperSizes();
std::optional<PaperSize> FindPaperSize(const QString &name);

struct Paper {
    QString name = QStringLiteral("A4"); // a named size, "自定义", or empty for the printer's own
    double length = 297;                 // millimetres, portrait
    double width = 210;
    bool landscape = false;
    bool printerDefault = false; // print on whatever paper the printer has set
    bool operator==(const Paper &) const = default;
};

struct Margins {
    double left = 10;
    double top = 10;
    double right = 10;
    double bottom = 10;
    bool operator==(const Margins &) const = default;
};

// The rows a page's data texts and barcodes print: named text columns. The
// data texts of `redRows` (indexes into `rows`) print in red, as the rows of
// reversed documents show on screen.
struct ReportData {
    QStringList columns;
    QList<QStringList> rows;
    QSet<qsizetype> redRows;
};

struct ReportPage {
    QString jobTitle = kPrintJobTitle;
    Paper paper;
    Margins margins;
    Band title;
    Band columnHeader;
    Band detail;
    Band summary;
    Band pageFooter;
    std::optional<ReportData> data; // none: data texts print nothing, the detail band prints once
};

// Paper width and length as laid on the page (swapped when landscape).
double PageWidth(const Paper &paper);
double PageLength(const Paper &paper);
// The width of the bands: page width less the left and right margins.
double PrintableWidth(const ReportPage &page);
// The page length less the top and bottom margins.
double PrintableLength(const ReportPage &page);
// False for a margin below 0 or margins that leave no printable width or length.
bool MarginsAccepted(const Paper &paper, const Margins &margins);

} // namespace kalvo::report
