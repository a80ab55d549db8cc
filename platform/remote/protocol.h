#pragma once
// The fixed numbers of the protocol and the error of a peer that breaks it.
// README.md in this folder describes the frames and messages.

#include <QString>
#include <QtGlobal>
#include <algorithm>
#include <stdexcept>

namespace kalvo::remote {

// The server's port unless its settings name another.
inline constexpr quint16 kDefaultPort = 7211;

// A frame is a 4-byte big-endian length and then one CBOR message of that
// many bytes; a length of 0 or above the bound is a broken peer. A peer that
// has not logged in sends small requests only, so its bound is small: an
// unknown peer cannot make the server hold large buffers.
inline constexpr qsizetype kFrameHeaderSize = 4;
inline constexpr qsizetype kMaxFrameSize = 64 * 1024 * 1024;
inline constexpr qsizetype kMaxFrameSizeBeforeLogin = 64 * 1024;

// A logged-in peer's requests, by kind, several times the largest a client
// makes: a document of 10,000 lines of every detail column through
// writecheckinfo is 6.6 MB; a query naming 50,000 goods numbers 0.6 MB; an
// edit of the numbers of 50,000 goods 2.3 MB.
inline constexpr qsizetype kMaxCallSize = 16 * 1024 * 1024;
inline constexpr qsizetype kMaxSqlSize = 4 * 1024 * 1024; // open, execute
inline constexpr qsizetype kMaxApplySize = 16 * 1024 * 1024;
inline constexpr qsizetype kMaxRequestSize = std::max({kMaxCallSize, kMaxSqlSize, kMaxApplySize});
// The rows one apply may change: a client's own writes hold locks that the
// server's methods wait for, so one apply stays within a second or so.
inline constexpr qsizetype kMaxAppliedRows = 5000;

// The largest value of a read's rows that the server sends, many times the
// largest a client writes (a category tree of 100,000 characters, 0.3 MB):
// a larger one is refused before the server reads it, so that clients
// reading it at once do not each make the server hold it several times.
inline constexpr qsizetype kMaxValueSize = 4 * 1024 * 1024;

// A data packet's rows travel in frames of about this many bytes, so that the
// client decodes while the server still encodes.
inline constexpr qsizetype kRowsFrameBytes = 256 * 1024;

// A message that does not follow the protocol. The connection that carried it
// is closed; `requestId` is the id read before the fault (0: none), so that
// the server can still answer the request.
class ProtocolError : public std::runtime_error
{
public:
    explicit ProtocolError(const QString &reason, quint64 requestId = 0)
        : std::runtime_error(reason.toStdString()), reason_(reason), requestId_(requestId)
    {}
    const QString &reason() const { return reason_; }
    quint64 requestId() const { return requestId_; }
    void setRequestId(quint64 id) { requestId_ = id; }

private:
    QString reason_;
    quint64 requestId_;
};

} // namespace kalvo::remote
