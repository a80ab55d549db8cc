/*
 * Turns goods numbers into EAN codes in stages: ConvertGoodsNumbers first converts each line's
 * text, then looks for a new number that would clash, and writes only when both passed. A refusal
 * at either stage comes back as the line's index and a message, before a record is touched. The
 * lists of lines and of new numbers run parallel, index by index, through the helpers that take
 * both.
 */
#include "client/print/goods_numbers.h"

#include "client/core/client_dataset.h"
#include "client/core/sql_text.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

// Takes only 0 to 9: QChar::digitValue also knows the digits of other scripts, which must not get
// into a code.
bool AllDigits(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

QString Padded(const QString &number)
{
    if (number.size() < 7)
        return number.rightJustified(7, u'0');
    if (number.size() >= 9 && number.size() <= 11)
        return number.rightJustified(12, u'0');
    return number;
}

QString IdList(const QList<GoodsNumber> &lines)
{
    QStringList ids;
    for (const GoodsNumber &line : lines)
        ids << QString::number(line.goodsId);
    return ids.join(u',');
}

QString NumberList(const QStringList &numbers)
{
    QStringList quoted;
    for (const QString &number : numbers)
        quoted << SqlText(number);
    return quoted.join(u',');
}

// The first changed line whose new number another goods holds or gets.
qsizetype FirstTakenLine(RemoteData &data, const QList<GoodsNumber> &lines, const QStringList &numbers)
{
    // One number can have several holders, from the list and from the database; the same goods on
    // two lines is its own holder and no clash.
    QMultiHash<QString, qint64> holders;
    for (qsizetype i = 0; i < lines.size(); ++i)
        holders.insert(numbers[i], lines[i].goodsId);
    const db::RowSet stored =
        data.open(DataSetProvider1, u"select id,number from goods where number in (%1)"_s.arg(NumberList(numbers)));
    for (const db::Row &row : stored)
        holders.insert(row.text(u"number"), row.integer(u"id"));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // A line that keeps its number is not refused, so a duplicate already present between
        // unchanged lines does not stop the conversion.
        if (numbers[i] == lines[i].number)
            continue;
        for (const qint64 holder : holders.values(numbers[i]))
            if (holder != lines[i].goodsId)
                return i;
    }
    return -1;
}

void WriteNumbers(RemoteData &data, const QList<GoodsNumber> &lines, const QStringList &numbers)
{
    ClientDataSet goods(data, DataSetProvider1);
    goods.open(u"select id,number from goods where id in (%1)"_s.arg(IdList(lines)));
    QSet<qint64> edited;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const qsizetype row = goods.locate(u"id", QString::number(lines[i].goodsId));
        // Skips a goods that is gone or already has the number; one on several lines is edited
        // once.
        if (row >= 0 && goods.rows()[row].text(u"number") != numbers[i] && !edited.contains(lines[i].goodsId)) {
            goods.edit(row, u"number"_s, numbers[i]);
            edited.insert(lines[i].goodsId);
        }
    }
    if (goods.hasChanges())
        goods.applyUpdates(u"goods"_s);
}

} // namespace

QChar EanCheckDigit(QStringView digits)
{
    // From the right, the digit next to the check digit weighs 3.
    int sum = 0;
    for (qsizetype i = 0; i < digits.size(); ++i)
        sum += digits[digits.size() - 1 - i].digitValue() * (i % 2 == 0 ? 3 : 1);
    // 1234567 sums to 60 and gets 0, since the outer modulo turns 10 into 0; 0012345 sums to 33
    // and gets 7.
    return QChar(u'0' + (10 - sum % 10) % 10);
}

bool IsEanNumber(QStringView number)
{
    return (number.size() == 8 || number.size() == 13) && AllDigits(number) &&
           EanCheckDigit(number.chopped(1)) == number.back();
}

EanNumber ToEanNumber(const QString &number)
{
    const QString padded = Padded(number);
    if (padded.size() > 13)
        return {{}, kNumberWrongLength};
    const bool complete = padded.size() == 8 || padded.size() == 13;
    // A complete number's last place is left out here, so 1234567X is refused for its check digit,
    // with the length message, and 123X567 for not being digits.
    const QStringView weighed = complete ? QStringView(padded).chopped(1) : QStringView(padded);
    if (!AllDigits(weighed))
        return {{}, kNumberNotDigits};
    if (complete)
        return IsEanNumber(padded) ? EanNumber{padded, {}} : EanNumber{{}, kNumberWrongLength};
    return {padded + EanCheckDigit(padded), {}};
}

QString NumberTakenMessage(const QString &number)
{
    return u"商品编号【"_s + number + u"】已经被其它商品使用，不能自动转换。"_s;
}

NumberConversion ConvertGoodsNumbers(RemoteData &data, const QList<GoodsNumber> &lines)
{
    NumberConversion conversion;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const EanNumber converted = ToEanNumber(lines[i].number);
        if (!converted.refusal.isEmpty())
            return {{}, i, converted.refusal};
        conversion.numbers << converted.number;
    }
    // An empty list would make the SQL `in ()`, which standard SQL does not allow.
    if (lines.isEmpty())
        return conversion;
    if (const qsizetype taken = FirstTakenLine(data, lines, conversion.numbers); taken >= 0)
        return {{}, taken, NumberTakenMessage(conversion.numbers[taken])};
    WriteNumbers(data, lines, conversion.numbers);
    return conversion;
}

} // namespace kalvo::client
