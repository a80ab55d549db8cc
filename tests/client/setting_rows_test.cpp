// A settings row among the rows the client has read: its group exactly, its
// name in any case, the first of equal names; and a group's values by name.

#include "client/core/setting_rows.h"

#include <gtest/gtest.h>

namespace setting_rows_test {

using namespace Qt::StringLiterals;

using namespace kalvo;

TEST(SettingRows, GroupExactlyNameInAnyCaseFirstRowCounts)
{
    db::RowSet rows({{u"mkey"_s}, {u"name"_s}, {u"f_value"_s}});
    rows.append({u"Start"_s, u"Guide"_s, u"first"_s});
    rows.append({u"Start"_s, u"GUIDE"_s, u"second"_s});
    rows.append({u"其它配置"_s, u"金额小数位数"_s, u"2"_s});
    const struct Case {
        QString mkey;
        QString name;
        qsizetype index;
        QString text;
    } cases[] = {
        {u"Start"_s, u"guide"_s, 0, u"first"_s},
        {u"start"_s, u"Guide"_s, -1, QString()},
        {u"其它配置"_s, u"金额小数位数"_s, 2, u"2"_s},
        {u"其它配置"_s, u"Guide"_s, -1, QString()},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(client::SettingRowIndex(rows, c.mkey, c.name), c.index) << c.mkey.toStdString();
        EXPECT_EQ(client::SettingText(rows, c.mkey, c.name), c.text) << c.mkey.toStdString();
    }
}

TEST(SettingRows, ValuesByNameKeepTheFirstRowOfEachNameAsWritten)
{
    db::RowSet rows({{u"name"_s}, {u"f_value"_s}});
    rows.append({u"电话"_s, u"first"_s});
    rows.append({u"地址"_s, u"街"_s});
    rows.append({u"电话"_s, u"second"_s});
    rows.append({u"Fax"_s, u"1"_s});
    rows.append({u"FAX"_s, u"2"_s});
    const QHash<QString, QString> expected{
        {u"电话"_s, u"first"_s}, {u"地址"_s, u"街"_s}, {u"Fax"_s, u"1"_s}, {u"FAX"_s, u"2"_s}};
    EXPECT_EQ(client::SettingValuesByName(rows), expected);
}

} // namespace setting_rows_test
