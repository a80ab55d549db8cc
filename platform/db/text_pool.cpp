#include "platform/db/text_pool.h"

namespace kalvo::db {

namespace {

constexpr qsizetype kLongestPooled = 48;   // bytes; longer texts seldom repeat
constexpr qsizetype kMostPooled = 4096;    // texts per column
constexpr qsizetype kTrialLookups = 1024;  // after these, a column pools on only if
constexpr qsizetype kLeastHitsPerFour = 1; // at least a quarter of them were hits

} // namespace

QString TextPool::take(QByteArrayView utf8)
{
    if (!pooling_ || utf8.size() > kLongestPooled)
        return QString::fromUtf8(utf8);
    ++lookups_;
    const auto found = texts_.constFind(QByteArray::fromRawData(utf8.data(), utf8.size()));
    if (found != texts_.constEnd()) {
        ++hits_;
        return *found;
    }
    if (lookups_ >= kTrialLookups && hits_ * 4 < lookups_ * kLeastHitsPerFour) {
        pooling_ = false;
        texts_.clear();
    }
    QString text = QString::fromUtf8(utf8);
    if (pooling_ && texts_.size() < kMostPooled)
        texts_.insert(utf8.toByteArray(), text);
    return text;
}

} // namespace kalvo::db
