#pragma once
// The settings database "health" as the programs ship it, made once per test
// program in a temporary folder, for the tests that guard the shipped rows.

#include "platform/db/connection.h"
#include "platform/db/settings_database.h"

#include <QTemporaryDir>
#include <memory>

namespace kalvo::test {

inline db::Connection &ShippedHealth()
{
    static const QTemporaryDir folder;
    static const std::unique_ptr<db::Connection> health = db::OpenSettingsDatabase(folder.path());
    return *health;
}

} // namespace kalvo::test
