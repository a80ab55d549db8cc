// The packages an import refuses, each with nothing written, and the rights
// the imports need.

#include "common/replies.h"
#include "tests/server/exchange/import_fixture.h"

#include <QDir>
#include <QFile>

namespace import_refusals_test {

using namespace Qt::StringLiterals;

using namespace kalvo;

// The two imports answer the same faulty package differently: dralldata with this general failure,
// drfddata with the text below.
const QString kFailed = "操作失败。";
const QString kNotBranchPackage = "此数据包不是分店导出的数据。";
using kalvo::reply::kNoRight;

class ImportRefusalsTest : public test::ImportTest
{
protected:
    // A package that would write a partner, besides whatever the test adds.
    void SomethingToWrite()
    {
        Package("customer", {{{"id", 1}, {"number", "新客户"}, {"qcysmoney", 5.0}}});
        Package("customerbl", {});
    }
    // The imports answer their replies (an empty one: not called), and nothing is written.
    void ExpectRefused(const QString &dralldata, const QString &drfddata)
    {
        const QList<double> before = Counts();
        if (!dralldata.isEmpty()) {
            EXPECT_EQ(Call("dralldata"), dralldata);
        }
        if (!drfddata.isEmpty()) {
            EXPECT_EQ(Call("drfddata"), drfddata);
        }
        EXPECT_EQ(Counts(), before);
    }
};

TEST_P(ImportRefusalsTest, AHeadOfficeRowUnderTheIdOfAnotherLocalThingRefusesThePackage)
{
    struct Case {
        const char *table;
        const char *noun;
        QVariantMap local;
        QVariantMap incoming;
    };
    // Each incoming row gets the id of the local one but is another thing. Goods, stores and
    // employees are told apart by number, so the equal name of the goods does not help. Subjects
    // are told apart by name, and also by number when both sides have one, as in the last case.
    const QList<Case> cases = {
        {"goods", "商品", {{"number", "G5"}, {"name", "镜架"}}, {{"number", "X5"}, {"name", "镜架"}}},
        {"store", "仓库", {{"number", "S1"}}, {{"number", "S2"}}},
        {"employee", "职员", {{"number", "E1"}}, {{"number", "E9"}}},
        {"subject", "科目", {{"name", "本地科目"}}, {{"name", "总部科目"}}},
        {"subject", "科目", {{"name", "甲"}, {"number", "1001"}}, {{"name", "甲"}, {"number", "1002"}}},
    };
    for (const Case &c : cases) {
        // The table file of the previous case would otherwise stay in the folder and could cause
        // the refusal in place of this one.
        ClearPackage();
        const qint64 id = AddRow(c.table, c.local);
        QVariantMap incoming = c.incoming;
        incoming.insert("id", id);
        Package(c.table, {incoming});
        SomethingToWrite();
        // The first arg fills both places of %1, so the noun appears twice in the text, and the id
        // then goes into %2.
        const QString text = u"总部导出的%1信息与本店的%1信息冲突（标识%2），请与总部核对后再进行此项操作。"_s
                                 .arg(QString::fromUtf8(c.noun))
                                 .arg(id);
        // The empty second reply leaves out drfddata; the conflict concerns only the head office's
        // package.
        ExpectRefused(text, {});
    }
}

TEST_P(ImportRefusalsTest, TheSameThingUnderItsIdIsNoConflict)
{
    // The counterpart of the cases above: "g5" equals "G5" without regard to case, and a local
    // subject that has no number yet may take the incoming one.
    const qint64 goods = AddRow("goods", {{"number", "G5"}, {"name", "旧名"}});
    const qint64 subject = AddRow("subject", {{"name", "甲"}});
    Package("goods", {{{"id", goods}, {"number", "g5"}, {"name", "新名"}}});
    Package("subject", {{{"id", subject}, {"name", "甲"}, {"number", "1001"}}});
    ASSERT_EQ(Call("dralldata"), "true");
    EXPECT_EQ(Text("SELECT name FROM goods WHERE id = ?", {goods}), "新名");
    EXPECT_EQ(Text("SELECT number FROM subject WHERE id = ?", {subject}), "1001");
}

TEST_P(ImportRefusalsTest, ADifferentDocumentUnderALocalNumberRefusesThePackage)
{
    AddRow("maincheck", {{"number", "000001"}, {"djtype", "批发单"}, {"rq", "2026-01-01"}});
    SomethingToWrite();
    // The first document would be fine by itself and comes before the clashing one, so this also
    // shows that nothing is written ahead of the refusal. The second shares number and date with
    // the local document but has another type, which makes it a different one.
    Package("maincheck", {{{"id", 4}, {"number", "000002"}, {"djtype", "零售单"}, {"rq", "2026-01-01"}},
                          {{"id", 5}, {"number", "000001"}, {"djtype", "零售单"}, {"rq", "2026-01-01"}}});
    Package("detailcheck", {{{"id", 1}, {"checkid", 4}}});
    const QString text = "单据编号000001与本地的另一张单据重复，请先修改单据编号的前缀。";
    ExpectRefused(text, text);
}

TEST_P(ImportRefusalsTest, ADocumentWhosePartnerThePackageLacksRefusesIt)
{
    SomethingToWrite();
    // The package's customer file holds only id 1, so 99 leads nowhere and no local partner can be
    // found for the document.
    Package("maincheck",
            {{{"id", 4}, {"number", "D1"}, {"djtype", "批发单"}, {"rq", "2026-01-01"}, {"customerid", 99}}});
    Package("detailcheck", {});
    ExpectRefused(kFailed, kNotBranchPackage);
}

TEST_P(ImportRefusalsTest, DocumentsWithoutTheirLinesFileAreRefused)
{
    SomethingToWrite();
    // There is a document but no detailcheck.db at all. An empty lines file would be accepted as
    // "no lines"; a missing one is not.
    Package("maincheck", {{{"id", 4}, {"number", "D1"}, {"djtype", "批发单"}, {"rq", "2026-01-01"}}});
    ExpectRefused(kFailed, kNotBranchPackage);
}

TEST_P(ImportRefusalsTest, AnEmptyOrDamagedPackageIsRefused)
{
    ExpectRefused(kFailed, kNotBranchPackage);
    // Trees alone do not make a package either.
    Package("t_blob", {{{"f_name", "商品类别"}, {"f_value", "树"}}});
    ExpectRefused(kFailed, kNotBranchPackage);

    SomethingToWrite();
    // An empty maincheck.db needs no lines file, as the last test of this file shows, so the
    // refusal below comes from the damaged file alone.
    Package("maincheck", {});
    QFile damaged(QDir(inFolder()).filePath("customerbl.db"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The length is passed because the text contains a zero byte at which a plain string write
    // would stop. It counts 15 characters, the zero, 11 more and the closing zero: 28. The file
    // thus begins like a SQLite database but holds none.
    damaged.write("SQLite format 3\0 not really", 28);
    damaged.close();
    ExpectRefused(kFailed, kNotBranchPackage);
}

TEST_P(ImportRefusalsTest, OperatorsNeedTheSuperUserOnBothSides)
{
    SomethingToWrite();
    // The package's operators lack the row with id 1, the super user. Since the operators replace
    // the local ones, taking them would leave the set without him.
    Package("userinfo", {{{"id", 2}, {"name", "店长"}}});
    Package("userright", {});
    ExpectRefused(kFailed, {});

    Package("userinfo", {{{"id", 1}, {"name", "超级用户"}}});
    // Now the package is complete, and the caller holds the import right but is not the super
    // user. He is created before the counts are taken, because his own rows are part of them.
    const auto manager = Operator("店长", "导入公司数据=true");
    const QList<double> before = Counts();
    EXPECT_EQ(manager->call("dralldata", {}), kNoRight);
    EXPECT_EQ(Counts(), before);
}

TEST_P(ImportRefusalsTest, EachImportNeedsItsRight)
{
    SomethingToWrite();
    Package("maincheck", {});
    const auto clerk = Operator("店员", "导入公司数据=true");
    const auto other = Operator("会计", "导入分店的数据=true");
    // Counted after both operators exist, for the same reason: creating them changes userinfo.
    const QList<double> before = Counts();
    EXPECT_EQ(clerk->call("drfddata", {}), kNoRight);
    EXPECT_EQ(other->call("dralldata", {}), kNoRight);
    EXPECT_EQ(Counts(), before);
    // The same package goes through once each caller uses the import he has the right to, so the
    // refusals above were due to the rights and not to the package.
    EXPECT_EQ(clerk->call("dralldata", {}), "true");
    EXPECT_EQ(other->call("drfddata", {}), "true");
}

INSTANTIATE_TEST_SUITE_P(Engines, ImportRefusalsTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

} // namespace import_refusals_test
