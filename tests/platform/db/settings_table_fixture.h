#pragma once
// An account set's tables on a scratch database of each engine, with helpers
// for the settings rows of `systemset`.

#include "platform/db/schema.h"
#include "tests/support/test_databases.h"

#include <gtest/gtest.h>

namespace kalvo::test {

class SettingsTableTest : public testing::TestWithParam<db::Engine>
{
protected:
    void SetUp() override
    {
        KALVO_REQUIRE_ENGINE(GetParam());
        scratch_ = std::make_unique<ScratchDatabase>(GetParam());
        c_ = scratch_->connect();
        db::CreateSchema(*c_, db::AccountSetSchema());
    }
    db::RowSet Settings() { return c_->query("SELECT id, mkey, name, f_value FROM systemset ORDER BY id"); }
    void AddSetting(int id, const QString &mkey, const QString &name, const QVariant &value)
    {
        c_->execute("INSERT INTO systemset (id, mkey, name, f_value) VALUES (?, ?, ?, ?)", {id, mkey, name, value});
    }
    std::unique_ptr<ScratchDatabase> scratch_;
    std::unique_ptr<db::Connection> c_;
};

} // namespace kalvo::test
