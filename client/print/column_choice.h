#pragma once
// The column chooser's rows: the layout rows of one part of an entry layout
// (`writeset`) or of a query definition (`readset`), and saving the chosen
// items back into them. Only rows with a caption take part; a chosen item is
// found again by its row's id, which every row has (many shipped rows have no
// `idstring`).

#include <QList>
#include <QString>

namespace kalvo::db {
class Connection;
}

namespace kalvo::client {

enum class ChoiceKind { Entry, Query };

inline const QString kEntryKind = QStringLiteral("录入");
inline const QString kQueryKind = QStringLiteral("查询");
inline const QString kShownYes = QStringLiteral("是");
inline const QString kShownNo = QStringLiteral("否");

// One part: an entry layout's "主表字段"/"细表字段" or a query's "查询条件"/"查询结果".
struct ChoicePart {
    ChoiceKind kind = ChoiceKind::Entry;
    QString name; // `wname` or `rname`
    QString setname;

    QString table() const;
    QString nameColumn() const;
    QString flagColumn() const; // `ifw` or `ifr`
};

// A layout row of the part that has a caption.
struct PartRow {
    qint64 id = 0;
    int ord = 0;
    QString cfname;
    QString idstring;
    QString def;
    QString beg;
    int width = 0;
    int height = 0;
    int lft = 0;
    int tp = 0;
    bool shown = false;     // `ifw` / `ifr` "true"
    bool canRename = false; // `ifcanw` "true"
    bool required = false;  // `require` "true", for entry layouts also `ifkey` "true"
};

// The rows of the part with a caption, ordered by `ord`.
QList<PartRow> ReadPartRows(db::Connection &health, const ChoicePart &part);
const PartRow *FindPartRow(const QList<PartRow> &rows, qint64 id);

// One chosen item, as the grid shows it: `beg` as "是" or "否".
struct ChosenItem {
    qint64 rowId = 0; // the layout row's id
    int ord = 0;
    QString cfname;
    QString idstring;
    QString def;
    QString beg;
    int width = 0;
    int height = 0;
    int lft = 0;
    int tp = 0;

    bool operator==(const ChosenItem &) const = default;
};

ChosenItem ChosenFrom(const PartRow &row, int ord);

struct ChoiceOutcome {
    enum Kind { Saved, MissingRequired, DuplicateCaption } kind = Saved;
    QString caption; // the required row left out
};

// Saves the change from `before` (the chosen items as the window showed them)
// to `chosen` in one transaction: a row left out is hidden; an edited row
// keeps its stored order; a newly chosen row is shown after the last one
// kept, in the order chosen; a row neither chosen nor dropped nor edited is
// not touched (the grid's order numbers only close up, so the stored order
// of the kept rows still holds). A required row left out saves nothing; a
// caption another row already has rolls everything back. Database failures
// throw after the rollback.
ChoiceOutcome SaveChoice(db::Connection &health, const ChoicePart &part, const QList<ChosenItem> &before,
                         const QList<ChosenItem> &chosen);

} // namespace kalvo::client
