/*
 * Writes the dialog's settings into the layout's rows. Both saves read the rows once inside their
 * transaction and hand that list to the helpers, which update a row found in it, append a missing
 * one, or remove one whose setting is off or at its default. For titles, paper and margins a
 * missing row is filled from defaults that also go back into `settings`, so the caller's object
 * can change during a save. Item rows are updated here but not created.
 */
#include "client/print/print_save.h"

#include "platform/db/connection.h"

#include <cmath>
#include <functional>

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

using Fill = std::function<void(PrintRow &row)>;

// Changes the settings row `setname` by `change`; a missing row is appended filled by `create`.
void Upsert(PrintLayoutStore &store, const QList<PrintRow> &rows, const QString &setname, const Fill &change,
            const Fill &create)
{
    // The stored row is copied before `change` runs, because `update` writes all columns: those
    // that `change` leaves alone keep their stored values.
    if (const PrintRow *found = FindSetting(rows, setname)) {
        PrintRow row = *found;
        change(row);
        store.update(row);
        return;
    }
    PrintRow row;
    row.setname = setname;
    create(row);
    store.append(row);
}

// For rows that need no separate defaults: a new row gets the same values as a changed one.
void Upsert(PrintLayoutStore &store, const QList<PrintRow> &rows, const QString &setname, const Fill &fill)
{
    Upsert(store, rows, setname, fill, fill);
}

// The column holds whole points, so the size is rounded: 10.5 is stored as 11.
void SetFont(PrintRow &row, const report::FontSpec &font)
{
    row.fontname = font.family;
    row.fontsize = int(std::lround(font.pointSize));
}

// Bold or italic alone is stored; a plain font clears the style; both at once
// cannot be stored and leave it as it was.
void SetFontStyle(PrintRow &row, const report::FontSpec &font)
{
    if (font.bold && font.italic)
        return;
    row.fontstyle = font.bold ? u"fsBold"_s : font.italic ? u"fsItalic"_s : QString();
}

// A missing title row keeps the typed text but takes the large default font (46 or 42 points)
// instead of the chosen one, and `settings` follows so that both agree. `withStyle` off leaves the
// stored bold or italic of the main title as it was.
void SaveTitles(PrintLayoutStore &store, const QList<PrintRow> &rows, PrintSettings &settings, bool withStyle)
{
    const report::FontSpec newTitle{u"隶书"_s, 46};
    const report::FontSpec newSubtitle{u"隶书"_s, 42};
    Upsert(
        store, rows, kMainTitle,
        [&](PrintRow &row) {
            row.cfname = settings.title;
            SetFont(row, settings.titleFont);
            if (withStyle)
                SetFontStyle(row, settings.titleFont);
        },
        [&](PrintRow &row) {
            row.cfname = settings.title;
            SetFont(row, newTitle);
            settings.titleFont = newTitle;
        });
    Upsert(
        store, rows, kSubtitle,
        [&](PrintRow &row) {
            row.cfname = settings.subtitle;
            SetFont(row, settings.subtitleFont);
        },
        [&](PrintRow &row) {
            row.cfname = settings.subtitle;
            SetFont(row, newSubtitle);
            settings.subtitleFont = newSubtitle;
        });
}

void SavePage(PrintLayoutStore &store, const QList<PrintRow> &rows, PrintSettings &settings)
{
    Upsert(
        store, rows, kPaperRow,
        [&](PrintRow &row) {
            row.pagesize = settings.paper;
            row.height = settings.paperLength;
            row.width = settings.paperWidth;
            // An empty orientation means none was chosen; the stored `way` then stays.
            if (!settings.orientation.isEmpty())
                row.way = settings.orientation;
        },
        [&](PrintRow &row) {
            // This has to run before the sizes are copied, as it puts the length and width of A4
            // (297 and 210) into `settings`.
            ChoosePaper(settings, kNewLayoutPaper);
            settings.orientation = kPortrait;
            row.pagesize = settings.paper;
            row.height = settings.paperLength;
            row.width = settings.paperWidth;
            row.way = settings.orientation;
        });
    Upsert(
        store, rows, kMarginsRow,
        [&](PrintRow &row) {
            // The margins borrow the size columns: `width` holds the right one and `height` the
            // bottom one. `LoadSetting` reads them back in the same way.
            row.lft = settings.margins.left;
            row.tp = settings.margins.top;
            row.width = settings.margins.right;
            row.height = settings.margins.bottom;
        },
        [&](PrintRow &row) {
            settings.margins = kNewLayoutMargins;
            row.lft = settings.margins.left;
            row.tp = settings.margins.top;
            row.width = settings.margins.right;
            row.height = settings.margins.bottom;
        });
}

void SaveSwitches(PrintLayoutStore &store, const QList<PrintRow> &rows, const PrintSettings &settings)
{
    for (const QString &name : kSwitches) {
        // A switch that is off is stored as no row at all. For the fixed rows this also drops the
        // row count, which shares that row.
        if (!settings.on(name)) {
            store.removeSetting(name);
            continue;
        }
        Upsert(store, rows, name, [&](PrintRow &row) {
            row.efname = u"true"_s;
            if (name == kFixedRows)
                row.height = settings.rowsPerPage;
        });
    }
}

void SaveSpacings(PrintLayoutStore &store, const QList<PrintRow> &rows, const PrintSettings &settings)
{
    for (const SpacingRow &spacing : kSpacings) {
        const int value = settings.spacing(spacing.name);
        // Loading reads a missing spacing as 0, so 0 needs no row, and a negative value comes back
        // as 0.
        if (value < 1) {
            store.removeSetting(spacing.name);
            continue;
        }
        Upsert(store, rows, spacing.name, [&](PrintRow &row) { SpacingField(row, spacing.column) = value; });
    }
}

void SaveBandFonts(PrintLayoutStore &store, const QList<PrintRow> &rows, const PrintSettings &settings)
{
    for (const QString &name : kBandFonts) {
        const report::FontSpec font = settings.font(name);
        // 宋体 at 9 points is what `FontOf` falls back to for these rows, so it is stored by
        // removing the row. The test uses the rounded size: 9.3 counts as 9.
        if (font.family == u"宋体"_s && std::lround(font.pointSize) == 9)
            store.removeSetting(name);
        else
            Upsert(store, rows, name, [&](PrintRow &row) { SetFont(row, font); });
    }
}

const PickedItem *FindPicked(const QList<PickedItem> &items, const QString &idstring)
{
    for (const PickedItem &item : items)
        if (SameText(item.idstring, idstring))
            return &item;
    return nullptr;
}

// Items keyed by `idstring` take the picked item's order and sizes, or are no
// longer printed; items without a key are left alone.
void SaveItems(PrintLayoutStore &store, const QList<PrintRow> &rows, const PrintSettings &settings,
               bool raiseSmallWidths)
{
    for (PrintRow row : rows) {
        const QString group = ItemGroupOf(row.setname);
        if (group.isEmpty() || row.idstring.isEmpty())
            continue;
        // `value()` answers a list that shares its items with the one in `settings.picked`, so the
        // pointer stays usable while `settings` is unchanged. A group without an entry gives an
        // empty list, and its keyed items are all marked as not printed.
        const PickedItem *picked = FindPicked(settings.picked.value(group), row.idstring);
        row.ifp = picked ? u"true"_s : u"false"_s;
        if (picked) {
            row.ord = picked->ord;
            // The full save turns a width below 1 into 25 in the row, but not in `settings`; the
            // save before a spreadsheet export stores it as it is.
            row.width = raiseSmallWidths && picked->width < 1 ? 25 : picked->width;
            row.lft = picked->lft;
            row.tp = picked->tp;
            row.height = picked->height;
        }
        store.update(row);
    }
}

} // namespace

// The transaction opens before the rows are read, so the reading and all writes belong together.
// The commit comes last: an exception from any step skips it.
void SaveLayout(PrintLayoutStore &store, PrintSettings &settings)
{
    db::Transaction transaction(store.connection());
    const QList<PrintRow> rows = store.rows();
    SaveTitles(store, rows, settings, true);
    SavePage(store, rows, settings);
    SaveSwitches(store, rows, settings);
    SaveSpacings(store, rows, settings);
    SaveBandFonts(store, rows, settings);
    SaveItems(store, rows, settings, true);
    transaction.commit();
}

// Paper, margins, switches, spacings and band fonts stay as stored, and so does the main title's
// style.
void SaveTitlesAndItems(PrintLayoutStore &store, PrintSettings &settings)
{
    db::Transaction transaction(store.connection());
    const QList<PrintRow> rows = store.rows();
    SaveTitles(store, rows, settings, false);
    SaveItems(store, rows, settings, false);
    transaction.commit();
}

} // namespace kalvo::client
