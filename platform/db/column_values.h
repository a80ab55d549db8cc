#pragma once
// The values of one column of a RowSet, kept in the most compact form they
// allow: whole numbers or floats in a plain array of the rows that are not
// NULL (present_rows.h), texts as an index into the
// column's distinct texts while they repeat (units, dates, names) and packed
// as UTF-8 once they do not (codes), and a column whose values mix types as
// the values themselves. A text as the row above's shares its entry without
// a lookup. A value reads back as the same QVariant that went in. Reading is
// const and touches nothing, so threads may read at once.

#include "platform/db/present_rows.h"
#include "platform/db/text_index.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

namespace kalvo::db {

class ColumnValues
{
public:
    qsizetype size() const { return size_; }
    // Room for `rows` in all: a text column takes it at once, a number
    // column as its numbers come, at the share of NULLs it meets.
    void reserve(qsizetype rows);
    // Room for `more` rows beyond those held, for rows that come part by
    // part: at least half again what the column holds, so that they are not
    // copied over and over.
    void grow(qsizetype more);

    void append(const QVariant &value);
    // A whole number and a float, as append() takes a qint64 and a double.
    void appendInteger(qint64 value);
    void appendFloat(double value);
    // A NULL: `null` is a NULL QVariant of the type it reads back as.
    void appendNull(const QVariant &null);
    // A text as UTF-8, converted only when it is not yet among the column's.
    void appendUtf8(QByteArrayView utf8);
    // An empty column for more rows of this one, decoded apart and joined
    // to it later: its texts start as this column's stand (its pool shared
    // or its packing kept), so that it neither pools again what this column
    // found not to repeat nor looks up again, when joining, what it pooled.
    ColumnValues continuation() const;
    // Every value of `other`, in order.
    void append(const ColumnValues &other);
    void append(ColumnValues &&other);

    // Gives back the room that growing took well beyond the values held,
    // and packs the pooled texts when they repeat too little to pay for
    // their pool.
    void squeeze();
    // Texts from here on are packed as they come, without the lookups that
    // pool them or share the row above's: for rows passed on at once, whose
    // memory is brief.
    void packTexts()
    {
        pooling_ = false;
        sharing_ = false;
    }

    QVariant value(qsizetype row) const;
    // Whether every value is of type `valueType` (a QMetaType id) or a NULL
    // of type `nullType`, which a copy keeps as they are.
    bool isAll(int valueType, int nullType) const;
    // Whether every value is of type `valueType` or a NULL of any type.
    bool isAllOrNull(int valueType) const;
    // Its NULLs read as `null` from here on, whatever type they came as,
    // without a copy of its values; a column of mixed values (isAllOrNull of
    // no type) keeps each NULL as it came.
    void retypeNulls(const QVariant &null);
    // Whether every value is a number or NULL.
    bool isNumeric() const { return form_ == Form::Integers || form_ == Form::Floats || form_ == Form::Nulls; }
    bool isNull(qsizetype row) const;
    // The fast readings of a text, a float and a whole-number column; any
    // other column answers nullopt, and the caller reads value().
    std::optional<QString> text(qsizetype row) const;
    std::optional<double> number(qsizetype row) const;
    // A text kept packed, as its UTF-8; none for any other value.
    std::optional<QByteArrayView> packedText(qsizetype row) const;
    // A text, pooled or packed, as its UTF-8; none for any other value.
    std::optional<QByteArrayView> utf8Text(qsizetype row) const;
    // A whole number; none for a NULL and any other value.
    std::optional<qint64> integer(qsizetype row) const;

private:
    enum class Form : quint8 { Nulls, Integers, Floats, Texts, Variants };
    static constexpr quint32 kNullText = 0xffffffffu;
    static constexpr quint32 kPackedText = 0x80000000u;

    // The id of a packed text `id` of another column once its packed texts
    // were added here from the `first`.
    static quint32 PackedFrom(quint32 first, quint32 id) { return kPackedText | (first + (id & ~kPackedText)); }
    bool takesForm(const QVariant &value) const;
    bool takesWhole(const ColumnValues &other) const;
    // Whether the NULLs of both columns, where both met one, are of one type.
    bool nullsAgree(const ColumnValues &other) const;
    void startForm(const QVariant &value);
    template <class Number>
    void startNumbers(std::vector<Number> &values);
    // Room for `more` numbers.
    template <class Number>
    void makeRoom(std::vector<Number> &values, qsizetype more);
    template <class Number>
    void pushNumber(std::vector<Number> &values, Number value);
    void appendText(const QString &text);
    void appendTexts(const ColumnValues &other);
    bool appendTextsAtOnce(const ColumnValues &other, std::optional<quint32> packedFirst);
    std::optional<quint32> takePacked(const ColumnValues &other);
    std::optional<quint32> joinedId(const ColumnValues &other, quint32 id, std::vector<quint32> &ids,
                                    std::optional<quint32> packedFirst, bool nullsJoin);
    bool appendRepeated(QByteArrayView utf8);
    void appendPooled(QByteArrayView utf8, const QString *known);
    void appendPacked(QByteArrayView utf8);
    // Adds a packed entry; answers its text id.
    quint32 pack(QByteArrayView utf8);
    void packPooled();
    bool poolPays() const;
    void markNull(bool null);
    // Where a number column keeps the number of `row`.
    size_t slot(qsizetype row) const { return present_.size() == 0 ? size_t(row) : size_t(present_.place(row)); }
    // A number into `values` where the column holds numbers of `type`, else as any value.
    template <class Number>
    void appendNumber(std::vector<Number> &values, Form form, int type, Number value);
    void toVariants();
    QByteArrayView packedAt(quint32 index) const;
    // The text id of `row`, when it holds a text.
    std::optional<quint32> textId(qsizetype row) const;

    Form form_ = Form::Nulls;
    int type_ = QMetaType::UnknownType; // the non-null values' type
    QVariant null_;                     // the column's NULL as it came
    bool nullTaken_ = false;
    qsizetype size_ = 0;
    qsizetype expected_ = 0; // rows in all, as reserve() was told
    PresentRows present_;    // Integers and Floats; empty while none is NULL
    std::vector<qint64> integers_;
    std::vector<double> floats_;
    // Texts: per row an index into `distinct_`, or with kPackedText into the
    // packed ones; shared by copies, as the texts are, until one appends.
    QList<quint32> textIds_;
    QList<QString> distinct_;
    QList<QByteArray> distinctUtf8_; // the same texts as UTF-8, as they go on the wire
    TextIndex distinctIds_;
    qsizetype lookups_ = 0;
    qsizetype hits_ = 0;
    bool pooling_ = true;
    bool sharing_ = true; // a text as the row above's shares its entry
    QByteArray packed_;
    QList<quint32> packedEnds_;
    QList<QVariant> variants_;
};

// Inline: a packet's decoder appends every number through these.

template <class Number>
void ColumnValues::pushNumber(std::vector<Number> &values, Number value)
{
    if (values.size() == values.capacity()) [[unlikely]]
        makeRoom(values, 1);
    values.push_back(value);
}

template <class Number>
void ColumnValues::appendNumber(std::vector<Number> &values, Form form, int type, Number value)
{
    if (form_ != form || type_ != type) [[unlikely]] {
        append(QVariant(value));
        return;
    }
    if (present_.size() > 0)
        present_.append(true);
    pushNumber(values, value);
    ++size_;
}

inline void ColumnValues::appendInteger(qint64 value)
{
    appendNumber(integers_, Form::Integers, QMetaType::LongLong, value);
}

inline void ColumnValues::appendFloat(double value)
{
    appendNumber(floats_, Form::Floats, QMetaType::Double, value);
}

// Inline: a packet's encoder and a grid read every value through these.

inline QByteArrayView ColumnValues::packedAt(quint32 index) const
{
    const quint32 end = packedEnds_[index];
    const quint32 start = index == 0 ? 0 : packedEnds_[index - 1];
    return QByteArrayView(packed_.constData() + start, end - start);
}

inline std::optional<quint32> ColumnValues::textId(qsizetype row) const
{
    if (form_ != Form::Texts || textIds_[row] == kNullText)
        return std::nullopt;
    return textIds_[row];
}

inline std::optional<QByteArrayView> ColumnValues::utf8Text(qsizetype row) const
{
    const std::optional<quint32> id = textId(row);
    if (!id)
        return std::nullopt;
    if (*id & kPackedText)
        return packedAt(*id & ~kPackedText);
    return QByteArrayView(distinctUtf8_[*id]);
}

inline std::optional<qint64> ColumnValues::integer(qsizetype row) const
{
    if (form_ != Form::Integers || isNull(row))
        return std::nullopt;
    return integers_[slot(row)];
}

inline std::optional<double> ColumnValues::number(qsizetype row) const
{
    if ((form_ != Form::Floats && form_ != Form::Integers) || isNull(row))
        return std::nullopt;
    return form_ == Form::Floats ? floats_[slot(row)] : double(integers_[slot(row)]);
}

inline bool ColumnValues::isNull(qsizetype row) const
{
    switch (form_) {
    case Form::Nulls: return true;
    case Form::Integers:
    case Form::Floats: return present_.size() > 0 && !present_.present(row);
    case Form::Texts: return textIds_[row] == kNullText;
    case Form::Variants: return variants_[row].isNull();
    }
    return true;
}

} // namespace kalvo::db
