#pragma once
// The column chooser's rows: the layout rows of one part of an entry layout
// (`writeset`) or of a query definition (`readset`), and saving the chosen
// items back into them. Only rows with a caption take part; the chosen items
// are found again by `idstring` without regard to letter case.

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
const PartRow *FindPartRow(const QList<PartRow> &rows, const QString &caption);

// One chosen item, as the grid shows it: `beg` as "是" or "否".
struct ChosenItem {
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

// Saves `chosen` into the part in one transaction: every row with a caption
// is hidden, then each chosen row shown with its order, caption (where it may
// be renamed), sizes and default. A required row left out saves nothing; a
// caption another row already has rolls everything back. Database failures
// throw after the rollback.
ChoiceOutcome SaveChoice(db::Connection &health, const ChoicePart &part, const QList<ChosenItem> &chosen);

} // namespace kalvo::client
