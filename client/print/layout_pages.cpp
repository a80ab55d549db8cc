/*
 * Describes the table editor's pages as plain data, one function per page, gathered into a single
 * list at the first call of LayoutPages. LayoutRowsModel puts the table, name column and grid
 * column names straight into its SQL, so they must name real tables and columns, while captions
 * and questions are only text for the user. Whatever a function does not set keeps the default of
 * LayoutPage.
 */
#include "client/print/layout_pages.h"

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

// Yes/no columns offer these words as text, the same form in which NewItem marks a row as printed.
const QStringList kFlags{u"true"_s, u"false"_s};

LayoutPage CataloguePage()
{
    LayoutPage page{u"数据库设置"_s, u"databaseset"_s, u"etname"_s, u"表名"_s};
    // Rows here are keyed by the table name alone, so LayoutRowsModel inserts no set name and
    // sorts by id instead of `ord`, a column this page does not have.
    page.hasSetName = false;
    page.chooseName = u"请选择或输入表名。"_s;
    page.clearQuestion = u"清空操作将清空本表的字段设置，是否真的清空？"_s;
    page.addNeedsRows = true;
    page.insertNeedsRows = true;
    // The order of this list is the order of the grid: the model selects the columns in it and
    // finds a cell's column by position. An empty pick list means there are no ready choices.
    page.columns = {{u"cfname"_s, u"字段含义"_s, {}},
                    {u"efname"_s, u"字段名称"_s, {}},
                    {u"ftype"_s, u"字段类型"_s, {u"字符型"_s, u"整型"_s, u"逻辑型"_s, u"实型"_s, u"自动加一型"_s}},
                    {u"fsize"_s, u"字段大小"_s, {}},
                    {u"wkind"_s, u"录入方式"_s, {u"手填"_s, u"选择"_s}},
                    {u"ifkey"_s, u"是否为主键"_s, kFlags}};
    return page;
}

LayoutPage EntryPage()
{
    LayoutPage page{u"录入设置"_s, u"writeset"_s, u"wname"_s, u"录入名称"_s};
    page.chooseName = u"请选择或输入录入名称。"_s;
    page.enterName = u"请输入录入名称。"_s;
    page.clearQuestion = u"清空操作将清空本录入的设置，是否真的清空？"_s;
    // Neither `id` nor `setname` is listed on a page: the model adds the id to its query itself,
    // and the set name belongs to the key that selects the rows.
    page.columns = {
        {u"ord"_s, u"顺序"_s, {}},
        {u"etname"_s, u"表名"_s, {}},
        {u"cfname"_s, u"中文字段名"_s, {}},
        {u"efname"_s, u"字段名"_s, {}},
        {u"wkind"_s, u"录入方式"_s, {u"选择"_s, u"手填"_s}},
        {u"width"_s, u"宽度"_s, {}},
        {u"wobject"_s, u"录入控件"_s, {u"edit"_s, u"dbedit"_s, u"dbcombobox"_s, u"dbmemo"_s}},
        {u"xzname"_s,
         u"选择名"_s,
         {u"零售客户类别"_s, u"供货商类别"_s, u"批发客户类别"_s, u"商品类别"_s, u"科目类别"_s, u"分店仓库类别"_s,
          u"员工类别"_s, u"零售客户选择"_s, u"批发客户选择"_s, u"供货商选择"_s, u"商品选择"_s, u"分店仓库选择"_s,
          u"日期选择"_s, u"员工选择"_s, u"科目选择"_s, u"民族选择"_s, u"职业选择"_s}},
        {u"site"_s, u"位置"_s, {u"上"_s, u"下"_s}},
        {u"lft"_s, u"左间距"_s, {}},
        {u"tp"_s, u"上间距"_s, {}},
        {u"height"_s, u"高度"_s, {}},
        {u"ifkey"_s, u"是否为关键字"_s, kFlags},
        {u"ifw"_s, u"是否录入"_s, kFlags},
        {u"readonly"_s, u"只读"_s, kFlags},
        {u"require"_s, u"必填"_s, kFlags},
        {u"ifcanw"_s, u"是否可改"_s, kFlags},
        {u"ifonly"_s, u"是否值唯一"_s, kFlags},
        {u"def"_s, u"默认值"_s, {u"上一次的值"_s, u"当前日期"_s, u"自动编号"_s, u"售价3"_s, u"售价4"_s}},
        {u"beg"_s, u"起始"_s, kFlags},
        {u"slist"_s, u"字符串列表"_s, {}},
        {u"xzparam"_s, u"选择参数"_s, {}},
        {u"idstring"_s, u"标识"_s, {}}};
    return page;
}

LayoutPage QueryPage()
{
    LayoutPage page{u"查询设置"_s, u"readset"_s, u"rname"_s, u"查询名称"_s};
    page.chooseName = u"请选择或输入查询名称。"_s;
    page.enterName = u"请输入查询名称。"_s;
    page.clearQuestion = u"清空操作将清空本查询的设置，是否真的清空？"_s;
    // Only inserting needs existing rows here; adding does not, unlike on the catalogue page,
    // where both do.
    page.insertNeedsRows = true;
    // `ftype` offers two words here against five on the catalogue page, so the two lists cannot be
    // shared.
    page.columns = {{u"ord"_s, u"顺序"_s, {}},
                    {u"etname"_s, u"表名"_s, {}},
                    {u"efname"_s, u"字段名"_s, {}},
                    {u"cfname"_s, u"字段含义"_s, {}},
                    {u"ftype"_s, u"字段类型"_s, {u"字符型"_s, u"数字型"_s}},
                    {u"xzname"_s,
                     u"选择名"_s,
                     {u"零售客户类别"_s, u"商品类别"_s, u"科目类别"_s, u"分店仓库类别"_s, u"员工类别"_s,
                      u"零售客户选择"_s, u"批发客户选择"_s, u"供货商选择"_s, u"商品选择"_s, u"分店仓库选择"_s,
                      u"日期选择"_s, u"员工选择"_s, u"科目选择"_s, u"单据类型选择"_s}},
                    {u"xzparam"_s, u"选择参数"_s, {}},
                    {u"wobject"_s, u"录入控件"_s, {u"edit"_s, u"checkbox"_s, u"radiobutton"_s, u"combobox"_s}},
                    {u"content"_s, u"内容"_s, {}},
                    {u"width"_s, u"宽度"_s, {}},
                    {u"lft"_s, u"左间距"_s, {}},
                    {u"tp"_s, u"上间距"_s, {}},
                    {u"ifr"_s, u"是否查询"_s, kFlags},
                    {u"require"_s, u"是否必查"_s, kFlags},
                    {u"ifcanw"_s, u"是否可改"_s, kFlags},
                    {u"def"_s, u"默认值"_s, {u"上一次的值"_s, u"当前日期"_s}},
                    {u"qstring"_s, u"查询字符串"_s, {}},
                    {u"idstring"_s, u"标识"_s, {}}};
    return page;
}

LayoutPage PrintPage()
{
    LayoutPage page{u"打印设置"_s, u"printset"_s, u"pname"_s, u"打印名称"_s};
    // The other pages leave this list empty. The group of label items, kLabelItems, is not among
    // these names.
    page.fixedSetNames = {u"大标题"_s, u"小标题"_s, u"表格"_s,   u"上部"_s,
                          u"下部"_s,   u"表尾"_s,   u"打印纸"_s, u"页边距"_s};
    page.chooseName = u"请选择或输入打印名称。"_s;
    page.enterName = u"请输入打印名称。"_s;
    page.clearQuestion = u"清空操作将清空本打印的设置，是否真的清空？"_s;
    // The `ptype` words are matched as exact text elsewhere: label sheets draw only "名+值" and "名",
    // and KeepFooter writes "打印日期" and "页号" as types. Changing a word here means changing it there
    // too.
    page.columns = {
        {u"ord"_s, u"顺序"_s, {}},
        {u"cfname"_s, u"项目名称"_s, {}},
        {u"efname"_s, u"字段名"_s, {}},
        {u"ptype"_s,
         u"打印类型"_s,
         {u"名+值"_s, u"名+值+线"_s, u"名"_s, u"数据值"_s, u"名+线"_s, u"名+框"_s, u"打印日期"_s, u"页号"_s}},
        {u"content"_s, u"项目内容"_s, {}},
        {u"lft"_s, u"左间距"_s, {}},
        {u"tp"_s, u"上间距"_s, {}},
        {u"width"_s, u"宽度"_s, {}},
        {u"height"_s, u"高度"_s, {}},
        {u"ifp"_s, u"是否打印"_s, kFlags},
        {u"fontname"_s, u"字体名称"_s, {}},
        {u"fontsize"_s, u"字体大小"_s, {}},
        {u"pagesize"_s, u"页面大小"_s, {}},
        {u"way"_s, u"打印方向"_s, {}},
        {u"idstring"_s, u"标识字符串"_s, {}}};
    return page;
}

} // namespace

const QList<LayoutPage> &LayoutPages()
{
    // Built once and kept until the program ends, so a LayoutRowsModel can hold a reference to one
    // of the pages. The page functions copy kFlags, so the first call must come after this file's
    // constants are initialised. The order of the list is the order of the tabs.
    static const QList<LayoutPage> pages{CataloguePage(), EntryPage(), QueryPage(), PrintPage()};
    return pages;
}

} // namespace kalvo::client
