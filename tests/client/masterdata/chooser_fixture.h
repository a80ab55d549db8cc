#pragma once
// The record chooser opened through the registry on a real server, as a
// caller opens it, and readers of its grid and of its chosen rows.

#include "client/masterdata/masterdata_windows.h"
#include "client/masterdata/tfchoose.h"
#include "tests/client/shell_fixture.h"
#include "tests/support/test_databases.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTableWidget>

namespace kalvo::test {

// The texts of grid column `title`, row by row.
inline QStringList Column(const QTableWidget &grid, const QString &title)
{
    for (int k = 0; k < grid.columnCount(); ++k) {
        if (grid.horizontalHeaderItem(k)->text() != title)
            continue;
        QStringList texts;
        for (int r = 0; r < grid.rowCount(); ++r)
            texts << (grid.item(r, k) ? grid.item(r, k)->text() : QString());
        return texts;
    }
    ADD_FAILURE() << "no column " << title.toStdString();
    return {};
}

// Makes the row whose column `title` shows `text` current.
inline void GoToRow(QTableWidget &grid, const QString &title, const QString &text)
{
    const qsizetype row = Column(grid, title).indexOf(text);
    ASSERT_GE(row, 0) << text.toStdString();
    grid.setCurrentCell(int(row), grid.currentColumn() < 0 ? 1 : grid.currentColumn());
}

// The values of `column` in the chosen rows.
inline QStringList ChosenColumn(const client::WindowResult &result, const QString &column)
{
    QStringList values;
    for (const QJsonValue row : QJsonDocument::fromJson(result.value(QStringLiteral("ChosenRows")).toUtf8()).array())
        values << row.toObject().value(column).toString();
    return values;
}

class ChooserFixture : public ShellFixture, public testing::WithParamInterface<db::Engine>
{
protected:
    ChooserFixture() : ShellFixture(test::UsableEngine(GetParam())) { client::RegisterMasterDataWindows(windows_); }

    // Opens the chooser through the registry as a caller does; `step` works in it.
    client::WindowResult choose(client::TFmain &main, const QList<QPair<QString, QString>> &fields,
                                std::function<void(client::TFchoose &)> step)
    {
        driver_.then([step](QDialog &dialog) { step(dynamic_cast<client::TFchoose &>(dialog)); });
        return main.OpenWindow({QStringLiteral("TFchoose"), fields});
    }
};

} // namespace kalvo::test
