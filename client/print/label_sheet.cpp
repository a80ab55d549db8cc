/*
 * Turns the stored rows of a label layout into a report page of labels, or into the reason there
 * is none. BuildLabelSheet gathers what the labels share in one plan, stops if the settings are
 * refused, and settles the barcode before drawing, because drawing only reads the plan. Titles are
 * stacked first and fix where the labels start; rows of labels then go into the title band for one
 * kind or the detail band for several. Positions are millimetres within their band. LabelSheetPage
 * comes last and reports the outcome to the user.
 */
#include "client/print/label_sheet.h"

#include "client/print/print_items.h"
#include "platform/report/barcode.h"
#include "platform/report/text_metrics.h"
#include "platform/ui/prompter.h"

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

// Steps from one line of a label to the next: a caption with its value takes 6.4, which leaves
// room for an underline; a caption alone takes 3.
constexpr double kValueStep = 6.4;
constexpr double kCaptionStep = 3;

report::BarcodeType SymbologyOf(LabelBarcode barcode)
{
    switch (barcode) {
    case LabelBarcode::Ean8: return report::BarcodeType::Ean8;
    case LabelBarcode::Ean13: return report::BarcodeType::Ean13;
    case LabelBarcode::Code39: break;
    }
    return report::BarcodeType::Code39;
}

// What every label of the sheet shares.
struct LabelPlan {
    LabelSettings settings;
    LabelGeometry label;
    QList<PrintRow> items; // printed, in print order
    LabelBarcode barcode = LabelBarcode::Code39;
    // Starts as the printBarcode setting; BuildLabelSheet clears it when one kind has a number
    // that cannot be encoded.
    bool withBarcode = false;
    QString barcodeText; // one kind: the stored number
};

report::ReportItem TextItem(const QString &text, double left, double top)
{
    report::ReportItem item;
    item.text = text;
    item.left = left;
    item.top = top;
    item.height = kTextLineHeight;
    return item;
}

double TextWidth(const QString &text, const report::FontSpec &font)
{
    return report::NaturalSizeMm(text, font).width();
}

// An item "名+值": caption, value and underline; moves `cursor` down.
void AddValueItem(const LabelPlan &plan, const PrintRow &row, double labelLeft, double itemLeft, double &cursor,
                  QList<report::ReportItem> &items)
{
    // On a label 37 wide at left 0 with the item at 2, a caption measured at 10 puts the value at
    // 12 with 25 left for it; without captions it starts at 2 and gets 35.
    double valueLeft = itemLeft;
    if (!plan.settings.noCaptions) {
        report::ReportItem caption = TextItem(row.cfname + u"："_s, itemLeft, cursor);
        caption.width = TextWidth(caption.text, plan.settings.labelFont);
        valueLeft += caption.width;
        items << caption;
    }
    const double room = std::max(0.0, labelLeft + plan.label.width - valueLeft);
    report::ReportItem value = TextItem(row.content, valueLeft, cursor);
    // With several kinds the text comes from the goods column named by efname, so the stored
    // content is cleared.
    if (plan.settings.severalKinds) {
        value.kind = report::ItemKind::DataText;
        value.text.clear();
        value.field = row.efname;
    }
    value.width = room;
    items << value;
    cursor += kValueStep;
    if (plan.settings.underline) {
        report::ReportItem line;
        line.kind = report::ItemKind::HorizontalLine;
        line.left = valueLeft;
        // The cursor has already moved on, so the line lies 3.4 below the top of its own text (6.4
        // - 3). A row width of 0 gives the line the room less 3, such as 22 of 25.
        line.top = cursor - 3;
        line.width = row.width > 0 ? row.width : std::max(0.0, room - 3);
        line.height = 1;
        items << line;
    }
}

QList<report::ReportItem> LabelAt(const LabelPlan &plan, double left, double top)
{
    QList<report::ReportItem> items;
    if (plan.settings.frame) {
        report::ReportItem frame;
        frame.kind = report::ItemKind::Rectangle;
        frame.left = left;
        frame.top = top;
        frame.width = plan.label.width;
        frame.height = plan.label.height;
        items << frame;
    }
    double cursor = top + 2;
    if (plan.withBarcode) {
        report::ReportItem barcode;
        barcode.kind = report::ItemKind::Barcode;
        barcode.barcode = SymbologyOf(plan.barcode);
        barcode.width = BarcodeWidth(plan.barcode);
        barcode.height = plan.settings.barcodeHeight;
        barcode.top = top + plan.settings.barcodeTop;
        // A left of 0 asks for centring: an EAN13 code 33 wide on a label 37 wide starts 2 from
        // the label's edge.
        barcode.left = plan.settings.barcodeLeft != 0 ? left + plan.settings.barcodeLeft
                                                      : left + (plan.label.width - barcode.width) / 2;
        if (plan.settings.severalKinds)
            barcode.field = u"number"_s;
        else
            barcode.text = plan.barcodeText;
        items << barcode;
        // Items start 4 below the barcode: with its default top 2 and height 11, that is 17 below
        // the label's top.
        cursor = barcode.top + barcode.height + 4;
    }
    for (const PrintRow &row : plan.items) {
        const double itemLeft = left + (row.lft != 0 ? row.lft : 2);
        // A fixed top also moves the cursor for the items after it, so they continue from there.
        if (row.tp != 0)
            cursor = top + row.tp;
        if (row.ptype == u"名+值")
            AddValueItem(plan, row, left, itemLeft, cursor, items);
        else if (row.ptype == u"名") {
            items << TextItem(row.cfname, itemLeft, cursor);
            items.back().width = TextWidth(row.cfname, plan.settings.labelFont);
            cursor += kCaptionStep;
        }
    }
    return items;
}

// Adds the titles centred on the band from `top`; answers the top below them.
double AddTitles(const LabelPlan &plan, double width, double top, report::Band &band)
{
    for (const LabelTitle *title : {&plan.settings.bigTitle, &plan.settings.smallTitle}) {
        if (title->text.isEmpty())
            continue;
        const QSizeF size = report::NaturalSizeMm(title->text, title->font);
        report::ReportItem item = TextItem(title->text, (width - size.width()) / 2, top);
        item.width = size.width();
        item.height = size.height();
        item.font = title->font;
        band.items << item;
        top += size.height();
    }
    return top;
}

void AddLabelRow(const LabelPlan &plan, double top, report::Band &band)
{
    const int perRow = LabelsPerRow(plan.settings);
    // With left 5, width 37 and gap 10, the labels start at 5, 52, 99 and so on.
    for (int i = 0; i < perRow; ++i)
        band.items << LabelAt(plan, plan.label.left + i * (plan.label.width + plan.label.gapAcross), top);
}

bool AllEncodable(const LabelPlan &plan, const report::ReportData &goods)
{
    if (!plan.settings.severalKinds)
        return report::BarcodeEncodable(SymbologyOf(plan.barcode), plan.barcodeText);
    const qsizetype column = goods.columns.indexOf(u"number"_s);
    // Goods without a "number" column fail at the first row, before the index is used; an empty
    // goods list passes.
    return std::all_of(goods.rows.begin(), goods.rows.end(), [&](const QStringList &row) {
        return column >= 0 && report::BarcodeEncodable(SymbologyOf(plan.barcode), row.value(column));
    });
}

LabelPlan PlanOf(const LabelSheetInput &input)
{
    LabelPlan plan;
    plan.settings = ReadLabelSettings(input.rows);
    plan.label = GeometryOf(plan.settings);
    for (const PrintRow &row : GroupRows(input.rows, kLabelItems))
        if (row.printed())
            plan.items << row;
    // Rows with equal ord keep their input order, which a plain sort would not promise.
    std::stable_sort(plan.items.begin(), plan.items.end(),
                     [](const PrintRow &a, const PrintRow &b) { return a.ord < b.ord; });
    plan.barcode = PrintedBarcode(plan.settings.barcode, input.barcodeLength);
    plan.withBarcode = plan.settings.printBarcode;
    if (const PrintRow *row = FindSetting(input.rows, kBarcodeSetting))
        plan.barcodeText = row->content;
    return plan;
}

} // namespace

LabelBarcode PrintedBarcode(LabelBarcode chosen, int barcodeLength)
{
    // Code39 is kept for every length. An EAN13 choice with numbers of 8 becomes EAN8, while a
    // length such as 10 leaves the choice as it is.
    if (chosen == LabelBarcode::Code39)
        return chosen;
    if (barcodeLength == 8)
        return LabelBarcode::Ean8;
    return barcodeLength == 13 ? LabelBarcode::Ean13 : chosen;
}

double BarcodeWidth(LabelBarcode barcode)
{
    switch (barcode) {
    case LabelBarcode::Ean8: return 23;
    case LabelBarcode::Ean13: return 33;
    case LabelBarcode::Code39: break;
    }
    return 45;
}

LabelSheet BuildLabelSheet(const LabelSheetInput &input)
{
    LabelPlan plan = PlanOf(input);
    LabelSheet sheet;
    sheet.barcode = plan.barcode;
    if (const QString refusal = CheckLabelSettings(plan.settings); !refusal.isEmpty()) {
        sheet.refusal = refusal;
        return sheet;
    }
    // Set before the barcode is dropped for one kind, so that LabelSheetPage can still tell the
    // user.
    sheet.unencodable = plan.withBarcode && !AllEncodable(plan, input.goods);
    // One kind prints no barcode it cannot encode; several kinds leave each such label without.
    if (sheet.unencodable && !plan.settings.severalKinds)
        plan.withBarcode = false;

    report::ReportPage page;
    page.jobTitle = report::kLabelJobTitle;
    page.paper = plan.settings.paper;
    page.margins = plan.settings.margins;
    page.title.font = page.detail.font = plan.settings.labelFont;
    const double width = report::PrintableWidth(page);
    // Without titles the 3 taken off and added back cancel out and labels start at label.top. With
    // a top of 5 and one title 8 high, the title starts at 2 and the labels at 13.
    const double top = AddTitles(plan, width, plan.label.top - 3, page.title) + 3;
    if (plan.settings.severalKinds) {
        page.title.height = top;
        // A detail band is one label row plus the gap under it, 37 with the defaults, so the gap
        // repeats with each goods row.
        page.detail.height = plan.label.height + plan.label.gapDown;
        AddLabelRow(plan, 0, page.detail);
        page.data = input.goods;
    } else {
        page.title.height = report::PrintableLength(page);
        // A row needs room for its labels but not for the gap below. On a length of 277, starting
        // at 5 in steps of 37, the seventh and last row runs from 227 to 254. The step must be
        // above 0 for the loop to end.
        for (double row = top; row + plan.label.height <= page.title.height;
             row += plan.label.height + plan.label.gapDown)
            AddLabelRow(plan, row, page.title);
    }
    sheet.page = page;
    return sheet;
}

std::optional<report::ReportPage> LabelSheetPage(const LabelSheet &sheet)
{
    if (!sheet.page)
        ui::ShowMessage(sheet.refusal);
    else if (sheet.unencodable)
        ui::ShowMessage(kUnencodableNumbers);
    return sheet.page;
}

} // namespace kalvo::client
