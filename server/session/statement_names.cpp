#include "server/session/statement_names.h"

#include "platform/db/schema.h"
#include "platform/db/tsv_text.h"
#include "server/session/sql_tokens.h"

#include <QHash>
#include <QSet>

using namespace Qt::StringLiterals;

namespace kalvo::server {
namespace {

const QString kClientFunctions = u":/data/guard/client_functions.tsv"_s;

// The allowed names of data/guard/client_functions.tsv, by kind.
struct ClientNames {
    QSet<QString> functions;
    QSet<QString> types;
};

const ClientNames &Allowed()
{
    static const ClientNames names = [] {
        ClientNames loaded;
        for (const QStringList &row : db::LoadTsvRows(kClientFunctions).rows)
            (row.value(1) == u"type" ? loaded.types : loaded.functions).insert(row.value(0).toLower());
        return loaded;
    }();
    return names;
}

// The account set's tables and columns, in lower case.
struct SetNames {
    QSet<QString> tables;
    QSet<QString> columns;
};

const SetNames &Set()
{
    static const SetNames names = [] {
        SetNames loaded;
        for (const db::TableDef &table : db::AccountSetSchema().tables) {
            loaded.tables.insert(table.name.toLower());
            for (const db::ColumnDef &column : table.columns)
                loaded.columns.insert(column.name.toLower());
        }
        return loaded;
    }();
    return names;
}

// The names of the engines' own objects: no client's statement names one,
// wherever it stands (as an alias either: it could stand where a table does).
bool IsEngineName(const QString &name)
{
    return name.startsWith(u"pg_") || name.startsWith(u"sqlite_") || name == u"information_schema";
}

// SQL's words that a "(" may follow without making them a function.
bool OpensGroup(const QString &word)
{
    static const QSet<QString> words = {
        u"all"_s,       u"and"_s,    u"any"_s,      u"array"_s,    u"as"_s,     u"between"_s,   u"by"_s,
        u"case"_s,      u"cast"_s,   u"conflict"_s, u"distinct"_s, u"else"_s,   u"except"_s,    u"exists"_s,
        u"filter"_s,    u"from"_s,   u"glob"_s,     u"group"_s,    u"having"_s, u"ilike"_s,     u"in"_s,
        u"intersect"_s, u"is"_s,     u"join"_s,     u"lateral"_s,  u"like"_s,   u"limit"_s,     u"materialized"_s,
        u"not"_s,       u"offset"_s, u"on"_s,       u"or"_s,       u"over"_s,   u"returning"_s, u"row"_s,
        u"select"_s,    u"set"_s,    u"some"_s,     u"then"_s,     u"union"_s,  u"using"_s,     u"values"_s,
        u"when"_s,      u"where"_s,  u"with"_s,
    };
    return words.contains(word);
}

// SQL's words that a string constant may follow; any other name before one
// is a type (date '2026-01-01').
bool PrecedesConstant(const QString &word)
{
    static const QSet<QString> words = {
        u"all"_s,       u"and"_s,    u"as"_s,     u"between"_s, u"both"_s,     u"by"_s,   u"case"_s,    u"default"_s,
        u"distinct"_s,  u"else"_s,   u"escape"_s, u"for"_s,     u"from"_s,     u"glob"_s, u"having"_s,  u"into"_s,
        u"join"_s,      u"table"_s,  u"update"_s, u"using"_s,   u"ilike"_s,    u"is"_s,   u"leading"_s, u"like"_s,
        u"limit"_s,     u"match"_s,  u"not"_s,    u"offset"_s,  u"on"_s,       u"or"_s,   u"placing"_s, u"regexp"_s,
        u"returning"_s, u"select"_s, u"then"_s,   u"to"_s,      u"trailing"_s, u"when"_s, u"where"_s,   u"zone"_s,
    };
    return words.contains(word);
}

// The functions PostgreSQL calls without parentheses.
bool IsValueFunction(const QString &word)
{
    static const QSet<QString> words = {
        u"current_catalog"_s, u"current_date"_s,      u"current_role"_s, u"current_schema"_s,
        u"current_time"_s,    u"current_timestamp"_s, u"current_user"_s, u"localtime"_s,
        u"localtimestamp"_s,  u"session_user"_s,      u"system_user"_s,  u"user"_s,
    };
    return words.contains(word);
}

// The words that may follow a table of a FROM list (or the subquery or
// function standing for one) where an alias would otherwise stand.
bool FollowsTable(const QString &word)
{
    static const QSet<QString> words = {
        u"cross"_s,   u"except"_s, u"fetch"_s,       u"for"_s,   u"full"_s,  u"group"_s,     u"having"_s,
        u"indexed"_s, u"inner"_s,  u"intersect"_s,   u"join"_s,  u"left"_s,  u"limit"_s,     u"natural"_s,
        u"not"_s,     u"offset"_s, u"on"_s,          u"order"_s, u"outer"_s, u"returning"_s, u"right"_s,
        u"select"_s,  u"set"_s,    u"tablesample"_s, u"union"_s, u"using"_s, u"values"_s,    u"where"_s,
        u"window"_s,  u"with"_s,   u"default"_s,
    };
    return words.contains(word);
}

// The words that end a FROM list.
bool EndsFromList(const QString &word)
{
    static const QSet<QString> words = {
        u"except"_s, u"fetch"_s,  u"for"_s,   u"group"_s,     u"having"_s,  u"intersect"_s,
        u"limit"_s,  u"offset"_s, u"order"_s, u"returning"_s, u"select"_s,  u"set"_s,
        u"union"_s,  u"values"_s, u"where"_s, u"window"_s,    u"default"_s,
    };
    return words.contains(word);
}

// The words that continue a type's name after its first (double precision,
// character varying, timestamp with time zone).
bool ContinuesType(const QString &word)
{
    static const QSet<QString> words = {u"precision"_s, u"varying"_s, u"with"_s, u"without"_s, u"time"_s, u"zone"_s};
    return words.contains(word);
}

// Reads a statement's tokens as a client's statement: refuses what it may not
// name, remembering the aliases it declares and the qualified names whose
// parts must be of the set or declared, which are checked at the end.
class StatementReader
{
public:
    StatementReader(const QString &sql, db::Engine engine) : tokens_(SqlTokens(sql, engine)) {}

    QString unallowedName()
    {
        declareCommonTables();
        levels_ = {Level{}};
        for (at_ = 0; at_ < tokens_.size(); ++at_) {
            const SqlToken &token = tokens_[at_];
            QString refused;
            if (token.kind == SqlToken::Name)
                refused = readName();
            else if (token.kind == SqlToken::Constant)
                refused = readConstant();
            else
                readSymbol();
            if (!refused.isEmpty())
                return refused;
        }
        for (const QString &name : qualifiers_)
            if (!Set().tables.contains(name) && !declared_.contains(name))
                return name;
        for (const QString &name : attributes_)
            if (!Set().columns.contains(name) && !declared_.contains(name))
                return name;
        return {};
    }

private:
    // What a FROM list expects at its next token.
    enum class Expect { Nothing, Table, Alias };

    // One level of parentheses (or brackets).
    struct Level {
        bool query = false;    // a SELECT, UPDATE or DELETE stands on it: a FROM starts a FROM list
        bool fromList = false; // a "," or JOIN starts another table
        bool fromItem = false; // it stands for a table of its parent's FROM list
        bool cast = false;     // CAST(…): its AS starts a type
        Expect expect = Expect::Nothing;
    };

    const SqlToken *token(qsizetype at) const { return at >= 0 && at < tokens_.size() ? &tokens_[at] : nullptr; }
    bool isSymbol(qsizetype at, QStringView symbol) const
    {
        const SqlToken *t = token(at);
        return t && t->kind == SqlToken::Symbol && t->text == symbol;
    }
    // Whether the token at `at` is the unquoted word `word`.
    bool isWord(qsizetype at, QStringView word) const
    {
        const SqlToken *t = token(at);
        return t && t->kind == SqlToken::Name && !t->quoted && t->text == word;
    }
    QString word(qsizetype at) const
    {
        const SqlToken *t = token(at);
        return t && t->kind == SqlToken::Name && !t->quoted ? t->text : QString();
    }
    Level &level() { return levels_.last(); }

    // The index after the parenthesised group that opens at `at`.
    qsizetype groupEnd(qsizetype at) const
    {
        int depth = 0;
        for (; at < tokens_.size(); ++at) {
            if (isSymbol(at, u"("))
                ++depth;
            else if (isSymbol(at, u")") && --depth == 0)
                return at + 1;
        }
        return at;
    }

    // Declares the names of the group at `at` ("(a, b)" after an alias or a
    // CTE's name); they are read as any others then.
    void declareColumnList(qsizetype at)
    {
        for (qsizetype i = at; i < groupEnd(at); ++i)
            if (tokens_[i].kind == SqlToken::Name)
                declared_.insert(tokens_[i].text);
    }

    // WITH's names: NAME [(columns)] AS [NOT] [MATERIALIZED] (.
    void declareCommonTables()
    {
        for (qsizetype i = 0; i < tokens_.size(); ++i) {
            if (tokens_[i].kind != SqlToken::Name ||
                !(isWord(i - 1, u"with") || isWord(i - 1, u"recursive") || isSymbol(i - 1, u",")))
                continue;
            qsizetype next = isSymbol(i + 1, u"(") ? groupEnd(i + 1) : i + 1;
            if (!isWord(next, u"as"))
                continue;
            ++next;
            while (isWord(next, u"not") || isWord(next, u"materialized"))
                ++next;
            if (!isSymbol(next, u"("))
                continue;
            commonTables_.insert(tokens_[i].text);
            commonTableAt_.insert(i);
            declared_.insert(tokens_[i].text);
            if (isSymbol(i + 1, u"("))
                declareColumnList(i + 1);
        }
    }

    QString readName()
    {
        const SqlToken &name = tokens_[at_];
        if (name.text == kUnicodeEscapedName || IsEngineName(name.text))
            return name.text;
        if (isSymbol(at_ - 1, u"::") || (level().cast && isWord(at_ - 1, u"as")))
            return readType();
        if (isSymbol(at_ - 1, u"."))
            return readAttribute();
        if (isSymbol(at_ + 1, u".")) {
            if (level().expect == Expect::Table || isSymbol(at_ + 3, u".") || isSymbol(at_ + 3, u"("))
                return name.text; // a schema's table or function, a table's column
            qualifiers_ << name.text;
            return {};
        }
        if (commonTableAt_.contains(at_))
            return {};
        switch (level().expect) {
        case Expect::Table: return readTable();
        case Expect::Alias:
            if (!name.quoted && name.text == u"as")
                return {};
            if (!name.quoted && FollowsTable(name.text)) {
                level().expect = Expect::Nothing;
                return readWord();
            }
            declareAlias();
            return {};
        case Expect::Nothing: break;
        }
        if (isWord(at_ - 1, u"as") && !level().cast) {
            declareAlias();
            return {};
        }
        if (followsOperand(at_ - 1)) // an alias without AS, or a word of SQL
            declared_.insert(name.text);
        if (!name.quoted)
            return readWord();
        if (isSymbol(at_ + 1, u"(") && !Allowed().functions.contains(name.text))
            return name.text;
        return typeBeforeConstant(at_) && !Allowed().types.contains(name.text) ? name.text : QString();
    }

    // Whether a string constant follows the name at `at`, which makes the name a type (date '2026-01-01').
    bool typeBeforeConstant(qsizetype at) const
    {
        const SqlToken *next = token(at + 1);
        return next && next->kind == SqlToken::Constant && next->string &&
               (tokens_[at].quoted || !PrecedesConstant(tokens_[at].text));
    }

    // An alias: of a column, or of a table with the names of its columns.
    void declareAlias()
    {
        declared_.insert(tokens_[at_].text);
        level().expect = Expect::Nothing;
        if (isSymbol(at_ + 1, u"("))
            declareColumnList(at_ + 1);
    }

    // A name where a type stands, with the words that continue it; its modifier "(…)" is read as any group.
    QString readType()
    {
        const QString &name = tokens_[at_].text;
        if (!Allowed().types.contains(name) || isSymbol(at_ + 1, u"."))
            return name;
        while (ContinuesType(word(at_ + 1)))
            ++at_;
        return {};
    }

    // The name after "x.": a column, or a column's alias; not a field of an
    // expression's value, "(…).name", which may call a function of that name.
    QString readAttribute()
    {
        const QString &name = tokens_[at_].text;
        const SqlToken *before = token(at_ - 2);
        if (!before || before->kind != SqlToken::Name || isSymbol(at_ + 1, u"(") || isSymbol(at_ + 1, u"."))
            return name;
        attributes_ << name;
        return {};
    }

    // A name where a table stands: the set's or a CTE's, or a function.
    QString readTable()
    {
        const SqlToken &name = tokens_[at_];
        if (!name.quoted && (name.text == u"only" || name.text == u"lateral"))
            return {};
        if (!name.quoted && (name.text == u"select" || name.text == u"values" || name.text == u"with")) {
            level().expect = Expect::Nothing;
            return readWord();
        }
        if (Set().tables.contains(name.text) || commonTables_.contains(name.text)) {
            level().expect = Expect::Alias;
            return {};
        }
        // A function's rows; its arguments are read as any, its alias as one without AS.
        level().expect = Expect::Nothing;
        return isSymbol(at_ + 1, u"(") && Allowed().functions.contains(name.text) ? QString() : name.text;
    }

    // An unquoted name in an expression or a clause: a word of SQL, a column or an alias.
    QString readWord()
    {
        const QString &name = tokens_[at_].text;
        if (isSymbol(at_ + 1, u"(") && !OpensGroup(name))
            return Allowed().functions.contains(name) ? QString() : name;
        if (IsValueFunction(name) && !Allowed().functions.contains(name))
            return name;
        if (typeBeforeConstant(at_) && !Allowed().types.contains(name))
            return name;
        followClause(name);
        return {};
    }

    // Where the word takes the statement: to a table, a FROM list or out of one.
    void followClause(const QString &word)
    {
        const qsizetype before = at_ - 1;
        const bool nameFollows = token(at_ + 1) && token(at_ + 1)->kind == SqlToken::Name;
        if (word == u"select" || word == u"delete" || (word == u"update" && startsStatement(before))) {
            level().query = true;
            level().fromList = false;
            level().expect = word == u"update" ? Expect::Table : Expect::Nothing;
        } else if (word == u"from" && level().query && !isDistinctFrom(before)) {
            level().fromList = true;
            level().expect = Expect::Table;
        } else if (word == u"into" || word == u"join" || (word == u"table" && nameFollows)) {
            level().expect = Expect::Table;
            level().fromList = level().fromList && word == u"join";
        } else if (word == u"using" && level().query && nameFollows) {
            level().fromList = true;
            level().expect = Expect::Table;
        } else if (level().fromList && EndsFromList(word)) {
            level().fromList = false;
        }
    }

    bool followsOperand(qsizetype before) const
    {
        const SqlToken *t = token(before);
        return t && (t->kind != SqlToken::Symbol || t->text == u")" || t->text == u"]");
    }

    // Whether an UPDATE at `before + 1` starts a statement (not FOR UPDATE, DO UPDATE).
    bool startsStatement(qsizetype before) const
    {
        return before < 0 || isSymbol(before, u"(") || isSymbol(before, u")") || isSymbol(before, u";");
    }

    // IS [NOT] DISTINCT FROM.
    bool isDistinctFrom(qsizetype before) const
    {
        return isWord(before, u"distinct") && (isWord(before - 1, u"is") || isWord(before - 1, u"not"));
    }

    QString readConstant()
    {
        const SqlToken &constant = tokens_[at_];
        if (level().expect == Expect::Table)
            return constant.text; // SQLite takes a string there as a table's name
        if (level().expect == Expect::Alias)
            level().expect = Expect::Nothing;
        return {};
    }

    void readSymbol()
    {
        const QString &symbol = tokens_[at_].text;
        if (symbol == u"(" || symbol == u"[") {
            Level inner;
            if (level().expect == Expect::Table) {
                inner.fromItem = inner.fromList = true;
                inner.expect = Expect::Table;
            }
            inner.cast = isWord(at_ - 1, u"cast");
            levels_ << inner;
        } else if ((symbol == u")" || symbol == u"]") && levels_.size() > 1) {
            const bool fromItem = level().fromItem;
            levels_.removeLast();
            level().expect = fromItem ? Expect::Alias : Expect::Nothing;
        } else if (symbol == u",") {
            level().expect = level().fromList ? Expect::Table : Expect::Nothing;
        } else if (symbol == u";") {
            levels_ = {Level{}};
        }
    }

    QList<SqlToken> tokens_;
    qsizetype at_ = 0;
    QList<Level> levels_;
    QSet<QString> commonTables_;
    QSet<qsizetype> commonTableAt_; // where WITH declares them
    QSet<QString> declared_;
    QStringList qualifiers_; // the x of x.y
    QStringList attributes_; // the y of x.y
};

} // namespace

QString UnallowedName(const QString &sql, db::Engine engine)
{
    return StatementReader(sql, engine).unallowedName();
}

} // namespace kalvo::server
