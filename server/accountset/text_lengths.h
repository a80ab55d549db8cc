#pragma once
// The most characters of each text column that a client may write
// (data/guard/text_lengths.tsv): the account set's guard triggers hold the
// clients' own statements to them, and the server's methods what they store
// from a client's values. A value that a row holds already passes, however
// long, as long as it stays: a longer value in a set is left as it is.

#include <QList>
#include <QString>
#include <QStringView>

namespace kalvo::server {

struct TextLength {
    QString table;   // lower case
    QString column;  // lower case
    int most = 0;    // characters
    QString caption; // what the refusal calls the column
};

const QList<TextLength> &ClientTextLengths();
// The bound of `table`.`column` (without regard to case); nullptr when it has none.
const TextLength *TextLengthOf(QStringView table, QStringView column);

// The characters of a text as both engines count them: its code points.
qsizetype TextCharacters(QStringView text);

// Whether storing `value` in place of `stored` passes the bound.
bool FitsTextLength(const TextLength &length, QStringView value, QStringView stored);

// "“单据摘要”太长，最多255个字符，本次操作没有保存。"
QString TooLongRefusal(const TextLength &length);
// The refusal that an engine's message carries (a guard trigger raised it); empty when none.
QString TooLongRefusalIn(const QString &engineMessage);

} // namespace kalvo::server
