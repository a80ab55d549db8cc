#include "platform/db/column_values.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

namespace kalvo::db {

namespace {

constexpr qsizetype kLongestPooled = 48;   // bytes; longer texts seldom repeat
constexpr qsizetype kMostPooled = 4096;    // distinct texts per column
constexpr qsizetype kTrialLookups = 1024;  // after these, a column pools on only if
constexpr qsizetype kLeastHitsPerFour = 1; // at least a quarter of them were hits
constexpr qsizetype kMostPackedBytes = std::numeric_limits<quint32>::max();
constexpr qsizetype kFirstNumbers = 64; // room a number column takes before it knows its share of NULLs

const QString &StringIn(const QVariant &value)
{
    return *static_cast<const QString *>(value.constData());
}

// Room beyond an eighth of what a list holds is given back; less is not
// worth the copy.
template <class List>
void SqueezeLoose(List &list)
{
    if (qsizetype(list.capacity() - list.size()) > qsizetype(list.size()) / 8)
        list.shrink_to_fit();
}

} // namespace

void ColumnValues::reserve(qsizetype rows)
{
    expected_ = rows;
    switch (form_) {
    case Form::Texts: textIds_.reserve(rows); break;
    case Form::Variants: variants_.reserve(rows); break;
    case Form::Integers:
    case Form::Floats:
    case Form::Nulls: break; // numbers take room as they come (pushNumber)
    }
}

void ColumnValues::grow(qsizetype more)
{
    if (size_ + more > expected_)
        reserve(std::max(size_ + more, size_ + size_ / 2));
}

bool ColumnValues::takesForm(const QVariant &value) const
{
    switch (form_) {
    case Form::Integers:
    case Form::Floats: return value.typeId() == type_;
    case Form::Texts: return value.typeId() == QMetaType::QString && !StringIn(value).isNull();
    case Form::Nulls:
    case Form::Variants: return false;
    }
    return false;
}

template <class Number>
void ColumnValues::startNumbers(std::vector<Number> &values)
{
    values.reserve(size_t(std::min<qsizetype>(expected_, kFirstNumbers)));
    if (size_ > 0)
        present_.append(false, size_);
}

// A number column holds as many numbers as rows only without NULLs: when it
// is full it takes room for the rows still expected at the share of numbers
// it met so far, a little more, and at least half again what it holds.
template <class Number>
void ColumnValues::makeRoom(std::vector<Number> &values, qsizetype more)
{
    const auto held = qsizetype(values.size());
    if (held + more <= qsizetype(values.capacity()))
        return;
    const qsizetype rowsLeft = std::max<qsizetype>(expected_ - size_, 0);
    const qsizetype projected = size_ == 0 ? 0 : rowsLeft * held / size_;
    values.reserve(size_t(held + std::max({more, projected + projected / 16, held / 2, kFirstNumbers})));
}

template void ColumnValues::makeRoom(std::vector<qint64> &values, qsizetype more);
template void ColumnValues::makeRoom(std::vector<double> &values, qsizetype more);

// The first value that is not NULL sets the column's form; the NULLs before it
// become NULLs of that form.
void ColumnValues::startForm(const QVariant &value)
{
    type_ = value.typeId();
    switch (type_) {
    case QMetaType::LongLong:
    case QMetaType::Int:
        form_ = Form::Integers;
        startNumbers(integers_);
        break;
    case QMetaType::Double:
        form_ = Form::Floats;
        startNumbers(floats_);
        break;
    case QMetaType::QString:
        form_ = Form::Texts;
        textIds_.reserve(expected_);
        textIds_.fill(kNullText, size_);
        break;
    default: toVariants(); break;
    }
}

void ColumnValues::append(const QVariant &value)
{
    if (form_ != Form::Variants && value.isNull()) {
        appendNull(value);
        return;
    }
    if (form_ == Form::Nulls)
        startForm(value);
    if (form_ != Form::Variants && !takesForm(value))
        toVariants();
    switch (form_) {
    case Form::Integers:
        markNull(false);
        pushNumber(integers_, value.toLongLong());
        break;
    case Form::Floats:
        markNull(false);
        pushNumber(floats_, value.toDouble());
        break;
    case Form::Texts: appendText(StringIn(value)); return;
    case Form::Variants: variants_.append(value); break;
    case Form::Nulls: break;
    }
    ++size_;
}

void ColumnValues::appendNull(const QVariant &null)
{
    if (!nullTaken_) {
        null_ = null;
        nullTaken_ = true;
    } else if (form_ != Form::Variants && null.typeId() != null_.typeId()) {
        toVariants();
    }
    switch (form_) {
    case Form::Integers:
    case Form::Floats: markNull(true); break;
    case Form::Texts: textIds_.push_back(kNullText); break;
    case Form::Variants: variants_.append(null); break;
    case Form::Nulls: break;
    }
    ++size_;
}

// A text as the row above's (a document's lines repeat its date, number and
// partner) takes the same id without a lookup; a pooled one counts as a hit.
inline bool ColumnValues::appendRepeated(QByteArrayView utf8)
{
    if (size_ == 0)
        return false;
    const quint32 id = textIds_.constLast();
    if (id == kNullText)
        return false;
    const QByteArrayView above = id & kPackedText ? packedAt(id & ~kPackedText) : QByteArrayView(distinctUtf8_.at(id));
    if (!SameUtf8(above, utf8))
        return false;
    if (!(id & kPackedText)) {
        ++lookups_;
        ++hits_;
    }
    textIds_.push_back(id);
    ++size_;
    return true;
}

void ColumnValues::appendUtf8(QByteArrayView utf8)
{
    if (form_ == Form::Nulls)
        startForm(QVariant(QMetaType::fromType<QString>()));
    if (form_ != Form::Texts) {
        append(QString::fromUtf8(utf8));
        return;
    }
    if (sharing_ && appendRepeated(utf8))
        return;
    if (pooling_ && utf8.size() <= kLongestPooled)
        appendPooled(utf8, nullptr);
    else
        appendPacked(utf8);
}

void ColumnValues::appendText(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    if (pooling_ && utf8.size() <= kLongestPooled)
        appendPooled(utf8, &text);
    else
        appendPacked(utf8);
}

// Texts are pooled while a trial of lookups finds them repeating; a column
// that stops pooling keeps the texts it pooled and packs the rest.
void ColumnValues::appendPooled(QByteArrayView utf8, const QString *known)
{
    ++lookups_;
    const TextIndex::Place place = distinctIds_.find(utf8, distinctUtf8_);
    if (place.id != TextIndex::kNone) {
        ++hits_;
        textIds_.push_back(place.id);
        ++size_;
        return;
    }
    if (lookups_ >= kTrialLookups && hits_ * 4 < lookups_ * kLeastHitsPerFour) {
        pooling_ = false;
        packPooled();
    }
    if (!pooling_ || distinct_.size() >= kMostPooled) {
        appendPacked(utf8);
        return;
    }
    const auto id = quint32(distinct_.size());
    distinct_.append(known ? *known : QString::fromUtf8(utf8));
    distinctUtf8_.append(utf8.toByteArray());
    distinctIds_.add(place, id);
    textIds_.push_back(id);
    ++size_;
}

void ColumnValues::appendPacked(QByteArrayView utf8)
{
    if (packed_.size() + utf8.size() > kMostPackedBytes) {
        const QString text = QString::fromUtf8(utf8);
        toVariants();
        variants_.append(text);
        ++size_;
        return;
    }
    textIds_.push_back(pack(utf8));
    ++size_;
}

quint32 ColumnValues::pack(QByteArrayView utf8)
{
    // resize() grows the room by half again, as append() does, without append()'s cost per call
    const qsizetype start = packed_.size();
    packed_.resize(start + utf8.size());
    std::memcpy(packed_.data() + start, utf8.data(), size_t(utf8.size()));
    packedEnds_.push_back(quint32(packed_.size()));
    return kPackedText | quint32(packedEnds_.size() - 1);
}

// A column that stops pooling packs the texts it pooled too: they seldom
// repeat, and a pooled text costs its QString, its UTF-8 and its look-up.
void ColumnValues::packPooled()
{
    qsizetype bytes = 0;
    for (const QByteArray &utf8 : std::as_const(distinctUtf8_))
        bytes += utf8.size();
    if (packed_.size() + bytes > kMostPackedBytes)
        return;
    std::vector<quint32> packedIds;
    packedIds.reserve(size_t(distinctUtf8_.size()));
    for (const QByteArray &utf8 : std::as_const(distinctUtf8_))
        packedIds.push_back(pack(utf8));
    for (quint32 &id : textIds_)
        if (id != kNullText && !(id & kPackedText))
            id = packedIds[id];
    distinct_ = {};
    distinctUtf8_ = {};
    distinctIds_ = {};
}

// A pooled text costs its QString, its UTF-8 and its look-up beside its
// characters; packed, each row that holds it costs its bytes and an end.
bool ColumnValues::poolPays() const
{
    constexpr qsizetype kPooledTextCost = 128; // bytes beside its characters
    if (distinct_.isEmpty())
        return true;
    std::vector<qsizetype> uses(size_t(distinct_.size()), 0);
    for (const quint32 id : textIds_)
        if (id != kNullText && !(id & kPackedText))
            ++uses[id];
    qsizetype pooled = 0;
    qsizetype packed = 0;
    for (qsizetype id = 0; id < distinctUtf8_.size(); ++id) {
        const qsizetype bytes = distinctUtf8_[id].size();
        pooled += kPooledTextCost + 3 * bytes;
        packed += uses[size_t(id)] * (bytes + qsizetype(sizeof(quint32)));
    }
    return pooled <= packed;
}

void ColumnValues::markNull(bool null)
{
    if (null && present_.size() == 0)
        present_.append(true, size_);
    if (present_.size() > 0)
        present_.append(!null);
}

void ColumnValues::toVariants()
{
    if (form_ == Form::Variants)
        return;
    QList<QVariant> values;
    values.reserve(std::max(size_, expected_));
    for (qsizetype row = 0; row < size_; ++row)
        values.append(value(row));
    form_ = Form::Variants;
    variants_ = std::move(values);
    present_ = {};
    integers_ = {};
    floats_ = {};
    textIds_ = {};
    distinct_ = {};
    distinctUtf8_ = {};
    distinctIds_ = {};
    packed_ = {};
    packedEnds_ = {};
}

ColumnValues ColumnValues::continuation() const
{
    ColumnValues next;
    if (form_ != Form::Texts)
        return next;
    next.form_ = Form::Texts;
    next.type_ = type_;
    next.null_ = null_;
    next.nullTaken_ = nullTaken_;
    next.pooling_ = pooling_;
    next.sharing_ = sharing_;
    next.lookups_ = lookups_;
    next.hits_ = hits_;
    if (pooling_) {
        next.distinct_ = distinct_;
        next.distinctUtf8_ = distinctUtf8_;
        next.distinctIds_ = distinctIds_;
    }
    return next;
}

// An empty column takes the other's values whole, unless one packs its texts
// and the other does not: its texts then go one by one, each as its kind of
// column keeps them.
bool ColumnValues::takesWhole(const ColumnValues &other) const
{
    return size_ == 0 && form_ == Form::Nulls && sharing_ == other.sharing_;
}

bool ColumnValues::nullsAgree(const ColumnValues &other) const
{
    return !nullTaken_ || !other.nullTaken_ || null_.typeId() == other.null_.typeId();
}

void ColumnValues::append(const ColumnValues &other)
{
    if (takesWhole(other)) {
        const qsizetype expected = expected_;
        *this = other;
        expected_ = std::max(expected, other.expected_);
        return;
    }
    if (form_ == other.form_ && type_ == other.type_ && nullsAgree(other) && form_ != Form::Texts && form_ != Form::Variants &&
        form_ != Form::Nulls) {
        if (other.present_.size() > 0 && present_.size() == 0)
            present_.append(true, size_);
        if (present_.size() > 0) {
            if (other.present_.size() == 0)
                present_.append(true, other.size_);
            else
                present_.append(other.present_);
        }
        makeRoom(integers_, qsizetype(other.integers_.size()));
        integers_.insert(integers_.end(), other.integers_.begin(), other.integers_.end());
        makeRoom(floats_, qsizetype(other.floats_.size()));
        floats_.insert(floats_.end(), other.floats_.begin(), other.floats_.end());
        if (!nullTaken_ && other.nullTaken_) {
            null_ = other.null_;
            nullTaken_ = true;
        }
        size_ += other.size_;
        return;
    }
    if (other.form_ == Form::Texts) {
        appendTexts(other);
        return;
    }
    for (qsizetype row = 0; row < other.size_; ++row)
        append(other.value(row));
}

// The id here of the other's text `id` where it needs no look-up: a NULL
// that agrees, a packed text taken whole, a pooled text met before or
// pooled here under the same id (the other continues this column).
inline std::optional<quint32> ColumnValues::joinedId(const ColumnValues &other, quint32 id, std::vector<quint32> &ids,
                                              std::optional<quint32> packedFirst, bool nullsJoin)
{
    if (id == kNullText)
        return nullsJoin ? std::optional(kNullText) : std::nullopt;
    if (id & kPackedText)
        return packedFirst ? std::optional(PackedFrom(*packedFirst, id)) : std::nullopt;
    if (ids[id] == kNullText) {
        if (id >= quint32(distinct_.size()) || !SameUtf8(distinctUtf8_.at(id), other.distinctUtf8_[id]))
            return std::nullopt;
        ids[id] = id;
    }
    ++lookups_;
    ++hits_;
    return ids[id];
}

// Each of the other's pooled texts is looked up once, not once a row: its
// later rows take the id it got here, counted as the hits they would be. Its
// packed texts join at once where this column packs its texts too, and its
// NULLs where they agree with this column's.
void ColumnValues::appendTexts(const ColumnValues &other)
{
    std::vector<quint32> ids(size_t(other.distinct_.size()), kNullText);
    const std::optional<quint32> packedFirst = takePacked(other);
    const bool nullsJoin = form_ == Form::Texts && nullsAgree(other);
    if (nullsJoin && !nullTaken_ && other.nullTaken_) {
        null_ = other.null_;
        nullTaken_ = true;
    }
    if (nullsJoin && appendTextsAtOnce(other, packedFirst))
        return;
    // the ids that need no look-up go in by the run, not one push a row
    std::array<quint32, 256> run;
    std::size_t held = 0;
    const auto flush = [&] {
        const qsizetype at = textIds_.size();
        textIds_.resize(at + qsizetype(held));
        std::copy_n(run.cbegin(), held, textIds_.begin() + at);
        size_ += qsizetype(held);
        held = 0;
    };
    for (qsizetype row = 0; row < other.size_; ++row) {
        const quint32 id = other.textIds_[row];
        if (form_ == Form::Texts) {
            if (const std::optional<quint32> joined = joinedId(other, id, ids, packedFirst, nullsJoin)) {
                run[held++] = *joined;
                if (held == run.size())
                    flush();
                continue;
            }
        }
        flush();
        const qsizetype pooled = distinct_.size();
        if (id == kNullText)
            append(other.null_);
        else if (id & kPackedText)
            appendUtf8(other.packedAt(id & ~kPackedText));
        else
            appendUtf8(other.distinctUtf8_[id]);
        if (distinct_.size() < pooled) // the pool was packed: the ids found in it are gone
            std::fill(ids.begin(), ids.end(), kNullText);
        if (id != kNullText && !(id & kPackedText) && form_ == Form::Texts && !(textIds_.constLast() & kPackedText))
            ids[id] = textIds_.constLast();
    }
    flush();
}

// The other's ids where each maps by a rule, without a look-up: its pooled
// texts are this column's under the same ids (it continues this column, and
// neither has pooled a text since) and its packed texts were taken whole.
bool ColumnValues::appendTextsAtOnce(const ColumnValues &other, std::optional<quint32> packedFirst)
{
    const bool samePool = other.distinctUtf8_.isEmpty() || (distinctUtf8_.size() == other.distinctUtf8_.size() &&
                                                           distinctUtf8_.constData() == other.distinctUtf8_.constData());
    if (!samePool || (!packedFirst && !other.packedEnds_.isEmpty()))
        return false;
    const quint32 packedOffset = packedFirst.value_or(0);
    const qsizetype at = textIds_.size();
    textIds_.resize(at + other.size_);
    quint32 *joined = textIds_.data() + at;
    qsizetype pooled = 0;
    for (const quint32 id : other.textIds_) {
        const bool packed = id != kNullText && (id & kPackedText);
        *joined++ = packed ? PackedFrom(packedOffset, id) : id;
        pooled += !packed && id != kNullText;
    }
    // the pooled rows count as the hits they would be
    lookups_ += pooled;
    hits_ += pooled;
    size_ += other.size_;
    return true;
}

// The other's packed texts, added whole to a text column that no longer
// pools and whose NULLs agree; answers the id of the first.
std::optional<quint32> ColumnValues::takePacked(const ColumnValues &other)
{
    if (form_ != Form::Texts || pooling_ || !nullsAgree(other) || other.packedEnds_.isEmpty() ||
        packed_.size() + other.packed_.size() > kMostPackedBytes)
        return std::nullopt;
    const auto first = quint32(packedEnds_.size());
    const auto start = quint32(packed_.size());
    packed_.append(other.packed_);
    packedEnds_.resize(first + other.packedEnds_.size());
    std::transform(other.packedEnds_.cbegin(), other.packedEnds_.cend(), packedEnds_.begin() + first,
                   [start](quint32 end) { return start + end; });
    return first;
}

void ColumnValues::append(ColumnValues &&other)
{
    if (!takesWhole(other)) {
        append(std::as_const(other));
        return;
    }
    const qsizetype expected = expected_;
    *this = std::move(other);
    expected_ = std::max(expected, expected_);
}

void ColumnValues::squeeze()
{
    if (!poolPays()) {
        pooling_ = false;
        packPooled();
    }
    SqueezeLoose(integers_);
    SqueezeLoose(floats_);
    SqueezeLoose(textIds_);
    SqueezeLoose(packed_);
    SqueezeLoose(packedEnds_);
    SqueezeLoose(variants_);
}

QVariant ColumnValues::value(qsizetype row) const
{
    switch (form_) {
    case Form::Nulls: return null_;
    case Form::Integers:
        if (isNull(row))
            return null_;
        if (type_ == QMetaType::Int)
            return int(integers_[slot(row)]);
        return integers_[slot(row)];
    case Form::Floats: return isNull(row) ? null_ : QVariant(floats_[slot(row)]);
    case Form::Texts:
        if (const auto found = text(row))
            return *found;
        return null_;
    case Form::Variants: return variants_[row];
    }
    return {};
}

bool ColumnValues::isAll(int valueType, int nullType) const
{
    const bool nullsFit = !nullTaken_ || null_.typeId() == nullType;
    switch (form_) {
    case Form::Nulls: return nullsFit;
    case Form::Integers:
    case Form::Floats:
    case Form::Texts: return nullsFit && type_ == valueType;
    case Form::Variants: return false;
    }
    return false;
}

bool ColumnValues::isAllOrNull(int valueType) const
{
    return form_ == Form::Nulls || (form_ != Form::Variants && type_ == valueType);
}

void ColumnValues::retypeNulls(const QVariant &null)
{
    if (form_ != Form::Variants && nullTaken_)
        null_ = null;
}

std::optional<QString> ColumnValues::text(qsizetype row) const
{
    const std::optional<quint32> id = textId(row);
    if (!id)
        return std::nullopt;
    if (*id & kPackedText)
        return QString::fromUtf8(packedAt(*id & ~kPackedText));
    return distinct_[*id];
}

std::optional<QByteArrayView> ColumnValues::packedText(qsizetype row) const
{
    const std::optional<quint32> id = textId(row);
    if (!id || !(*id & kPackedText))
        return std::nullopt;
    return packedAt(*id & ~kPackedText);
}

} // namespace kalvo::db
