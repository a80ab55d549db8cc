// The life of a guarded connection's own PostgreSQL role: it goes with what
// it made (large objects), and the roles an ended server left go at the next
// start, while one that cannot go yet stops neither that start nor the
// connections after it; the guard role's grants are known to be in place
// only when it holds every one of them.

#include "platform/db/db_error.h"
#include "platform/db/dialect.h"
#include "platform/db/guard.h"
#include "platform/db/guard_role.h"
#include "tests/support/test_databases.h"

#include <QThread>
#include <gtest/gtest.h>

namespace guard_role_test {

using namespace Qt::StringLiterals;

using namespace kalvo;

class GuardRoleTest : public testing::Test
{
protected:
    void SetUp() override
    {
        KALVO_REQUIRE_ENGINE(db::Engine::PostgreSQL);
        set_ = std::make_unique<test::ScratchDatabase>(db::Engine::PostgreSQL);
        owner_ = set_->connect();
        owner_->executeDirect(u"CREATE TABLE goods (id integer, name text)"_s);
        owner_->executeDirect(u"INSERT INTO goods VALUES (1, '镜架')"_s);
    }

    QString GuardRole() const { return db::GuardRoleName(owner_->settings().database); }
    void Grant() { db::GrantGuardedAccess(*owner_, *policy_); }

    qint64 Number(const QString &sql) { return owner_->query(sql).first().integer(0); }
    qint64 LargeObjects() { return Number(u"SELECT COUNT(*) FROM pg_largeobject_metadata"_s); }
    bool RoleExists(const QString &role)
    {
        return !owner_->query(u"SELECT 1 FROM pg_roles WHERE rolname = ?"_s, {role}).isEmpty();
    }

    // A connection role as a server that ended without dropping it leaves one, with a password known here.
    QString LeftoverRole(const QString &name)
    {
        owner_->executeDirect(u"CREATE ROLE %1 LOGIN PASSWORD 'left-over' IN ROLE %2"_s.arg(
            db::QuoteIdentifier(name), db::QuoteIdentifier(GuardRole())));
        return name;
    }
    std::unique_ptr<db::Connection> LogInAs(const QString &role)
    {
        db::ConnectionSettings settings = owner_->settings();
        settings.user = role;
        settings.password = u"left-over"_s;
        return std::make_unique<db::Connection>(settings);
    }

    std::unique_ptr<test::ScratchDatabase> set_;
    std::unique_ptr<db::Connection> owner_;
    std::shared_ptr<const db::GuardPolicy> policy_ = std::make_shared<db::GuardPolicy>();
};

TEST_F(GuardRoleTest, ARoleGoesWithTheLargeObjectsItsConnectionMade)
{
    db::EnsureGuardRole(*owner_);
    Grant();
    QString role;
    {
        db::GuardedConnection guarded(*owner_, policy_, nullptr);
        role = guarded.connection().query(u"SELECT current_user"_s).first().text(0);
        guarded.connection().query(u"SELECT lo_from_bytea(0, 'x')"_s);
        EXPECT_EQ(LargeObjects(), 1);
    }
    EXPECT_EQ(LargeObjects(), 0);
    EXPECT_FALSE(RoleExists(role)) << "other tests' connection roles share the cluster: only this one counts";
    db::GuardedConnection next(*owner_, policy_, nullptr);
    EXPECT_EQ(next.connection().query(u"SELECT name FROM goods"_s).size(), 1);
}

TEST_F(GuardRoleTest, TheNextStartDropsLeftoverRolesAndGoesOnPastOneThatCannotGo)
{
    owner_->executeDirect(u"CREATE ROLE %1 NOLOGIN"_s.arg(db::QuoteIdentifier(GuardRole())));
    Grant();
    const QString withObject = LeftoverRole(u"kalvo_c_left_with_object"_s);
    LogInAs(withObject)->query(u"SELECT lo_from_bytea(0, 'x')"_s);
    while (Number(u"SELECT COUNT(*) FROM pg_stat_activity WHERE usename = '%1'"_s.arg(withObject)) > 0)
        QThread::msleep(10); // its backend is on its way out
    // Privileges in another database keep a role, whatever this database's owner drops here.
    const test::ScratchDatabase other(db::Engine::PostgreSQL);
    const auto otherOwner = other.connect();
    otherOwner->executeDirect(u"CREATE TABLE t (a integer)"_s);
    const QString stuck = LeftoverRole(u"kalvo_c_left_stuck"_s);
    otherOwner->executeDirect(u"GRANT SELECT ON t TO %1"_s.arg(stuck));

    EXPECT_NO_THROW(db::EnsureGuardRole(*owner_));
    EXPECT_FALSE(RoleExists(withObject));
    EXPECT_EQ(LargeObjects(), 0);
    EXPECT_TRUE(RoleExists(stuck));
    db::GuardedConnection guarded(*owner_, policy_, nullptr);
    EXPECT_EQ(guarded.connection().query(u"SELECT name FROM goods"_s).size(), 1);

    otherOwner->executeDirect(u"DROP TABLE t"_s);
    owner_->executeDirect(u"DROP ROLE %1"_s.arg(stuck));
}

TEST_F(GuardRoleTest, GrantsAreInPlaceOnlyWhileTheGuardRoleHoldsEachOne)
{
    owner_->executeDirect(u"CREATE TABLE userinfo (id integer, name text, f_password text)"_s);
    auto policy = std::make_shared<db::GuardPolicy>();
    policy->writes[u"goods"_s] = {true, false, {u"name"_s}};
    policy->hiddenColumns[u"userinfo"_s] = {u"f_password"_s};
    policy_ = policy;
    db::EnsureGuardRole(*owner_);
    const QString who = db::QuoteIdentifier(GuardRole());
    const QString database = db::QuoteIdentifier(owner_->settings().database);
    // What a dump restored without its privileges, or a hand's revoke, takes away.
    const QStringList losses = {
        u"REVOKE ALL ON ALL TABLES IN SCHEMA public FROM %1"_s.arg(who),
        u"REVOKE SELECT ON goods FROM %1"_s.arg(who),
        u"REVOKE INSERT ON goods FROM %1"_s.arg(who),
        u"REVOKE UPDATE (name) ON goods FROM %1"_s.arg(who),
        u"REVOKE SELECT (name) ON userinfo FROM %1"_s.arg(who),
        u"REVOKE CONNECT ON DATABASE %1 FROM %2"_s.arg(database, who),
        u"DROP TABLE kalvo_guard.session"_s,
    };
    for (const QString &loss : losses) {
        SCOPED_TRACE(loss.toStdString());
        Grant();
        ASSERT_TRUE(db::GuardedAccessInPlace(*owner_, *policy_));
        owner_->executeDirect(loss);
        EXPECT_FALSE(db::GuardedAccessInPlace(*owner_, *policy_));
    }
    Grant();
    EXPECT_TRUE(db::GuardedAccessInPlace(*owner_, *policy_));
}

} // namespace guard_role_test
