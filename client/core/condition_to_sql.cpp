/*
 * Turns a readable condition text into a WHERE and a HAVING text in one pass from left to right.
 * ConditionToSql builds a Translator, whose constructor reads the query's condition fields.
 * translate() then alternates condition(), which appends one comparison to the side its field
 * belongs to, with a connector that waits until the next condition on that side. The position in
 * the text passes between them by reference. What was typed is collected per field during the pass
 * and written back to "readset" afterwards, even when the text turns out malformed.
 */
#include "client/core/condition_to_sql.h"

#include "client/core/number_check.h"
#include "client/core/sql_text.h"
#include "common/split_text.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"

#include <QHash>
#include <optional>

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

const QString kConditionPart = u"查询条件"_s;

struct ConditionField {
    qint64 id = 0;
    QString caption;
    QString efname;
    QString lookupTable;
    QStringList lookup; // key column, expression, value column; empty for a plain field
    bool aggregate = false;
    bool lens = false;
};

struct Operator {
    QString sql;
    bool takesValue = true;
    bool like = false;
};

// Word operators carry their own spaces because the term, operator and value are joined without
// any. `having` changes only the spacing after "is null". An unknown word gives no operator, which
// makes the text malformed.
std::optional<Operator> OperatorOf(const QString &word, bool having)
{
    static const QHash<QString, QString> comparisons = {
        {u"小于等于"_s, u"<="_s}, {u"小于"_s, u"<"_s}, {u"等于"_s, u"="_s},
        {u"不等于"_s, u"<>"_s},   {u"大于"_s, u">"_s}, {u"大于等于"_s, u">="_s},
    };
    if (comparisons.contains(word))
        return Operator{comparisons.value(word)};
    if (word == u"包含"_s)
        return Operator{u" like "_s, true, true};
    if (word == u"不包含"_s)
        return Operator{u" not like "_s, true, true};
    if (word == u"为空或为零"_s)
        return Operator{having ? u" is null"_s : u" is null "_s, false};
    if (word == u"不为空"_s)
        return Operator{u" is not null "_s, false};
    return std::nullopt;
}

std::optional<QString> ConnectorOf(const QString &word)
{
    if (word == u"并且"_s)
        return u"and"_s;
    if (word == u"或者"_s)
        return u"or"_s;
    return std::nullopt;
}

// One of the two texts built. A connector is written only when a condition
// follows it on the same side, so no side ends with a dangling one.
struct Side {
    QString text;
    QString pendingConnector;
    int openBrackets = 0;

    // Runs only after a condition has passed its checks, so a rejected one leaves neither a
    // connector nor half a comparison behind.
    void beginCondition()
    {
        if (!pendingConnector.isEmpty())
            text += u' ' + pendingConnector;
        pendingConnector.clear();
    }
};

class Translator
{
public:
    Translator(db::Connection &health, const QString &queryName) : health_(health) { loadFields(queryName); }

    bool translate(const QString &text);
    const Side &where() const { return where_; }
    const Side &having() const { return having_; }
    const QHash<qint64, QString> &typedValues() const { return typed_; }

private:
    void loadFields(const QString &queryName);
    const ConditionField *find(const QString &caption) const;
    bool condition(const QString &text, qsizetype &pos);
    std::optional<QString> valueSql(const ConditionField &field, const Operator &op, const QString &value,
                                    QString &typed);
    QString lookedUp(const ConditionField &field, const QString &key);
    QString term(const ConditionField &field, bool onWhereSide) const;
    bool finish() const { return where_.openBrackets == 0 && having_.openBrackets == 0; }

    db::Connection &health_;
    QList<ConditionField> fields_;
    Side where_;
    Side having_;
    // Keyed by the row's id in "readset"; a field used twice keeps the value typed last.
    QHash<qint64, QString> typed_;
};

void Translator::loadFields(const QString &queryName)
{
    // The order matters where two rows share a caption: find() answers the first.
    for (const db::Row &row : health_.query(u"SELECT id, cfname, efname, etname FROM readset "
                                            "WHERE rname = ? AND setname = ? ORDER BY ord, id"_s,
                                            {queryName, kConditionPart})) {
        ConditionField field;
        field.id = row.integer(u"id");
        field.caption = row.text(u"cfname");
        // A row without a caption must stay out of the list, or find() would match it for a
        // missing caption and for the quoted empty value ''.
        if (field.caption.isEmpty())
            continue;
        field.efname = row.text(u"efname");
        field.lookupTable = row.text(u"etname");
        const QStringList parts = SplitText(field.efname, u","_s);
        // With "code,goods.kind,id" the typed text is searched in column code of the lookup table,
        // and goods.kind is compared with the id found. Any other number of parts leaves efname a
        // plain term, commas included.
        if (parts.size() == 3)
            field.lookup = parts;
        field.aggregate = field.efname.contains(u"sum") || field.efname.contains(u"avg");
        field.lens = field.caption == u"屈光度"_s || field.caption == u"散光度"_s;
        fields_.append(field);
    }
}

const ConditionField *Translator::find(const QString &caption) const
{
    for (const ConditionField &field : fields_)
        if (field.caption.compare(caption, Qt::CaseInsensitive) == 0)
            return &field;
    return nullptr;
}

// An empty text is translated to two empty sides. A connector at the very end is accepted and
// dropped, since the loop stops before a condition could claim it.
bool Translator::translate(const QString &text)
{
    qsizetype pos = 0;
    while (pos < text.size()) {
        if (!condition(text, pos))
            return false;
        if (pos == text.size())
            break;
        const qsizetype close = text.indexOf(u']', pos + 1);
        if (close < 0)
            return false;
        const std::optional<QString> connector = ConnectorOf(text.mid(pos + 1, close - pos - 1).trimmed());
        if (!connector)
            return false;
        // The connector waits on both sides because the side of the next condition is not known
        // yet; an empty side gets none, so no text starts with one. A newer connector replaces one
        // still waiting.
        for (Side *side : {&where_, &having_})
            if (!side->text.isEmpty())
                side->pendingConnector = *connector;
        pos = close + 1;
    }
    return finish();
}

// Reads one condition from `pos` up to its connector's "[" (or the end).
bool Translator::condition(const QString &text, qsizetype &pos)
{
    const qsizetype open = text.indexOf(u'[', pos);
    if (open < 0)
        return false;
    QString caption = text.mid(pos, open - pos).trimmed();
    // One bracket is taken off on each end of a condition; a second "(" stays in the caption and
    // has to match a field's caption with it.
    const bool opensBracket = caption.startsWith(u'(');
    if (opensBracket)
        caption = caption.mid(1).trimmed();
    const ConditionField *field = find(caption);
    const qsizetype close = text.indexOf(u']', open + 1);
    if (!field || close < 0)
        return false;
    Side &side = field->aggregate ? having_ : where_;
    const std::optional<Operator> op = OperatorOf(text.mid(open + 1, close - open - 1).trimmed(), &side == &having_);
    if (!op)
        return false;

    const qsizetype next = text.indexOf(u'[', close + 1);
    pos = next < 0 ? text.size() : next;
    QString value = text.mid(close + 1, pos - close - 1).trimmed();
    // A ")" inside a quoted value is kept, since that value ends with its quote.
    const bool closesBracket = value.endsWith(u')');
    if (closesBracket)
        value = value.chopped(1).trimmed();
    QString typed;
    const std::optional<QString> sqlValue = valueSql(*field, *op, value, typed);
    // Brackets are counted per side, so one opened by a WHERE condition cannot be closed by a
    // HAVING condition. The side's count never drops below zero.
    if (!sqlValue || (closesBracket && side.openBrackets == 0 && !opensBracket))
        return false;

    side.beginCondition();
    if (opensBracket) {
        side.text += u'(';
        ++side.openBrackets;
    }
    // A lens field with efname "sph", "[大于等于]" and 3 gives " cast(sph as float)>=3".
    side.text += u' ' + term(*field, &side == &where_) + op->sql + *sqlValue;
    if (closesBracket) {
        side.text += u')';
        --side.openBrackets;
    }
    typed_[field->id] = typed;
    return true;
}

std::optional<QString> Translator::valueSql(const ConditionField &field, const Operator &op, const QString &value,
                                            QString &typed)
{
    typed = value;
    // An operator and its value must agree: a value after "不为空" is as malformed as none after
    // "等于". The quoted '' is not empty here and passes as an empty literal.
    if (!op.takesValue || value.isEmpty())
        return !op.takesValue && value.isEmpty() ? std::optional<QString>(QString()) : std::nullopt;
    if (value.startsWith(u'\'')) {
        // The length check rejects a lone quote, which both starts and ends the value.
        if (value.size() < 2 || !value.endsWith(u'\''))
            return std::nullopt;
        typed = value.mid(1, value.size() - 2);
        // `typed` keeps the user's own text for "readset", while the comparison uses what the
        // lookup found.
        const QString compared = field.lookup.isEmpty() ? typed : lookedUp(field, typed);
        // Tested before the captions, so a "包含" value that happens to name a field is still
        // searched as text.
        if (op.like)
            return SqlText(u'%' + compared + u'%');
        if (!field.lookup.isEmpty())
            return SqlText(compared);
        if (const ConditionField *other = find(typed))
            return other->efname;
        return SqlText(typed);
    }
    // Captions go before numbers, so a field whose caption is a number wins over the number
    // itself.
    if (const ConditionField *other = find(value))
        return other->efname;
    if (IsDecimalNumber(value))
        return value;
    return std::nullopt;
}

// Table and column names cannot be bound as parameters and are quoted instead; the key is bound. A
// key without a row gives an empty text, not a malformed condition, and the first of several rows
// counts.
QString Translator::lookedUp(const ConditionField &field, const QString &key)
{
    const db::RowSet rows =
        health_.query(u"SELECT %1 FROM %2 WHERE %3 = ?"_s.arg(db::QuoteIdentifier(field.lookup[2]),
                                                              db::QuoteIdentifier(field.lookupTable),
                                                              db::QuoteIdentifier(field.lookup[0])),
                      {key});
    return rows.isEmpty() ? QString() : rows.first().text(0);
}

QString Translator::term(const ConditionField &field, bool onWhereSide) const
{
    if (!field.lookup.isEmpty())
        return field.lookup[1];
    if (field.lens && onWhereSide)
        return u"cast("_s + field.efname + u" as float)"_s;
    return field.efname;
}

} // namespace

bool ConditionToSql(const QString &conditionText, QString &whereText, const QString &queryName, QString &havingText,
                    db::Connection &health)
{
    // Cleared before the fields are read, so a read that raises leaves both texts empty rather
    // than with their former contents.
    whereText.clear();
    havingText.clear();
    Translator translator(health, queryName);
    const bool translated = translator.translate(conditionText);
    whereText = translator.where().text;
    havingText = translator.having().text;

    // Clearing and refilling are committed together. The clearing comes first, as it covers the
    // rows refilled below.
    db::Transaction transaction(health);
    health.execute(u"UPDATE readset SET content = '' WHERE rname = ? AND setname = ?"_s, {queryName, kConditionPart});
    const QHash<qint64, QString> &typed = translator.typedValues();
    for (auto it = typed.cbegin(); it != typed.cend(); ++it)
        health.execute(u"UPDATE readset SET content = ? WHERE id = ?"_s, {it.value(), it.key()});
    transaction.commit();
    return translated;
}

} // namespace kalvo::client
