/*
 * Decides when the statement in progress must end: its stop is raised, its deadline has passed, or
 * it is a write that has to yield. A Running sets deadline and kind for one statement, expired()
 * is polled while it lives, and why() words the cause.
 */
#include "platform/db/statement_limit.h"

#include "platform/db/db_error.h"

using namespace Qt::StringLiterals;

namespace kalvo::db {

StatementLimit::StatementLimit(std::chrono::milliseconds limit, std::shared_ptr<const StatementStop> stop)
    : limit_(limit), stop_(std::move(stop))
{}

StatementLimit::Running::Running(StatementLimit &limit, Kind kind) : limit_(limit)
{
    limit_.writing_ = kind == Kind::Write || limit_.inWriteTransaction_;
    limit_.deadline_ = Clock::now() + limit_.limit_;
    // Set before the test, because expired() answers false while nothing runs. The destructor does
    // not run after a throwing constructor, so the flag is lowered by hand.
    limit_.running_ = true;
    if (limit_.expired()) {
        limit_.running_ = false;
        throw DbError(ErrorKind::Stopped, limit_.why());
    }
}

void StatementLimit::yieldWhen(std::function<bool()> yield)
{
    yield_ = std::move(yield);
    yielded_ = false;
}

bool StatementLimit::expired() const
{
    if (!running_)
        return false;
    if (stop_->raised() || Clock::now() >= deadline_)
        return true;
    // Once true, the answer is kept and the test is not asked again.
    if (writing_ && !yielded_ && yield_)
        yielded_ = yield_();
    return writing_ && yielded_;
}

QString StatementLimit::why() const
{
    if (stop_->raised())
        return u"stopped: its client has gone"_s;
    if (yielded_)
        return u"stopped: others waited too long for what it holds"_s;
    return u"stopped: it ran longer than %1 s"_s.arg(limit_.count() / 1000.0);
}

} // namespace kalvo::db
