#include "platform/db/columns_by_name.h"

#include <gtest/gtest.h>

namespace columns_by_name_test {

using namespace kalvo;

QList<db::Column> Named(const QStringList &names)
{
    QList<db::Column> columns;
    for (const QString &name : names)
        columns.append({name, db::ColumnType::Text});
    return columns;
}

// A name is found without regard to case; the first of equal names wins; a
// name that no column has is -1, in a layout of any size.
TEST(ColumnsByName, FindsTheFirstColumnOfANameInAnyCase)
{
    const db::ColumnsByName columns(Named({"id", "Birthday", "kcnumber", "KCMONEY", "birthday", "b", ""}));
    const std::vector<std::pair<QString, qsizetype>> cases{
        {"id", 0},      {"ID", 0},      {"birthday", 1}, {"BirthDay", 1}, {"kcnumber", 2}, {"kcmoney", 3},
        {"KcMoney", 3}, {"b", 5},       {"", 6},         {"kcnumbe", -1}, {"ids", -1},     {"c", -1},
    };
    for (const auto &[name, index] : cases)
        EXPECT_EQ(columns.find(name), index) << name.toStdString();
}

TEST(ColumnsByName, FindsEveryColumnOfAWideLayoutAndOfNone)
{
    QStringList names;
    for (int i = 0; i < 300; ++i)
        names << QString("c%1").arg(i);
    const db::ColumnsByName wide(Named(names));
    for (int i = 0; i < 300; ++i)
        EXPECT_EQ(wide.find(names[i].toUpper()), i);
    EXPECT_EQ(wide.find(u"c300"), -1);
    EXPECT_EQ(db::ColumnsByName({}).find(u"id"), -1);
}

} // namespace columns_by_name_test
