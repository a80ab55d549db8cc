#pragma once
// Places the items of the blocks above and below the table and of the page
// footer on their band, one after another on the current line, wrapping at
// the printable width, each kind with its own printables. An item takes its
// width, or the room its name and value need when they are wider, so that
// the next item never prints over a long value.

#include "client/print/print_layout.h"
#include "platform/report/report_page.h"

#include <QSizeF>
#include <optional>

namespace kalvo::client {

enum class Block { Above, Below, Footer };

// Where the next item goes, and the table it lines up with; in millimetres.
struct BuildCursor {
    double x = 0;
    double y = 0;
    double tableLeft = 0;
    double tableWidth = 0;
    double printableWidth = 0;
    // The last frame a "名+值", "名+多行" or "名+框" item made on the title
    // band (its index there) and the height of the last frame of any block.
    std::optional<qsizetype> aboveFrame;
    std::optional<double> lastFrameHeight;
};

// How the blocks print, from the layout's switches.
struct BlockStyle {
    bool tableMode = false; // "用表格形式打印"
    bool namesOff = false;  // "不打印项目名称"
};

// What items print besides their own rows.
struct BlockValues {
    QStringList memoLines; // "名+多行"
    QString workDate;      // "打印日期"
};

class BlockPlacer
{
public:
    BlockPlacer(report::Band &band, Block block, BuildCursor &cursor, const BlockStyle &style,
                const BlockValues &values);

    // Places one selected item row; false when its kind prints nothing here.
    bool place(const PrintRow &row);

private:
    void placeKind(const PrintRow &row);
    // The width the item's texts take on their line from its left; 0 for the
    // kinds whose printables keep to their own width.
    double textWidth(const PrintRow &row) const;
    void wrap(const PrintRow &row, double extent);
    void nameValue(const PrintRow &row);
    void nameMemo(const PrintRow &row);
    void nameValueRule(const PrintRow &row);
    void text(const QString &text, const PrintRow &row);
    void nameRule(const PrintRow &row);
    void nameBox(const PrintRow &row);
    void footerPair(const QString &name, const report::ReportItem &value, const PrintRow &row);

    // Measures a label of `text` in the band's font and adds it; answers its natural size.
    QSizeF label(const QString &text, double left, double top, std::optional<double> height = std::nullopt);
    qsizetype rectangle(double left, double top, double width = 0, double height = 0);
    void rule(double left, double top, double width);
    // A name label in table mode, framed; answers the name's width.
    double framedName(const PrintRow &row, std::optional<double> frameHeight);
    // A frame from the cursor to the table's right edge, `height` high.
    void valueFrame(qsizetype frame, double height);

    report::Band &band_;
    Block block_;
    BuildCursor &cursor_;
    BlockStyle style_;
    const BlockValues &values_;
};

// The bottom of the lowest item of `band`, 0 when it has none.
double LowestItemBottom(const report::Band &band);

} // namespace kalvo::client
