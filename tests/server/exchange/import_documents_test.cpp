// The documents of a package: which come over, under which partner, in which
// state, with their lines.

#include "tests/server/exchange/import_fixture.h"

namespace import_documents_test {

using namespace kalvo;

// Adds nothing to the import fixture; a type of its own gives these tests their own suite name,
// which TEST_P and the instantiation below refer to.
class ImportDocumentsTest : public test::ImportTest
{};

TEST_P(ImportDocumentsTest, NewDocumentsComeOverUnderTheLocalPartnerOfTheirNumber)
{
    // The incoming partner "k1" has id 50 in the package but must be recognised as this row by its
    // number, regardless of case. "K9" has no local counterpart and becomes a new partner.
    const qint64 local = AddRow("customer", {{"number", "K1"}, {"name", "本地"}});
    AddRow("maincheck", {{"number", "D1"}, {"djtype", "批发单"}, {"rq", "2026-01-01"}});
    Package("customer", {{{"id", 50}, {"number", "k1"}}, {{"id", 51}, {"number", "K9"}}});
    // Five documents, three of which may arrive. "d1" is the local D1 again, with the same type
    // and date, and D4 is reversed. D2 and D3 point to partners by their package ids, and D5 has
    // no partner.
    Package("maincheck",
            {{{"id", 10}, {"number", "d1"}, {"djtype", "批发单"}, {"rq", "2026-01-01"}, {"customerid", 50}},
             {{"id", 11},
              {"number", "D2"},
              {"djtype", "批发单"},
              {"rq", "2026-01-02"},
              {"customerid", 50},
              {"ifcheck", "true"},
              {"cjmoney", 0.1 + 0.2},
              {"zy", "喆 %|^=&"},
              {"description", "备注"}},
             {{"id", 12},
              {"number", "D3"},
              {"djtype", "销售订单"},
              {"rq", "2026-01-02"},
              {"customerid", 51},
              {"ifcheck", "true"}},
             {{"id", 13}, {"number", "D4"}, {"djtype", "批发单"}, {"rq", "2026-01-02"}, {"ifrollback", "true"}},
             {{"id", 14},
              {"number", "D5"},
              {"djtype", "零售单"},
              {"rq", "2026-01-03"},
              {"zy", ""},
              {"description", ""},
              {"use", "远用"}}});
    Package("detailcheck", {{{"id", 1}, {"checkid", 11}, {"goodsid", 3}, {"je", 0.1 + 0.2}},
                            {{"id", 2}, {"checkid", 11}, {"goodsid", 4}, {"number", -1.0}},
                            {{"id", 3}, {"checkid", 12}, {"goodsid", 5}, {"sfnumber", 2.0}},
                            {{"id", 4}, {"checkid", 13}, {"goodsid", 6}}});
    ASSERT_EQ(Call("drfddata"), "true");

    // Ordering by number makes the indexes below stand for D2, D3 and D5.
    const db::RowSet documents = Rows("SELECT * FROM maincheck WHERE number <> 'D1' ORDER BY number");
    ASSERT_EQ(documents.size(), 3) << "the same document and the reversed one stay behind";
    const qint64 newPartner = Number("SELECT id FROM customer WHERE number = 'K9'");
    EXPECT_EQ(documents[0].integer(u"customerid"), local);
    // The document was marked "true" in the package; one that is not an order loses that state on
    // arrival.
    EXPECT_EQ(documents[0].text(u"ifcheck"), "false");
    // In binary 0.1 + 0.2 is not quite 0.3, so an exact comparison shows that the amount travels
    // without being rounded or passed through a shortened text.
    EXPECT_EQ(documents[0].number(u"cjmoney"), 0.1 + 0.2);
    EXPECT_EQ(documents[0].text(u"zy"), "喆 %|^=&");
    EXPECT_EQ(documents[0].text(u"description"), "备注");
    EXPECT_EQ(documents[1].integer(u"customerid"), newPartner);
    EXPECT_EQ(documents[1].text(u"ifcheck"), "true") << "orders keep their state";
    EXPECT_TRUE(documents[2].isNull(u"customerid"));
    EXPECT_FALSE(documents[2].isNull(u"zy")) << "an empty text stays empty";
    EXPECT_TRUE(documents[2].isNull(u"description")) << "an empty memo is not copied";
    // The package's column `use` is stored in the local column `yt`.
    EXPECT_EQ(documents[2].text(u"yt"), "远用");

    const db::RowSet lines = Rows("SELECT * FROM detailcheck ORDER BY id");
    ASSERT_EQ(lines.size(), 3);
    // Each line must point to the id its document received here, not to 11 or 12 as in the
    // package.
    EXPECT_EQ(lines[0].integer(u"checkid"), documents[0].integer(u"id"));
    EXPECT_EQ(lines[0].number(u"je"), 0.1 + 0.2);
    EXPECT_EQ(lines[1].number(u"number"), -1);
    EXPECT_EQ(lines[2].integer(u"checkid"), documents[1].integer(u"id"));
    EXPECT_EQ(lines[2].number(u"sfnumber"), 2);

    // The package again: everything is there already.
    const QList<double> before = Counts();
    ASSERT_EQ(Call("drfddata"), "true");
    EXPECT_EQ(Counts(), before);
}

TEST_P(ImportDocumentsTest, TheHeadOfficesDocumentsComeOverLikeABranchs)
{
    Package("customer", {{{"id", 5}, {"number", "K5"}, {"qcysmoney", 0.0}}});
    // dralldata follows the same rules as drfddata: the checked state is dropped, the partner is
    // found through its number and the line is tied to the new document id.
    Package("maincheck", {{{"id", 8},
                           {"number", "ZB1"},
                           {"djtype", "进货单"},
                           {"rq", "2026-02-01"},
                           {"customerid", 5},
                           {"ifcheck", "true"}}});
    Package("detailcheck", {{{"id", 9}, {"checkid", 8}, {"goodsid", 1}, {"number", 3.0}}});
    ASSERT_EQ(Call("dralldata"), "true");
    EXPECT_EQ(Text("SELECT ifcheck FROM maincheck WHERE number = 'ZB1'"), "false");
    EXPECT_EQ(Number("SELECT customerid FROM maincheck WHERE number = 'ZB1'"),
              Number("SELECT id FROM customer WHERE number = 'K5'"));
    EXPECT_EQ(Count("detailcheck", "checkid = (SELECT id FROM maincheck WHERE number = 'ZB1')"), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, ImportDocumentsTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

} // namespace import_documents_test
