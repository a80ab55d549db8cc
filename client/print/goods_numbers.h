#pragma once
// Goods numbers made EAN codes for barcode labels: a number shorter than 7
// digits is padded with zeros to 7, one of 9 to 11 digits to 12, and 7 or 12
// digits get the EAN check digit appended; 8 and 13 digits must already end
// in theirs. The new numbers of a list of goods are checked as a whole
// (every number convertible, none held by another goods or given to two)
// and then written in one apply of the goods rows, or not at all.

#include <QList>
#include <QString>

namespace kalvo::client {

class RemoteData;

inline const QString kNumberNotDigits = QStringLiteral("请使用数字进行编码。");
inline const QString kNumberWrongLength =
    QStringLiteral("商品编码只能输入7位或12位，最后一位由系统自动生成，请保证自己输入的前7位或前12位不重码。");

// The EAN (GS1 modulo 10) check digit of 7 or 12 digits.
QChar EanCheckDigit(QStringView digits);
// Whether `number` is an EAN-8 or EAN-13 code whose last digit checks.
bool IsEanNumber(QStringView number);

// `number` as an EAN code, or the refusal when it cannot become one.
struct EanNumber {
    QString number;
    QString refusal;
};
EanNumber ToEanNumber(const QString &number);

// "商品编号【number】已经被其它商品使用，不能自动转换。"
QString NumberTakenMessage(const QString &number);

// A goods on a line of the caller's list, with the number the line shows.
struct GoodsNumber {
    qint64 goodsId = 0;
    QString number;
};

// The lines' numbers after the conversion, or the first line refused.
struct NumberConversion {
    QStringList numbers;
    qsizetype refusedLine = -1;
    QString refusal;
    bool refused() const { return refusedLine >= 0; }
};

// Converts the numbers of `lines`; writes the changed ones to the goods
// records in one apply through the server, unless a line is refused.
NumberConversion ConvertGoodsNumbers(RemoteData &data, const QList<GoodsNumber> &lines);

} // namespace kalvo::client
