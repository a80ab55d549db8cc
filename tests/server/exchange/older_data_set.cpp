/*
 * Builds a small older data set in a folder: Paradox tables through WriteParadoxTable, and "mima"
 * through WriteOlderText. The rows are the input for the conversions that the import tests check,
 * so changing a value here changes what those tests must expect. Tests may write over single files
 * afterwards or call WriteOlderDataSet again to undo damage.
 */
#include "tests/server/exchange/older_data_set.h"

#include "platform/text/gb2312.h"
#include "tests/support/paradox_writer.h"

#include <QDir>
#include <QFile>
#include <QVariant>
#include <stdexcept>

extern "C" {
#include <paradox.h>
}

namespace kalvo::test {
namespace {

QByteArray Gb2312(const QString &text)
{
    // The text must be one that GB2312 can hold, as the result is dereferenced directly.
    return *text::EncodeGb2312(text);
}

} // namespace

void WriteOlderText(const QString &folder, const QString &name, const QString &text)
{
    QFile file(QDir(folder).filePath(name));
    // Truncate lets a test write the same name again with shorter text. Without the Text flag the
    // bytes, line ends included, are written as given.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write a test file");
    file.write(Gb2312(text));
}

void WriteOlderDataSet(const QString &folder)
{
    const auto write = [&](const QString &table, const QList<ParadoxField> &fields, const QList<QVariantList> &rows) {
        WriteParadoxTable(QDir(folder).filePath(table + ".db"), fields, rows);
    };
    // Row 1 has empty fields that the import fills with defaults; row 2 has values that must
    // survive it.
    write("CUSTOMER", {Long("id"), Alpha("name"), Double("ysmoney"), Alpha("ifhf"), Alpha("use")},
          {{1, "张三眼镜店", QVariant(), QVariant(), "批发"}, {2, "李四", 30.5, "否", QVariant()}});
    write("customergoods", {Long("id"), Long("customerid"), Long("goodsid"), Double("price")}, {{5, 1, 1, 99.5}});
    write("detailcheck", {Long("id"), Long("checkid"), Long("goodsid"), Double("number")}, {{1, 1, 1, 2}});
    write("employee", {Long("id"), Alpha("name")}, {{3, "王五"}});
    // A lens, a frame and a contact lens, told apart by class: the two lenses get new names made
    // from their parts, the frame keeps its own. The jump to id 700 shows that ids are kept and
    // that the counter goes on from the highest one.
    write("goods",
          {Long("id"), Alpha("name"), Alpha("class"), Alpha("pm"), Alpha("mcqk"), Alpha("zsl"), Alpha("jplx"),
           Alpha("qgd"), Alpha("sgd"), Alpha("hsl"), Alpha("hd"), Double("lsprice"), Alpha("ifdz")},
          {{1, "旧名", "/镜片/单光", "A", QVariant(), "1.56", "+/-", "2.00", "0.50", QVariant(), QVariant(), 10,
            QVariant()},
           {2, "金属架", "/镜架", "P", "M", "1.6", "+x-", "1", "2", QVariant(), QVariant(), QVariant(), "否"},
           {700, "旧片", "/隐形眼镜/日抛", "B", QVariant(), QVariant(), "-/+", "3.00", QVariant(), "38%", "8.6", 1,
            "是"}});
    write("goodsinout", {Long("id"), Long("customerid")}, {{1, 1}});
    // Rows 1 and 3 both have skje 0, but just the 销售单 takes over sfmoney, 120; row 3 stays at 0.
    write("maincheck",
          {Long("id"), Alpha("number"), Alpha("djtype"), Double("skje"), Double("sfmoney"), Alpha("use"),
           Memo("description")},
          {{1, "000001", "销售单", 0, 120, "配镜", kOlderMemo},
           {2, "000002", "零售单", 50, 80, QVariant(), "短"},
           {3, "000003", "进货单", 0, 70, QVariant(), QVariant()}});
    write("monthtable", {Long("id"), Alpha("yf")}, {{1, "本月"}});
    write("pay", {Long("id"), Double("ABCYF1")}, {{1, QVariant()}});
    write("store", {Long("id"), Alpha("name")}, {{1, "总店仓库"}});
    write("storegoods", {Long("id"), Long("goodsid"), Alpha("ifcheck"), Double("reallynumber")},
          {{1, 1, QVariant(), QVariant()}, {2, 2, "是", 4}});
    write("subchange", {Long("id"), Long("subjectid")}, {{1, 1}});
    write("subject", {Long("id"), Alpha("name")}, {{1, "现金"}, {2, "应收款"}});
    write("submonth", {Long("id"), Long("monthid")}, {{1, 1}});
    write("systemparam", {Long("id"), Alpha("pname")}, {{1, "参数"}});
    // Rows 8 and 9 are to be dropped and row 10 kept. There is no row for customergoods, so the
    // import has to add that counter.
    write("systemset", {Long("id"), Alpha("mkey"), Alpha("name"), Alpha("value")},
          {{1, "标识", "systemset", "3"},
           {2, "标识", "goods", "2"},
           {8, "其它配置", "客户每购买一次商品所能获得的积分", "1"},
           {9, "其它配置", "应收应付明细不显示应收应付为零的单据", "true"},
           {10, "其它配置", "是否允许负库存", "否"}});
    write("timebook", {Long("id"), Alpha("rq")}, {{1, "2003-05-01"}});
    // These are the second halves of the passwords. They alternate with the characters of the
    // "mima" line of the same id, "mima" first: "sce" and "ert" give "secret".
    write("userinfo", {Long("id"), Alpha("name"), Alpha("password")},
          {{1, "超级用户", "ert"}, {2, "甲", "zz"}, {3, "乙", "xyzw"}, {4, "丙", "x"}});
    write("userright", {Long("id"), Long("userid"), Long("rightid"), Alpha("ifhave")}, {{1, 2, 1, "true"}});
    // Blob bytes are encoded here, before they reach the table writer.
    write("T_BLOB", {Alpha("f_name"), {"f_value", pxfBLOb, 0}},
          {{"商品类别", Gb2312(kOlderGoodsTree)}, {"科目类别", Gb2312("资产类\r\n")}});
    // Id 2 has no line, which is the case of an operator whose password ends up empty.
    WriteOlderText(folder, "mima", "1=sce\r\n3=ab\r\n4=abcd\r\n");
}

} // namespace kalvo::test
