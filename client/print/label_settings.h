#pragma once
// The settings of a label layout as the label dialog edits them, read from
// and saved into its `printset` rows: titles, paper, margins, the label's
// place, size and gaps (kept as typed until checked), the label font, the
// barcode, the printing mode and the items printed on each label.

#include "client/print/print_layout.h"
#include "platform/report/report_page.h"

#include <QStringList>
#include <optional>

namespace kalvo::client {

inline const QString kLabelItems = QStringLiteral("标签内容设置");
inline const QString kBarcodeSetting = QStringLiteral("条码位置大小");
inline const QString kGapsRefused = QStringLiteral("标签间隔设置不正确，请重新设置。");
inline const QString kSizesRefused = QStringLiteral("标签位置大小设置不正确，请重新设置。");

enum class LabelBarcode { Code39 = 0, Ean8 = 1, Ean13 = 2 };
inline const QStringList kLabelBarcodeNames = {QStringLiteral("Code39"), QStringLiteral("EAN8"),
                                               QStringLiteral("EAN13")};

// A label item chosen for printing, in print order.
struct LabelItem {
    QString cfname;
    QString idstring;
    int ord = 0;
    double width = 0;
    double lft = 0;
    double tp = 0;
    double height = 0;
    bool operator==(const LabelItem &) const = default;
};

struct LabelTitle {
    QString text;
    report::FontSpec font;
    bool operator==(const LabelTitle &) const = default;
};

struct LabelSettings {
    LabelTitle bigTitle{{}, {QStringLiteral("宋体"), 20}};
    LabelTitle smallTitle{{}, {QStringLiteral("宋体"), 16}};
    report::Paper paper;
    report::Margins margins{10, 3, 10, 10};
    // The label's place, size and gaps as typed.
    QString labelLeft = QStringLiteral("5");
    QString labelTop = QStringLiteral("5");
    QString labelWidth = QStringLiteral("37");
    QString labelHeight = QStringLiteral("27");
    QString gapAcross = QStringLiteral("10");
    QString gapDown = QStringLiteral("10");
    report::FontSpec labelFont;
    bool noCaptions = false;
    LabelBarcode barcode = LabelBarcode::Ean13;
    double barcodeLeft = 2;
    double barcodeTop = 2;
    double barcodeHeight = 11;
    bool printBarcode = true;
    bool severalKinds = true;
    bool underline = true;
    bool frame = true;
    QList<LabelItem> items;
    bool operator==(const LabelSettings &) const = default;
};

// The label's place, size and gaps as numbers; a width or height of 0 is
// the default 37 by 27 millimetres.
struct LabelGeometry {
    double left = 5;
    double top = 5;
    double width = 37;
    double height = 27;
    double gapAcross = 10;
    double gapDown = 10;
};

LabelSettings ReadLabelSettings(const QList<PrintRow> &rows);
// The refusal of settings that cannot be printed: gaps or sizes that are
// not numbers of 0 or more, margins that leave no room; empty when fine.
QString CheckLabelSettings(const LabelSettings &settings);
// The geometry of settings that passed the check.
LabelGeometry GeometryOf(const LabelSettings &settings);
// How many labels fit across the page: at least 1.
int LabelsPerRow(const LabelSettings &settings);

// Writes `settings` into the layout in one transaction; a missing title,
// paper or margins row is made with its defaults. Answers the settings as
// stored.
LabelSettings SaveLabelSettings(PrintLayoutStore &store, const LabelSettings &settings);

} // namespace kalvo::client
