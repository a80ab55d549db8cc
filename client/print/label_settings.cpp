/*
 * Translates between the rows of a label layout and LabelSettings, and works out the label grid
 * from the settings. ReadLabelSettings passes each row to ReadSetting, which picks the field by
 * `setname`; SaveLabelSettings writes the groups back, updating a row or making it. Rows reuse
 * their general columns for each setting's own values, so reader and writer must agree on which
 * column holds what. Label sizes and gaps stay text in the settings: CheckLabelSettings judges
 * them, while saving and GeometryOf replace unusable text.
 */
#include "client/print/label_settings.h"

#include "client/print/print_settings.h"
#include "common/wire_number.h"
#include "platform/db/connection.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

const QString kBigTitle = u"大标题"_s;
const QString kSmallTitle = u"小标题"_s;
const QString kLabelFont = u"标签字体"_s;
const QString kPaper = u"打印纸"_s;
const QString kMargins = u"页边距"_s;
const QString kLabelPlace = u"标签位置大小"_s;
const QString kLabelGaps = u"标签间隔"_s;
const QString kPrintMode = u"标签打印方式"_s;
const QString kUnderline = u"标签内容是否打印下划线"_s;
const QString kFrame = u"标签是否打印边框"_s;
const QString kNoCaptions = u"不打印项目名称"_s;
const QString kTrue = u"true"_s;
const QString kFalse = u"false"_s;

// An empty family or a size of 0 falls back to a default; the style column names one style, so
// bold and italic are never both set.
report::FontSpec LabelFontOf(const PrintRow &row, double defaultSize)
{
    return {row.fontname.isEmpty() ? u"宋体"_s : row.fontname, row.fontsize > 0 ? double(row.fontsize) : defaultSize,
            row.fontstyle == u"fsBold", row.fontstyle == u"fsItalic"};
}

void SetLabelFont(PrintRow &row, const report::FontSpec &font)
{
    row.fontname = font.family;
    // Stored as whole points: 10.5 becomes 11. A font both bold and italic is kept as bold.
    row.fontsize = qRound(font.pointSize);
    row.fontstyle = font.bold ? u"fsBold"_s : font.italic ? u"fsItalic"_s : QString();
}

report::Paper LabelPaperOf(const PrintRow &row)
{
    report::Paper paper;
    paper.name = row.pagesize.isEmpty() ? u"A4"_s : row.pagesize;
    // A known paper name decides the size and the row's own figures are ignored; they count only
    // for a name FindPaperSize does not know.
    const std::optional<report::PaperSize> standard = report::FindPaperSize(paper.name);
    paper.length = standard ? standard->length : row.height;
    paper.width = standard ? standard->width : row.width;
    paper.landscape = row.way == kLandscape;
    return paper;
}

QString NumberText(double value)
{
    return FormatWireNumber(value);
}

// A typed size: a number of 0 or more.
std::optional<double> SizeOf(const QString &text)
{
    const std::optional<double> value = ParseWireNumber(text.trimmed());
    return value && std::isfinite(*value) && *value >= 0 ? value : std::nullopt;
}

double SizeOr(const QString &text, double fallback)
{
    return SizeOf(text).value_or(fallback);
}

// Rows with an unknown `setname` are skipped, and of several rows for one setting the last wins.
// Printed items instead add up, numbered 1, 2, 3 in the order read, whatever `ord` they were
// stored with.
void ReadSetting(LabelSettings &settings, const PrintRow &row)
{
    const QString &name = row.setname;
    if (SameText(name, kBigTitle))
        settings.bigTitle = {row.cfname, LabelFontOf(row, 20)};
    else if (SameText(name, kSmallTitle))
        settings.smallTitle = {row.cfname, LabelFontOf(row, 16)};
    else if (SameText(name, kLabelFont))
        settings.labelFont = LabelFontOf(row, 9);
    else if (SameText(name, kPaper))
        settings.paper = LabelPaperOf(row);
    else if (SameText(name, kMargins))
        settings.margins = {row.lft, row.tp, row.width, row.height};
    else if (SameText(name, kLabelPlace)) {
        settings.labelLeft = NumberText(row.lft);
        settings.labelTop = NumberText(row.tp);
        settings.labelWidth = NumberText(row.width);
        settings.labelHeight = NumberText(row.height);
    } else if (SameText(name, kLabelGaps)) {
        settings.gapAcross = NumberText(row.lft);
        settings.gapDown = NumberText(row.tp);
    } else if (SameText(name, kBarcodeSetting)) {
        // Clamped before the cast, so a stray stored number still gives one of the values 0 to 2.
        settings.barcode = LabelBarcode(std::clamp(row.ord, 0, 2));
        settings.barcodeLeft = row.lft;
        settings.barcodeTop = row.tp;
        settings.barcodeHeight = row.height;
        settings.printBarcode = row.printed();
    } else if (SameText(name, kPrintMode))
        settings.severalKinds = row.ord != 0;
    else if (SameText(name, kUnderline))
        settings.underline = row.ord == 0;
    else if (SameText(name, kFrame))
        settings.frame = row.ord == 0;
    else if (SameText(name, kNoCaptions))
        settings.noCaptions = row.efname == kTrue;
    else if (SameText(name, kLabelItems) && row.printed())
        settings.items.append(
            {row.cfname, row.idstring, int(settings.items.size()) + 1, row.width, row.lft, row.tp, row.height});
}

// Writes the settings row `setname`: `fill` sets its columns, `missing`
// first sets the defaults of a row that is made anew.
void WriteSetting(PrintLayoutStore &store, const QList<PrintRow> &rows, const QString &setname,
                  const std::function<void(PrintRow &)> &fill, const std::function<void(PrintRow &)> &missing = {})
{
    const PrintRow *found = FindSetting(rows, setname);
    PrintRow row = found ? *found : PrintRow{};
    row.setname = setname;
    if (!found && missing)
        missing(row);
    // Must run after `missing`: the title and page callers put their defaults into the settings,
    // and `fill` copies them from there to the row.
    fill(row);
    if (found)
        store.update(row);
    else
        store.append(row);
}

// On is a row holding "true", off is no row at all.
void WriteSwitch(PrintLayoutStore &store, const QList<PrintRow> &rows, const QString &setname, bool on)
{
    if (on)
        WriteSetting(store, rows, setname, [](PrintRow &row) { row.efname = kTrue; });
    else
        store.removeSetting(setname);
}

void WriteChoice(PrintLayoutStore &store, const QList<PrintRow> &rows, const QString &setname, int index)
{
    WriteSetting(store, rows, setname, [index](PrintRow &row) { row.ord = index; });
}

void WriteItems(PrintLayoutStore &store, const QList<PrintRow> &rows, const QList<LabelItem> &items)
{
    for (PrintRow row : GroupRows(rows, kLabelItems)) {
        // Without an `idstring` no chosen item can be matched to the row, so it stays as it is.
        if (row.idstring.isEmpty())
            continue;
        // The search starts from the stored rows, so a chosen item that has no row is not added.
        const auto chosen = std::find_if(items.begin(), items.end(), [&row](const LabelItem &item) {
            return SameText(item.idstring, row.idstring);
        });
        row.ifp = chosen == items.end() ? kFalse : kTrue;
        // A row not chosen is only switched off and keeps its caption and place.
        if (chosen != items.end()) {
            row.cfname = chosen->cfname;
            row.ord = chosen->ord;
            row.width = chosen->width;
            row.lft = chosen->lft;
            row.tp = chosen->tp;
            row.height = chosen->height;
        }
        store.update(row);
    }
}

void WriteTitles(PrintLayoutStore &store, const QList<PrintRow> &rows, LabelSettings &stored)
{
    const auto title = [&](const QString &setname, LabelTitle &shown, double defaultSize) {
        WriteSetting(
            store, rows, setname,
            [&shown](PrintRow &row) {
                row.cfname = shown.text;
                SetLabelFont(row, shown.font);
            },
            [&shown, defaultSize](PrintRow &) {
                // A title row made anew replaces the font passed in, which also changes the
                // settings the caller gets back.
                shown.font = {u"隶书"_s, defaultSize};
            });
    };
    title(kBigTitle, stored.bigTitle, 46);
    title(kSmallTitle, stored.smallTitle, 42);
}

void WritePage(PrintLayoutStore &store, const QList<PrintRow> &rows, LabelSettings &stored)
{
    // A paper row made anew takes the default paper, not the one passed in; an existing row takes
    // the caller's. The paper's length goes to `height`.
    WriteSetting(
        store, rows, kPaper,
        [&stored](PrintRow &row) {
            row.pagesize = stored.paper.name;
            row.height = stored.paper.length;
            row.width = stored.paper.width;
            row.way = stored.paper.landscape ? kLandscape : kPortrait;
        },
        [&stored](PrintRow &) { stored.paper = report::Paper(); });
    WriteSetting(
        store, rows, kMargins,
        [&stored](PrintRow &row) {
            // `width` and `height` hold the right and bottom margins here, as ReadSetting expects.
            row.lft = stored.margins.left;
            row.tp = stored.margins.top;
            row.width = stored.margins.right;
            row.height = stored.margins.bottom;
        },
        [&stored](PrintRow &) {
            stored.margins = {10, 3, 10, 10};
        });
}

void WriteLabel(PrintLayoutStore &store, const QList<PrintRow> &rows, const LabelSettings &settings)
{
    WriteSwitch(store, rows, kNoCaptions, settings.noCaptions);
    // The default font is stored as no row.
    if (settings.labelFont == report::FontSpec())
        store.removeSetting(kLabelFont);
    else
        WriteSetting(store, rows, kLabelFont, [&settings](PrintRow &row) { SetLabelFont(row, settings.labelFont); });
    WriteSetting(
        store, rows, kBarcodeSetting,
        [&settings](PrintRow &row) {
            row.ord = int(settings.barcode);
            row.lft = settings.barcodeLeft;
            row.tp = settings.barcodeTop;
            row.height = settings.barcodeHeight;
            row.ifp = settings.printBarcode ? kTrue : kFalse;
        },
        [](PrintRow &row) {
            row.idstring = kBarcodeSetting;
            row.ptype = u"名+值"_s;
        });
    // Text that is no usable size is saved as 0; CheckLabelSettings is where it gets refused.
    WriteSetting(store, rows, kLabelPlace, [&settings](PrintRow &row) {
        row.lft = SizeOr(settings.labelLeft, 0);
        row.tp = SizeOr(settings.labelTop, 0);
        row.width = SizeOr(settings.labelWidth, 0);
        row.height = SizeOr(settings.labelHeight, 0);
    });
    WriteSetting(store, rows, kLabelGaps, [&settings](PrintRow &row) {
        row.lft = SizeOr(settings.gapAcross, 0);
        row.tp = SizeOr(settings.gapDown, 0);
    });
    WriteChoice(store, rows, kPrintMode, settings.severalKinds ? 1 : 0);
    // Here and for the frame 0 means on, the reverse of the print mode above, where 1 means
    // several kinds.
    WriteChoice(store, rows, kUnderline, settings.underline ? 0 : 1);
    WriteChoice(store, rows, kFrame, settings.frame ? 0 : 1);
}

} // namespace

LabelSettings ReadLabelSettings(const QList<PrintRow> &rows)
{
    LabelSettings settings;
    for (const PrintRow &row : rows)
        ReadSetting(settings, row);
    return settings;
}

// Returns the first refusal, gaps before sizes before margins, or an empty string when all is
// accepted; a size of 0 passes.
QString CheckLabelSettings(const LabelSettings &settings)
{
    if (!SizeOf(settings.gapAcross) || !SizeOf(settings.gapDown))
        return kGapsRefused;
    for (const QString *size : {&settings.labelLeft, &settings.labelTop, &settings.labelWidth, &settings.labelHeight})
        if (!SizeOf(*size))
            return kSizesRefused;
    return report::MarginsAccepted(settings.paper, settings.margins) ? QString() : kMarginsRefused;
}

LabelGeometry GeometryOf(const LabelSettings &settings)
{
    // A width of 0 or unusable text falls back to 37 and such a height to 27, which also keeps
    // LabelsPerRow from dividing by 0.
    const double width = SizeOr(settings.labelWidth, 0), height = SizeOr(settings.labelHeight, 0);
    return {SizeOr(settings.labelLeft, 0), SizeOr(settings.labelTop, 0),  width > 0 ? width : 37,
            height > 0 ? height : 27,      SizeOr(settings.gapAcross, 0), SizeOr(settings.gapDown, 0)};
}

int LabelsPerRow(const LabelSettings &settings)
{
    const LabelGeometry label = GeometryOf(settings);
    const double usable =
        report::PageWidth(settings.paper) - settings.margins.left - settings.margins.right - label.left;
    // The last label needs no gap after it, hence the added gap: usable 197, width 37 and gap 3
    // give 200 / 40 = 5. At least 1 is returned even when no label fits.
    return std::max(1, int(std::floor((usable + label.gapAcross) / (label.width + label.gapAcross))));
}

LabelSettings SaveLabelSettings(PrintLayoutStore &store, const LabelSettings &settings)
{
    LabelSettings stored = settings;
    db::Transaction transaction(store.connection());
    // The writers search this one snapshot to tell existing rows from missing ones, so it is read
    // before the first of them runs.
    const QList<PrintRow> rows = store.rows();
    WriteTitles(store, rows, stored);
    WritePage(store, rows, stored);
    WriteItems(store, rows, stored.items);
    WriteLabel(store, rows, stored);
    transaction.commit();
    // Returned because writing may have put defaults into the titles, paper and margins.
    return stored;
}

} // namespace kalvo::client
