#pragma once
// The messages of the protocol. Each is a CBOR map with text keys; every one
// has "id" (the request's number, from 1; a reply carries the id of its
// request) and "kind". Requests, client to server:
//   call     method: text, args: [text …]              → reply | error
//   open     provider: 1..3, sql: text                 → packet, rows …, count | error
//   execute  provider: 1..3, sql: text                 → count | error
//   apply    provider: 1..3, table: text, key: text,   → applied | error
//            changes: [{op: "update"|"insert"|"delete", key: value, values: [[name, value] …]} …]
// Replies, server to client:
//   reply    text: text
//   error    error: "refused"|"lost"|"server", message: text
//   count    count: rows affected; after a packet's rows, the rows it had
//   applied  ids: [ids of the inserted rows …]
//   packet   columns: [[name, type] …]
//   rows     rows: [[value …] …]
//            Its keys are exactly id, kind, rows in this order, so that the
//            receiver can count its rows before it decodes them.
// A packet's rows messages go while its statement still steps, so its head
// does not know their number: a count closes the packet. An error may take
// the place of any rows message or of the count; the receiver then drops
// the rows it got.
// Unknown keys and kinds, missing keys and values of the wrong type are
// protocol errors.

#include "platform/db/column.h"
#include "platform/db/row_set.h"
#include "platform/remote/cbor_writer.h"
#include "platform/remote/messages.h"
#include "platform/remote/remote_error.h"

#include <QStringList>
#include <optional>

namespace kalvo::remote {

class RowsReader;

struct Request {
    enum Kind { Call, Open, Execute, Apply };
    quint64 id = 0;
    Kind kind = Call;
    QString method;     // Call
    QStringList args;   // Call
    int provider = 0;   // Open, Execute, Apply
    QString sql;        // Open, Execute
    ApplyRequest apply; // Apply
};

struct Reply {
    enum Kind { Text, Error, Count, Applied, Packet, Rows };
    quint64 id = 0;
    Kind kind = Text;
    QString text;                             // Text; Error: its message
    ErrorKind error = ErrorKind::ServerError; // Error
    qint64 count = 0;                         // Count: rows affected, or a packet's rows; Rows: rows read
    QList<db::Column> columns;                // Packet
    QList<qint64> ids;                        // Applied
};

void WriteRequest(CborWriter &writer, const Request &request);
// Throws ProtocolError, with the request's id when it was read.
Request ReadRequest(QByteArrayView message);

// The largest message of a request of `kind` a logged-in peer may send (protocol.h).
qsizetype MaxRequestSize(Request::Kind kind);
// The id and kind a request's message begins with, as WriteRequest writes
// them; read from the first kRequestHeadSize bytes (or all of a shorter
// message). Nothing when it does not begin so.
struct RequestHead {
    quint64 id = 0;
    Request::Kind kind = Request::Call;
};
inline constexpr qsizetype kRequestHeadSize = 32;
std::optional<RequestHead> ReadRequestHead(QByteArrayView head);

void WriteTextReply(CborWriter &writer, quint64 id, const QString &text);
void WriteErrorReply(CborWriter &writer, quint64 id, ErrorKind kind, const QString &message);
void WriteCountReply(CborWriter &writer, quint64 id, qint64 count);
void WriteAppliedReply(CborWriter &writer, quint64 id, const ApplyResult &result);
void WritePacketHead(CborWriter &writer, quint64 id, const QList<db::Column> &columns);
// Writes a rows message of rows `first` to `end` (excluded), or fewer when
// they reach `maxBytes`; answers the row to go on from.
qsizetype WriteRowsReply(CborWriter &writer, quint64 id, const db::RowSet &rows, qsizetype first, qsizetype end,
                         qsizetype maxBytes);

// The number of rows a rows message carries, read from its head alone;
// nothing when the message is not a rows message (an error in its place).
std::optional<qint64> RowsMessageSize(QByteArrayView message);

// Reads a reply; the rows of a rows message go to `rows` (the packet being
// received; a rows message without one is a protocol error).
Reply ReadReply(QByteArrayView message, RowsReader *rows);

} // namespace kalvo::remote
