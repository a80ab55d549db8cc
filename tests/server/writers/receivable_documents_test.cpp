// ysqx and bjsk through the real protocol: the due date and the received
// amount of receivable documents, audited ones included.

#include "common/replies.h"
#include "tests/support/server_method_test.h"

namespace receivable_documents_test {

using namespace Qt::StringLiterals;

using namespace kalvo;

using kalvo::reply::kNoRight;

// Seeds receivable documents directly into maincheck, changes them through ysqx and bjsk, and
// reads the due date or received amount back. Sale builds a document with chosen audit and
// reversal flags, by default 100 agreed and 30 received, and with no due date. DueDates joins the
// dates of all documents in id order, so one comparison also shows that the documents not named
// were left alone.
class ReceivableDocumentsTest : public test::ServerMethodTest
{
protected:
    qint64 Sale(const QString &ifcheck, const QString &ifrollback, double agreed = 100, double received = 30)
    {
        return AddRow("maincheck", {{"djtype", "批发单"},
                                    {"ifcheck", ifcheck},
                                    {"ifrollback", ifrollback},
                                    {"cjmoney", agreed},
                                    {"skje", received},
                                    {"ysrq", ""}});
    }
    QString DueDates()
    {
        QStringList dates;
        for (const db::Row &row : Rows("SELECT ysrq FROM maincheck ORDER BY id"))
            dates << row.text(0);
        return dates.join(u',');
    }
};

TEST_P(ReceivableDocumentsTest, DueDatesAreSetOnTheDocumentsNamed)
{
    const QString first = QString::number(Sale("true", "false")), second = QString::number(Sale("true", "false"));
    Sale("true", "false");
    EXPECT_EQ(Call("ysqx", {WritePipeList({"2027-01-31", first, second})}), "true");
    // The trailing comma stands for the third document, which was not named and keeps its empty
    // date.
    EXPECT_EQ(DueDates(), "2027-01-31,2027-01-31,");
    // An empty date is accepted and clears the due date.
    EXPECT_EQ(Call("ysqx", {WritePipeList({"", second})}), "true");
    EXPECT_EQ(DueDates(), "2027-01-31,,");

    // A date must exist and be written as yyyy-MM-dd with leading zeros. In the last list the date
    // and the first id are good, but the bad second id refuses the whole call, so the first
    // document keeps its date.
    for (const QStringList &items : {QStringList{"2027-13-01", first}, QStringList{"2027-1-31", first},
                                     QStringList{"31.01.2027", first}, QStringList{"2027-02-01", first, "二号"}})
        EXPECT_EQ(Call("ysqx", {WritePipeList(items)}), "false") << items.join(u'|').toStdString();
    EXPECT_EQ(Call("ysqx", {""}), "false");
    EXPECT_EQ(DueDates(), "2027-01-31,,");

    // The right to enter receipts is not enough here; the right to query receivables and payables
    // is what the method asks for.
    auto clerk = Operator("店员", "收款单录入权限=true");
    EXPECT_EQ(clerk->call("ysqx", {WritePipeList({"2027-03-01", first})}), kNoRight);
    auto accountant = Operator("会计", "应收应付查询权限=true");
    EXPECT_EQ(accountant->call("ysqx", {WritePipeList({"2027-03-01", first})}), "true");
    EXPECT_EQ(DueDates(), "2027-03-01,,");
}

TEST_P(ReceivableDocumentsTest, OnlyAnAuditedDocumentThatStandsIsMarkedReceived)
{
    // Three documents with the same amounts differ only in their flags, so the flags alone decide
    // which one is accepted.
    const qint64 audited = Sale("true", "false"), draft = Sale("false", "false"), reversed = Sale("true", "true");
    const qint64 unflagged = AddRow("maincheck", {{"djtype", "零售单"}, {"ifcheck", "true"}, {"cjmoney", 80}});
    const auto received = [&](qint64 id) { return Number("SELECT skje FROM maincheck WHERE id = ?", {id}); };

    auto clerk = Operator("店员", "收款单录入权限=true");
    EXPECT_EQ(clerk->call("bjsk", {QString::number(audited)}), kNoRight);
    EXPECT_EQ(received(audited), 30);

    for (const qint64 id : {draft, reversed, qint64(999)})
        EXPECT_EQ(Call("bjsk", {QString::number(id)}), "false") << id;
    EXPECT_EQ(Call("bjsk", {"一号"}), "false");
    // Draft and reversed documents still hold 30 each, which makes 60.
    EXPECT_EQ(received(draft) + received(reversed), 60);

    auto accountant = Operator("会计", "应收应付查询权限=true");
    EXPECT_EQ(accountant->call("bjsk", {QString::number(audited)}), "true");
    // Marking as received raises the received amount from 30 to the agreed 100.
    EXPECT_EQ(received(audited), 100);
    EXPECT_EQ(Call("bjsk", {QString::number(unflagged)}), "true"); // no reversal flag: it stands
    EXPECT_EQ(received(unflagged), 80);
}

INSTANTIATE_TEST_SUITE_P(Engines, ReceivableDocumentsTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

} // namespace receivable_documents_test
