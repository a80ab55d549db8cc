#pragma once
// An amount in Chinese financial capitals for the printed documents:
// "12.05" gives "壹拾贰元零伍分", "10010" gives "壹万零壹拾元整". The digits come
// from the amount's plain decimal text with 15 significant digits, so 100.1
// reads 壹角, not 零玖分. Beyond the Part's nine places the four places of a
// group go on with 拾, 佰, 仟 before 亿 as before 万; a negative amount is "负"
// and the text of its absolute value.

#include <QString>

namespace kalvo::client {

// "0" to "9" as "零" to "玖".
QString DigitToCapital(QChar digit);
// The name of place 10^power inside its group of four: "", "拾", "佰", "仟".
QString PlaceToCapital(int power);
// An empty text or one that is no number gives "零元整"; digits beyond the
// cents are ignored.
QString AmountToCapitals(const QString &amount);

} // namespace kalvo::client
