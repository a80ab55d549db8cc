#pragma once
// An older version's data set for the tests of drbeforedata: every table as
// a Paradox file written by pxlib (names in the letter case a Windows folder
// may have), GB2312 texts, a memo in the memo file, the password halves in
// "mima" and the trees in T_BLOB.

#include <QString>

namespace kalvo::test {

inline const QString kOlderMemo = QString("这张单据的说明很长，放在备注文件里：") + QString(40, QChar(u'备'));
inline const QString kOlderGoodsTree = QStringLiteral("镜架\r\n\t金属架\r\n镜片\r\n设备\r\n");

void WriteOlderDataSet(const QString &folder);
// A GB2312 text file of the data set.
void WriteOlderText(const QString &folder, const QString &name, const QString &text);

} // namespace kalvo::test
