#pragma once
// The UTF-8 form of the texts that the server's statements bind again and
// again (a counter's name, the operator, a subject's name), so that SQLite
// reads them where they are held rather than taking a copy at every bind.
// A text is found by where its characters lie, and kept with them, so that no
// other text can lie there while it is kept. At most `limit` texts are kept.

#include <QByteArray>
#include <QHash>
#include <QString>

namespace kalvo::db {

class Utf8Texts
{
public:
    explicit Utf8Texts(qsizetype limit) : limit_(limit) {}

    // The text's UTF-8 bytes, held until clear().
    const QByteArray &utf8(const QString &text);
    // Whether another text would pass the limit: the statements that bind held bytes
    // must let go of them before clear().
    bool full() const { return texts_.size() >= limit_; }
    void clear() { texts_.clear(); }

private:
    struct Held {
        QString text; // holds the characters where the key says they lie
        QByteArray utf8;
    };

    qsizetype limit_;
    QHash<const QChar *, Held> texts_;
};

} // namespace kalvo::db
