#include "platform/db/statement_limit.h"

#include "platform/db/db_error.h"

using namespace Qt::StringLiterals;

namespace kalvo::db {

StatementLimit::StatementLimit(std::chrono::milliseconds limit, std::shared_ptr<const StatementStop> stop)
    : limit_(limit), stop_(std::move(stop))
{}

StatementLimit::Running::Running(StatementLimit &limit) : limit_(limit)
{
    if (limit_.stop_->raised())
        throw DbError(ErrorKind::Stopped, limit_.why());
    limit_.deadline_ = Clock::now() + limit_.limit_;
    limit_.running_ = true;
}

QString StatementLimit::why() const
{
    if (stop_->raised())
        return u"stopped: its client has gone"_s;
    return u"stopped: it ran longer than %1 s"_s.arg(limit_.count() / 1000.0);
}

} // namespace kalvo::db
