// Makes the default print layouts (the rows of printset.tsv) at build time
// from the table of layouts and the default entry and query layouts:
//   make_printset LAYOUTS WRITESET READSET OUT
// Every layout gets its titles, A4 paper (an envelope its own) and 10 mm margins. A table's
// columns are as wide as their default grid columns (a pixel a quarter
// millimetre, at least 10 mm); a table wider than 190 mm turns the paper to
// landscape and one wider than 277 mm is narrowed to fit, or, when that
// cannot fit it, printed across A3 paper, narrowed to its 400 mm.

#include "platform/db/tsv_text.h"

#include <QFile>
#include <QHash>
#include <cmath>
#include <cstdio>
#include <functional>
#include <numeric>
#include <stdexcept>

using namespace Qt::StringLiterals;
using kalvo::db::TsvRows;

namespace {

// The header of OUT and the order of the cells in each row. Layout::add walks this list, so a
// value under a name that is not listed here is dropped without a word.
const QStringList kColumns{u"pname"_s,    u"setname"_s,  u"cfname"_s,   u"efname"_s,    u"content"_s,  u"ptype"_s,
                           u"ifp"_s,      u"ord"_s,      u"width"_s,    u"lft"_s,       u"tp"_s,       u"height"_s,
                           u"idstring"_s, u"fontname"_s, u"fontsize"_s, u"fontstyle"_s, u"pagesize"_s, u"way"_s};
// Serves twice: as the least width of a scaled column and as the width of the "行号" column.
// AddTable writes that column's width as the text "10", so the two must change together.
constexpr double kMinimumWidth = 10;

using Row = QHash<QString, QString>;

// The rows of a tsv table as column → text maps.
QList<Row> ReadRows(const QString &path)
{
    const TsvRows table = kalvo::db::LoadTsvRows(path);
    QList<Row> rows;
    for (const QStringList &cells : table.rows) {
        Row row;
        // Needs each row to have at least as many cells as the table has columns.
        for (qsizetype i = 0; i < table.columns.size(); ++i)
            row.insert(table.columns[i], cells[i]);
        rows << row;
    }
    return rows;
}

QList<Row> Where(const QList<Row> &rows, const std::function<bool(const Row &)> &pick)
{
    QList<Row> found;
    for (const Row &row : rows)
        if (pick(row))
            found << row;
    // The sort is stable, so rows with equal "ord" keep their table order; an "ord" that is empty
    // or not a whole number counts as 0.
    std::stable_sort(found.begin(), found.end(),
                     [](const Row &a, const Row &b) { return a.value(u"ord"_s).toInt() < b.value(u"ord"_s).toInt(); });
    return found;
}

QString Number(double value)
{
    return QString::number(value, 'g', 10);
}

class Layout
{
public:
    // Holds a reference to the shared output, which must outlive the layout; the layouts made in
    // main all append to the same rows.
    Layout(QString name, TsvRows &out) : name_(std::move(name)), out_(out) {}

    void add(const Row &values)
    {
        QStringList cells;
        // "pname" comes from the layout even if `values` has one, and a column missing from
        // `values` becomes an empty cell.
        for (const QString &column : kColumns)
            cells << (column == u"pname" ? name_ : values.value(column));
        out_.rows << cells;
    }
    // Adds a row of a group. The group, caption and order given here replace any in `more`, while
    // "idstring" and "ifp" are only defaults (the caption and "true") that `more` can override.
    void item(const QString &group, const QString &caption, int ord, Row more = {})
    {
        more.insert(u"setname"_s, group);
        more.insert(u"cfname"_s, caption);
        more.insert(u"ord"_s, QString::number(ord));
        if (!more.contains(u"idstring"_s))
            more.insert(u"idstring"_s, caption);
        if (!more.contains(u"ifp"_s))
            more.insert(u"ifp"_s, u"true"_s);
        add(more);
    }

private:
    QString name_;
    TsvRows &out_;
};

struct Column {
    QString caption;
    double pixels;
    QString field = {};     // a field of its own, not "AB" and the position
    double millimetres = 0; // a width kept when the table is narrowed
};

// A paper and its orientation, and the width a table has on it between margins of 10 mm.
struct Sheet {
    Row paper;
    QString way;
    double tableRoom = 0;
};

// Paper sizes are given upright and stay so for landscape; only "way" tells the orientation.
const Row kA4{{u"pagesize"_s, u"A4"_s}, {u"height"_s, u"297"_s}, {u"width"_s, u"210"_s}};
const Row kA3{{u"pagesize"_s, u"A3"_s}, {u"height"_s, u"420"_s}, {u"width"_s, u"297"_s}};
// The room is the paper's side less two margins of 10 mm: 210 - 20 = 190, 297 - 20 = 277 and 420 -
// 20 = 400. Changing kMargins means changing these too.
const Sheet kA4Upright{kA4, u"纵向"_s, 190}, kA4Across{kA4, u"横向"_s, 277}, kA3Across{kA3, u"横向"_s, 400};
// In a margin row "width" and "height" are the right and bottom margins, not a size.
const Row kMargins{{u"lft"_s, u"10"_s}, {u"tp"_s, u"10"_s}, {u"width"_s, u"10"_s}, {u"height"_s, u"10"_s}};

double Sum(const QList<double> &widths)
{
    return std::accumulate(widths.begin(), widths.end(), 0.0);
}

// The widths of `columns` (after "行号") narrowed in proportion to fit `room`;
// a column keeps its own millimetres and at least the minimum.
QList<double> Narrowed(const QList<Column> &columns, const QList<double> &widths, double room)
{
    // The part that does not shrink: the "行号" column and the columns with millimetres of their
    // own.
    double kept = kMinimumWidth;
    for (const Column &column : columns)
        kept += column.millimetres;
    // Only the other columns share what is left. With columns of 200, 100 and a fixed 20 mm in a
    // room of 277, kept is 30 and the scale 247 / 300, so the two become 164 and 82 and the table
    // 276 mm wide. Callers narrow only a table wider than the room, which keeps the scale below 1.
    const double scale = (room - kept) / (kMinimumWidth + Sum(widths) - kept);
    QList<double> narrowed = widths;
    // Rounding down keeps the sum within the room, but raising a column to the minimum can push it
    // over again, so AddTable measures the result.
    for (qsizetype i = 0; i < columns.size(); ++i)
        if (columns[i].millimetres <= 0)
            narrowed[i] = std::max(kMinimumWidth, std::floor(widths[i] * scale));
    return narrowed;
}

// "行号" and the columns; answers the sheet they fit: A4 upright, else A4
// across (narrowed when they are wider), else A3 across, narrowed to fit.
Sheet AddTable(Layout &layout, const QList<Column> &columns, bool document)
{
    QList<double> widths;
    // 120 pixels become 30 mm; 30 pixels would be 7.5 mm and are raised to 10. A column's own
    // millimetres are taken as they are, without the minimum.
    for (const Column &column : columns)
        widths << (column.millimetres > 0 ? column.millimetres : std::max(kMinimumWidth, column.pixels * 0.25));
    const double total = kMinimumWidth + Sum(widths);
    // A table of exactly 190 mm still stays upright.
    Sheet sheet = total > kA4Upright.tableRoom ? kA4Across : kA4Upright;
    if (total > kA4Across.tableRoom) {
        const QList<double> onA4 = Narrowed(columns, widths, kA4Across.tableRoom);
        // One column of 100 mm and twenty of 10 mm make 310 mm with "行号". Narrowing gives 89 mm to
        // the first but cannot shrink the others, so 299 mm remain and the table goes to A3, where
        // the 310 mm fit unchanged.
        const bool fits = kMinimumWidth + Sum(onA4) <= kA4Across.tableRoom;
        if (!fits)
            sheet = kA3Across;
        // Always true when the table stays on A4; on A3 it spares tables of up to 400 mm from
        // narrowing.
        if (total > sheet.tableRoom)
            widths = fits ? onA4 : Narrowed(columns, widths, kA3Across.tableRoom);
    }
    // A document's items are identified by field ("AB1"), a list's by caption, and "行号" has order
    // 0 in a document but 1 in a list. The columns start at 2 in both.
    layout.item(u"表格"_s, u"行号"_s, document ? 0 : 1,
                {{u"efname"_s, u"AB1"_s}, {u"idstring"_s, document ? u"AB1"_s : u"行号"_s}, {u"width"_s, u"10"_s}});
    for (qsizetype i = 0; i < columns.size(); ++i) {
        // "行号" has taken AB1, so the first column is AB2 with order 2. A column with a field of
        // its own still uses up its position.
        const int position = int(i + 2);
        const QString field = columns[i].field.isEmpty() ? u"AB%1"_s.arg(position) : columns[i].field;
        layout.item(u"表格"_s, columns[i].caption, position,
                    {{u"efname"_s, field},
                     {u"idstring"_s, document ? field : columns[i].caption},
                     {u"width"_s, Number(widths[i])}});
    }
    return sheet;
}

// Adds the title, subtitle, paper and margin rows. Callers with a table pass AddTable's result as
// the sheet, so the table's rows are written before these.
void AddPage(Layout &layout, const QString &title, const Sheet &sheet = kA4Upright, Row margins = kMargins)
{
    layout.add({{u"setname"_s, u"大标题"_s},
                {u"cfname"_s, title},
                {u"ifp"_s, u"true"_s},
                {u"fontname"_s, u"宋体"_s},
                {u"fontsize"_s, u"18"_s},
                {u"fontstyle"_s, u"fsBold"_s}});
    layout.add({{u"setname"_s, u"小标题"_s}, {u"ifp"_s, u"true"_s}});
    // A copy, because the row gets its group and orientation here while the sheet's paper is a
    // shared constant.
    Row paper = sheet.paper;
    paper.insert(u"setname"_s, u"打印纸"_s);
    paper.insert(u"way"_s, sheet.way);
    layout.add(paper);
    margins.insert(u"setname"_s, u"页边距"_s);
    layout.add(margins);
}

// The caller gives the orders of the date and page number, so that a document can put the
// company's items (2 and 3) between the operator (1) and these (4 and 5).
void AddFooter(Layout &layout, int dateOrd, int pageOrd)
{
    layout.item(u"表尾"_s, u"操作员"_s, 1, {{u"ptype"_s, u"名+值"_s}, {u"width"_s, u"50"_s}});
    layout.item(u"表尾"_s, u"打印日期"_s, dateOrd, {{u"ptype"_s, u"打印日期"_s}, {u"width"_s, u"70"_s}});
    layout.item(u"表尾"_s, u"页号"_s, pageOrd, {{u"ptype"_s, u"页号"_s}, {u"width"_s, u"30"_s}});
}

// Sets only caption and pixels, so these columns get their "AB" field by position and may be
// narrowed.
QList<Column> ColumnsOf(const QList<Row> &rows)
{
    QList<Column> columns;
    for (const Row &row : rows)
        columns << Column{row.value(u"cfname"_s), row.value(u"width"_s).toDouble()};
    return columns;
}

// Chooses the totals by the entry's name; an entry that is neither a voucher nor an assembly gets
// quantity, amount and amount in words.
void AddTotals(Layout &layout, const QString &entry)
{
    const auto total = [&layout](const QString &caption, const QString &key, int ord, Row more = {}) {
        more.insert(u"ptype"_s, u"名+值"_s);
        more.insert(u"idstring"_s, key);
        layout.item(u"下部"_s, caption, ord, more);
    };
    const bool assembly = entry == u"拆装/生产单录入", voucher = entry == u"会计凭证录入";
    const Row counted{{u"lft"_s, u"70"_s}, {u"width"_s, u"70"_s}};
    if (voucher) {
        total(u"借方合计"_s, u"借方合计"_s, 1);
        total(u"贷方合计"_s, u"贷方合计"_s, 2);
    } else if (assembly) {
        // The caption differs from the key here: the outgoing quantity is looked up under the
        // general "合计数量".
        total(u"合计出库数量"_s, u"合计数量"_s, 1, counted);
        total(u"合计入库数量"_s, u"合计入库数量"_s, 3);
        total(u"合计入库金额"_s, u"合计入库金额"_s, 4);
    } else {
        total(u"合计数量"_s, u"合计数量"_s, 1, counted);
        total(u"合计金额"_s, u"合计金额"_s, 2);
        total(u"合计金额大写"_s, u"合计金额大写"_s, 3, {{u"width"_s, u"50"_s}});
    }
    static const QStringList dealKinds{u"进货单录入"_s, u"进货退货单录入"_s, u"零售单录入"_s, u"批发单录入"_s,
                                       u"销售退货单录入"_s};
    // None of these kinds is a voucher or an assembly, so the row comes on top of the three
    // general totals. It is written with "ifp" false: present in the layout but not printed by
    // default.
    if (dealKinds.contains(entry))
        total(u"成交金额大写"_s, u"成交金额大写"_s, 5, {{u"width"_s, u"50"_s}, {u"ifp"_s, u"false"_s}});
}

void AddCompany(Layout &layout)
{
    // Caption, order and whether it prints by default. The orders repeat, so they alone do not
    // settle the sequence within 2 or 3.
    const QList<std::tuple<QString, int, bool>> items{
        {u"公司全称"_s, 2, true},  {u"公司地址"_s, 2, true}, {u"公司电话"_s, 3, true}, {u"税务登记号"_s, 3, false},
        {u"开户银行"_s, 3, false}, {u"帐号"_s, 3, false},    {u"网址"_s, 3, false},    {u"电子邮件"_s, 3, false}};
    for (const auto &[caption, ord, printed] : items)
        layout.item(u"表尾"_s, caption, ord, {{u"ptype"_s, u"名+值"_s}, {u"ifp"_s, printed ? u"true"_s : u"false"_s}});
}

void AddDocument(Layout &layout, const QString &title, const QString &entry, const QList<Row> &writeset)
{
    const auto shown = [&entry](const QString &part) {
        // `part` is captured by value because it ends when `shown` returns; `entry` belongs to
        // AddDocument's caller and outlives the filter.
        return [&entry, part](const Row &row) {
            return row.value(u"wname"_s) == entry && row.value(u"setname"_s) == part &&
                   row.value(u"ifw"_s) == u"true" && !row.value(u"cfname"_s).isEmpty();
        };
    };
    AddPage(layout, title, AddTable(layout, ColumnsOf(Where(writeset, shown(u"细表字段"_s))), true));
    for (const Row &field : Where(writeset, shown(u"主表字段"_s))) {
        // A memo takes the full 190 mm of upright A4 and 15 mm of height; other fields take 63 mm,
        // so three fit side by side (189 mm).
        const bool memo = field.value(u"wobject"_s) == u"dbmemo";
        // Only "下" sends a field to the lower part; any other site, even an empty one, means the
        // upper part.
        layout.item(field.value(u"site"_s) == u"下" ? u"下部"_s : u"上部"_s, field.value(u"cfname"_s),
                    field.value(u"ord"_s).toInt(),
                    {{u"ptype"_s, memo ? u"名+多行"_s : u"名+值"_s},
                     {u"width"_s, memo ? u"190"_s : u"63"_s},
                     {u"height"_s, memo ? u"15"_s : QString()}});
    }
    AddTotals(layout, entry);
    AddCompany(layout);
    AddFooter(layout, 4, 5);
}

void AddList(Layout &layout, const QString &title, const QList<Column> &columns)
{
    AddPage(layout, title, AddTable(layout, columns, false));
    AddFooter(layout, 2, 3);
}

void AddLabels(Layout &layout)
{
    AddPage(layout, QString());
    layout.add({{u"setname"_s, u"标签位置大小"_s},
                {u"lft"_s, u"5"_s},
                {u"tp"_s, u"5"_s},
                {u"width"_s, u"37"_s},
                {u"height"_s, u"27"_s}});
    layout.add({{u"setname"_s, u"标签间隔"_s}, {u"lft"_s, u"10"_s}, {u"tp"_s, u"10"_s}});
    layout.add({{u"setname"_s, u"条码位置大小"_s},
                {u"idstring"_s, u"条码位置大小"_s},
                {u"ptype"_s, u"名+值"_s},
                {u"ifp"_s, u"true"_s},
                {u"ord"_s, u"2"_s},
                {u"lft"_s, u"2"_s},
                {u"tp"_s, u"2"_s},
                {u"height"_s, u"11"_s}});
    layout.add({{u"setname"_s, u"标签打印方式"_s}, {u"ord"_s, u"1"_s}});
    const QList<std::tuple<QString, QString, QString>> items{
        {u"编号"_s, u"number"_s, u"名+值"_s},    {u"全名"_s, u"name"_s, u"名+值"_s},
        {u"单位"_s, u"unit"_s, u"名+值"_s},      {u"价格"_s, u"lsprice"_s, u"名+值"_s},
        {u"调拨价"_s, u"dbprice"_s, u"名+值"_s}, {u"产地"_s, u"cd"_s, u"名+值"_s},
        {u"供货商"_s, u"ghs"_s, u"名+值"_s},     {u"经手人："_s, u"jsr"_s, u"名"_s}};
    int ord = 0;
    for (const auto &[caption, field, ptype] : items) {
        // Only the name and the price print by default; the other items are written too, with
        // "ifp" false.
        const bool printed = field == u"name" || field == u"lsprice";
        layout.item(u"标签内容设置"_s, caption, ++ord,
                    {{u"efname"_s, field},
                     {u"idstring"_s, field},
                     {u"ptype"_s, ptype},
                     {u"ifp"_s, printed ? u"true"_s : u"false"_s}});
    }
}

// The shown columns of an entry layout; the id's row has no caption.
QList<Column> ShownEntryColumns(const QList<Row> &writeset, const QString &entry)
{
    return ColumnsOf(Where(writeset, [&entry](const Row &row) {
        return row.value(u"wname"_s) == entry && row.value(u"setname"_s) == u"主表字段" &&
               row.value(u"ifw"_s) == u"true" && !row.value(u"cfname"_s).isEmpty();
    }));
}

void AddSalarySheet(Layout &layout, const QString &title, const QList<Column> &columns)
{
    AddList(layout, title, columns);
    int ord = 0;
    for (const QString &total : {u"应发合计"_s, u"应扣合计"_s, u"实发合计"_s})
        layout.item(u"下部"_s, total, ++ord, {{u"ptype"_s, u"名+值"_s}, {u"width"_s, u"50"_s}});
}

// The slips sign in a column of their own field "AB177" after the payroll's.
void AddSalarySlips(Layout &layout, const QString &title, QList<Column> columns)
{
    // The fixed 20 mm make the 0 pixels irrelevant and keep the signing space when the payroll
    // columns are narrowed. After 30 payroll columns its order is 32, but its field stays "AB177".
    columns << Column{u"签字"_s, 0, u"AB177"_s, 20};
    AddList(layout, title, columns);
}

// An envelope of 220 × 110 mm without titles: the partner's postcode digit by
// digit, address, addressee and telephone, and the sender, each at its place;
// margins of 3 mm above and below leave room for the lowest line.
void AddEnvelope(Layout &layout)
{
    // The width is already the longer side, so the paper counts as upright. No table is placed on
    // it, so the sheet's table room stays 0.
    AddPage(layout, QString(),
            {{{u"pagesize"_s, u"自定义"_s}, {u"height"_s, u"110"_s}, {u"width"_s, u"220"_s}}, u"纵向"_s},
            {{u"lft"_s, u"10"_s}, {u"tp"_s, u"3"_s}, {u"width"_s, u"10"_s}, {u"height"_s, u"3"_s}});
    const auto item = [&layout](const QString &caption, int ord, int left, int top, int width) {
        layout.item(u"上部"_s, caption, ord,
                    {{u"ptype"_s, u"数据值"_s},
                     {u"lft"_s, QString::number(left)},
                     {u"tp"_s, QString::number(top)},
                     {u"width"_s, QString::number(width)}});
    };
    // The digits start at 15, 23, 31, 39, 47 and 55 mm; each is 7 mm wide, leaving 1 mm between
    // neighbours.
    for (int digit = 0; digit < 6; ++digit)
        item(u"第%1位邮编"_s.arg(digit + 1), digit + 1, 15 + 8 * digit, 12, 7);
    item(u"通信地址"_s, 7, 30, 35, 150);
    item(u"收信人"_s, 8, 45, 55, 130);
    item(u"收信人电话"_s, 9, 45, 65, 130);
    item(u"本单位名称"_s, 10, 100, 85, 100);
    item(u"本单位地址"_s, 11, 100, 92, 100);
    // Shares the line at 99 mm with the postcode: it ends at 165 mm and the postcode starts at
    // 170.
    item(u"本单位电话"_s, 12, 100, 99, 65);
    item(u"本单位邮编"_s, 13, 170, 99, 30);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: make_printset LAYOUTS WRITESET READSET OUT\n");
        return 2;
    }
    try {
        const QList<Row> writeset = ReadRows(QString::fromLocal8Bit(argv[2]));
        const QList<Row> readset = ReadRows(QString::fromLocal8Bit(argv[3]));
        TsvRows out{kColumns, {}};
        for (const Row &entry : ReadRows(QString::fromLocal8Bit(argv[1]))) {
            Layout layout(entry.value(u"pname"_s), out);
            const QString kind = entry.value(u"kind"_s), source = entry.value(u"source"_s);
            const QString title = entry.value(u"title"_s);
            if (kind == u"document") {
                AddDocument(layout, title, source, writeset);
            } else if (kind == u"list") {
                AddList(layout, title, ColumnsOf(Where(readset, [&source](const Row &row) {
                            return row.value(u"rname"_s) == source && row.value(u"setname"_s) == u"查询结果" &&
                                   row.value(u"ifr"_s) == u"true" && !row.value(u"cfname"_s).isEmpty();
                        })));
            } else if (kind == u"opening") {
                // Unlike the other column filters, this one asks for neither "ifw" nor a caption;
                // it leaves out rows whose order is 0 or not a number.
                AddList(layout, title, ColumnsOf(Where(writeset, [&source](const Row &row) {
                            return row.value(u"wname"_s) == source && row.value(u"setname"_s) == u"主表字段" &&
                                   row.value(u"ord"_s).toInt() > 0;
                        })));
            } else if (kind == u"record") {
                AddPage(layout, title);
            } else if (kind == u"salary-sheet") {
                AddSalarySheet(layout, title, ShownEntryColumns(writeset, source));
            } else if (kind == u"salary-slips") {
                AddSalarySlips(layout, title, ShownEntryColumns(writeset, source));
            } else if (kind == u"masterlist") {
                AddList(layout, title, ShownEntryColumns(writeset, source));
            } else if (kind == u"envelope") {
                AddEnvelope(layout);
            } else if (kind == u"labels") {
                AddLabels(layout);
            } else {
                throw std::runtime_error("unknown layout kind: " + kind.toStdString());
            }
        }
        // Opened only once every layout is built, so a bad table or an unknown kind leaves an
        // existing OUT untouched.
        QFile file(QString::fromLocal8Bit(argv[4]));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw std::runtime_error("cannot write " + file.fileName().toStdString());
        file.write(u"# Default print layouts, made by make_printset from data/printset/layouts.tsv.\n"_s.toUtf8() +
                   kalvo::db::WriteTsvRows(out).toUtf8());
    } catch (const std::exception &error) {
        std::fprintf(stderr, "make_printset: %s\n", error.what());
        return 1;
    }
    return 0;
}
