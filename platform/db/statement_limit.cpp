#include "platform/db/statement_limit.h"

#include "platform/db/db_error.h"

using namespace Qt::StringLiterals;

namespace kalvo::db {

StatementLimit::StatementLimit(std::chrono::milliseconds limit, std::chrono::milliseconds writeLimit,
                               std::shared_ptr<const StatementStop> stop)
    : limit_(limit), writeLimit_(writeLimit), stop_(std::move(stop))
{}

StatementLimit::Running::Running(StatementLimit &limit, Kind kind) : limit_(limit)
{
    const Clock::time_point now = Clock::now();
    limit_.ran_ = limit_.transactionEnd_ ? limit_.writeLimit_ : kind == Kind::Write ? limit_.writeLimit_ : limit_.limit_;
    limit_.deadline_ = std::min(now + limit_.ran_, limit_.transactionEnd_.value_or(Clock::time_point::max()));
    if (limit_.stop_->raised() || now >= limit_.deadline_)
        throw DbError(ErrorKind::Stopped, limit_.why());
    limit_.running_ = true;
}

QString StatementLimit::why() const
{
    if (stop_->raised())
        return u"stopped: its client has gone"_s;
    return u"stopped: it ran longer than %1 s"_s.arg(ran_.count() / 1000.0);
}

} // namespace kalvo::db
