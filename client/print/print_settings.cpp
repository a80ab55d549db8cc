/*
 * Turns a layout's rows into the dialog's settings and keeps the picked items numbered. Loading
 * starts from the defaults of a new layout, then sends each row by its `setname` to the item
 * groups, the titles, the paper or the other settings; a name that matches none of them is passed
 * over. The lists of spacings and papers defined here serve the saves as well, so a change to them
 * affects both directions.
 */
#include "client/print/print_settings.h"

using namespace Qt::StringLiterals;

namespace kalvo::client {

// The second value tells where the number is stored, not its direction: the left spacings of both
// titles sit in `tp`, that of the table in `lft`.
const QList<SpacingRow> kSpacings = {
    {u"大标题上间距"_s, SpacingColumn::Top}, {u"大标题左间距"_s, SpacingColumn::Top},
    {u"表格上间距"_s, SpacingColumn::Top},   {u"表头行高"_s, SpacingColumn::Height},
    {u"小标题上间距"_s, SpacingColumn::Top}, {u"小标题左间距"_s, SpacingColumn::Top},
    {u"表格左间距"_s, SpacingColumn::Left},  {u"表格行高"_s, SpacingColumn::Height},
};

// Length comes before width. The custom paper starts at the size of A4, and its boxes stay open
// for changes.
const QList<PaperChoice> kPapers = {
    {u"A3"_s, 420, 297}, {u"A4"_s, 297, 210}, {u"A4Small"_s, 297, 210},        {u"A5"_s, 210, 148},
    {u"B4"_s, 354, 250}, {u"B5"_s, 257, 182}, {kCustomPaper, 297, 210, false}, {kPrinterPaper, 0, 0, false},
};

namespace {

// An empty font name or a size of 0 falls back to 宋体 and `defaultSize`: 20 for the main title, 16
// for the subtitle, 9 for the bands.
report::FontSpec FontOf(const PrintRow &row, double defaultSize)
{
    report::FontSpec font;
    font.family = row.fontname.isEmpty() ? u"宋体"_s : row.fontname;
    font.pointSize = row.fontsize > 0 ? row.fontsize : defaultSize;
    return font;
}

void LoadPaper(PrintSettings &settings, const PrintRow &row)
{
    const PaperChoice *paper = FindPaper(row.pagesize);
    settings.paper = paper ? paper->name : QString();
    // For a fixed paper the listed size wins over the one stored in the row. An unknown name gives
    // no paper and sizes of 0.
    if (paper && paper->fixed) {
        ChoosePaper(settings, paper->name);
    } else {
        settings.paperLength = paper ? int(row.height) : 0;
        settings.paperWidth = paper ? int(row.width) : 0;
    }
    // Any other text loads as empty, which `SavePage` takes as a sign to leave the stored `way`
    // alone.
    settings.orientation = row.way == kPortrait || row.way == kLandscape ? row.way : QString();
}

// A settings row other than the titles and the paper.
void LoadSetting(PrintSettings &settings, PrintRow row)
{
    // The order is top, bottom, left, right; fractions are cut off.
    if (SameText(row.setname, kMarginsRow)) {
        settings.margins = {int(row.tp), int(row.height), int(row.lft), int(row.width)};
        return;
    }
    for (const QString &name : kSwitches)
        if (SameText(row.setname, name)) {
            if (row.efname == u"true"_s)
                settings.switchesOn.insert(name);
            // The row count is read even when the switch itself is not on.
            if (name == kFixedRows)
                settings.rowsPerPage = int(row.height);
            return;
        }
    // `SpacingField` answers a reference that can be written through, which is why `row` is taken
    // by value.
    for (const SpacingRow &spacing : kSpacings)
        if (SameText(row.setname, spacing.name))
            return void(settings.spacings[spacing.name] = int(SpacingField(row, spacing.column)));
    for (const QString &name : kBandFonts)
        if (SameText(row.setname, name))
            return void(settings.fonts[name] = FontOf(row, 9));
}

void LoadTitle(PrintSettings &settings, const PrintRow &row)
{
    if (SameText(row.setname, kMainTitle)) {
        settings.title = row.cfname;
        settings.titleFont = FontOf(row, 20);
        settings.titleFont.bold = row.fontstyle == u"fsBold"_s;
        settings.titleFont.italic = row.fontstyle == u"fsItalic"_s;
    } else {
        settings.subtitle = row.cfname;
        settings.subtitleFont = FontOf(row, 16);
    }
}

} // namespace

double &SpacingField(PrintRow &row, SpacingColumn column)
{
    switch (column) {
    case SpacingColumn::Top: return row.tp;
    case SpacingColumn::Left: return row.lft;
    case SpacingColumn::Height: break;
    }
    return row.height;
}

// Answers the constant's own spelling, not that of the row, so that it can serve as the key of
// `picked` whatever the case of `setname`.
QString ItemGroupOf(const QString &setname)
{
    for (const QString &group : kItemGroups)
        if (SameText(setname, group))
            return group;
    return {};
}

const PaperChoice *FindPaper(const QString &name)
{
    for (const PaperChoice &paper : kPapers)
        if (paper.name == name)
            return &paper;
    return nullptr;
}

void ChoosePaper(PrintSettings &settings, const QString &paper)
{
    settings.paper = paper;
    const PaperChoice *choice = FindPaper(paper);
    // An unknown paper and the printer's own leave the previous length and width in place; just
    // the name changes.
    if (!choice || choice->name == kPrinterPaper)
        return;
    settings.paperLength = choice->length;
    settings.paperWidth = choice->width;
}

PickedItem PickedFrom(const PrintRow &row, int ord)
{
    return {ord, row.cfname, row.idstring, int(row.width), int(row.lft), int(row.tp), int(row.height)};
}

// Counts on the last entry having the highest `ord`; an empty list starts at 1.
void Pick(QList<PickedItem> &items, const PrintRow &row)
{
    items.append(PickedFrom(row, items.isEmpty() ? 1 : items.last().ord + 1));
}

void Unpick(QList<PickedItem> &items, const QString &idstring)
{
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (!SameText(items[i].idstring, idstring))
            continue;
        // The number is noted before the entry goes, as the loop below needs it: taking 2 out of
        // 1, 2, 3 leaves 1 and 3, and 3 becomes 2. One entry is dropped at most.
        const int ord = items[i].ord;
        items.removeAt(i);
        for (PickedItem &item : items)
            if (item.ord > ord)
                --item.ord;
        return;
    }
}

PrintSettings LoadPrintSettings(const QList<PrintRow> &rows)
{
    PrintSettings settings;
    ChoosePaper(settings, kNewLayoutPaper);
    settings.margins = kNewLayoutMargins;
    for (const PrintRow &row : rows) {
        if (const QString group = ItemGroupOf(row.setname); !group.isEmpty()) {
            // The group gets an entry even if none of its rows is printed. Picked items are
            // numbered anew by their place: stored orders 2, 5, 9 become 1, 2, 3.
            QList<PickedItem> &picked = settings.picked[group];
            if (row.printed())
                picked.append(PickedFrom(row, int(picked.size()) + 1));
        } else if (SameText(row.setname, kMainTitle) || SameText(row.setname, kSubtitle)) {
            LoadTitle(settings, row);
        } else if (SameText(row.setname, kPaperRow)) {
            LoadPaper(settings, row);
        } else {
            LoadSetting(settings, row);
        }
    }
    return settings;
}

} // namespace kalvo::client
