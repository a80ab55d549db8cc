#pragma once
// The layout windows on a fresh "health" (filled with the shipped layouts and
// the field catalogue) and scratch database in a temporary data folder; every
// box answered by a scripted prompter.

#include "platform/db/connection.h"
#include "platform/ui/scripted_prompter.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace kalvo::test {

using ColumnValues = QList<QPair<QString, QVariant>>;

class LayoutFixture : public testing::Test
{
protected:
    LayoutFixture();

    void insert(const QString &table, const ColumnValues &row);
    // The texts of `column` of `table`'s rows matching `where` (bound `values`), by id.
    QStringList column(const QString &table, const QString &column, const QString &where,
                       const QVariantList &values = {});

    QTemporaryDir folder_;
    std::unique_ptr<db::Connection> health_;
    std::unique_ptr<db::Connection> scratch_;
    ui::ScriptedPrompter prompter_;
    ui::ScopedPrompter prompts_{prompter_};
};

} // namespace kalvo::test
