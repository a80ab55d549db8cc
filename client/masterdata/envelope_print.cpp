/*
 * Fills the "上部" group of an envelope layout from one partner's cells and the account set's rows.
 * PrepareEnvelope opens one LayoutEdit on the store and hands it to the writers, which all end in
 * WriteItem. The column checks stand between the writes, so a refusal comes after the items of the
 * columns before it.
 */
#include "client/masterdata/envelope_print.h"

#include "client/masterdata/record_kinds.h"
#include "client/print/layout_edit.h"
#include "common/document_kinds.h"

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

const QString kValueOnly = u"数据值"_s;
const QString kPostcode = u"邮编"_s;
const QString kAddress = u"通信地址"_s;
const QString kFullName = u"全名"_s;
constexpr int kPostcodeDigits = 6;

QString MissingColumn(const QString &title)
{
    return u"请点击设置按钮，然后选中"_s + title + u"项目。"_s;
}

void WriteItem(LayoutEdit &edit, const QString &caption, const QString &content, int ord)
{
    // A caption already in the layout gets a new content and print type here; `ord` serves an
    // added item alone.
    if (PrintRow *row = edit.find(kGroupTop, caption)) {
        edit.change(*row, [&content](PrintRow &r) {
            r.content = content;
            r.ptype = kValueOnly;
        });
        return;
    }
    PrintRow added = NewItem(kGroupTop, caption, ord, kValueOnly);
    added.content = content;
    edit.append(added);
}

// Each digit in a box of its own: a postcode of another length fills none.
void WritePostcode(LayoutEdit &edit, const QString &postcode)
{
    // "266071" fills the boxes 2, 6, 6, 0, 7, 1; "26607" writes six empty texts, so no digits of
    // an earlier envelope stay in them.
    const bool whole = postcode.size() == kPostcodeDigits;
    for (int digit = 0; digit < kPostcodeDigits; ++digit)
        WriteItem(edit, u"第%1位邮编"_s.arg(digit + 1), whole ? postcode.mid(digit, 1) : QString(), 1);
}

void WriteSender(LayoutEdit &edit, const QHash<QString, QString> &company)
{
    static const QList<std::pair<QString, QString>> items{{u"本单位地址"_s, u"单位地址"_s},
                                                          {u"本单位名称"_s, u"单位全名"_s},
                                                          {u"本单位电话"_s, u"单位电话"_s},
                                                          {u"本单位邮编"_s, u"邮编"_s}};
    // A setting that is present but empty still overwrites its item.
    for (const auto &[caption, setting] : items)
        if (const auto found = company.constFind(setting); found != company.cend())
            WriteItem(edit, caption, *found, 9);
}

} // namespace

QString EnvelopeLayoutName(const QString &kind)
{
    return EntryStem(kind) + u"信封打印"_s;
}

QString PrepareEnvelope(PrintLayoutStore &store, const Envelope &envelope)
{
    LayoutEdit edit(store);
    const QHash<QString, QString> &fields = envelope.fields;
    // The test is for the column, not its text: a shown but empty postcode passes and clears the
    // boxes.
    if (!fields.contains(kPostcode))
        return MissingColumn(kPostcode);
    WritePostcode(edit, fields.value(kPostcode));
    if (!fields.contains(kAddress))
        return MissingColumn(kAddress);
    WriteItem(edit, kAddress, fields.value(kAddress), 7);
    if (!fields.contains(kFullName))
        return MissingColumn(kFullName);
    WriteItem(edit, u"收信人"_s, fields.value(kFullName) + u' ' + fields.value(u"联系人"_s) + u" 〈收〉"_s, 7);
    WriteItem(edit, u"收信人电话"_s, u"电话："_s + fields.value(u"联系电话"_s), 7);
    WriteSender(edit, envelope.company);
    return {};
}

} // namespace kalvo::client
