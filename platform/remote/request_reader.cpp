/*
 * Assembles one length-prefixed frame at a time over repeated calls to read(), with its progress
 * in size_, filled_ and taken_. The header sets the size, a large frame then passes its kind's
 * bound and the budget, and only then is the buffer made and filled. The caller must call next()
 * after a complete message.
 */
#include "platform/remote/request_reader.h"

#include "platform/remote/frame.h"
#include "platform/remote/message_codec.h"
#include "platform/remote/protocol.h"

#include <QIODevice>
#include <QtEndian>

using namespace Qt::StringLiterals;

namespace kalvo::remote {

RequestReader::State RequestReader::read(QIODevice &device, bool loggedIn, const std::function<void()> &wake)
{
    if (size_ == 0 && !readHeader(device, loggedIn))
        return State::Incomplete;
    // Runs until the budget is taken, so a woken connection tries again here. The head is checked
    // first, so a refused frame takes nothing from the budget.
    if (size_ > kMaxFrameSizeBeforeLogin && taken_ == 0) {
        if (device.bytesAvailable() < kRequestHeadSize)
            return State::Incomplete;
        checkHead(device);
        if (!budget_.take(this, size_, wake))
            return State::WaitingForBudget;
        taken_ = size_;
    }
    if (message_.size() != size_)
        message_.resize(size_);
    // A failed read returns -1, which counts as no bytes.
    filled_ += qMax<qint64>(0, device.read(message_.data() + filled_, size_ - filled_));
    return filled_ == size_ ? State::Complete : State::Incomplete;
}

bool RequestReader::readHeader(QIODevice &device, bool loggedIn)
{
    if (device.bytesAvailable() < kFrameHeaderSize)
        return false;
    char header[kFrameHeaderSize];
    device.read(header, kFrameHeaderSize);
    const quint32 size = qFromBigEndian<quint32>(header);
    const qsizetype bound = loggedIn ? kMaxRequestSize : kMaxFrameSizeBeforeLogin;
    if (size == 0)
        throw ProtocolError(u"empty frame"_s);
    if (size > bound)
        throw ProtocolError(u"frame of %1 bytes is over the bound of %2"_s.arg(size).arg(bound));
    size_ = size;
    filled_ = 0;
    return true;
}

// A large request must say first what kind it is, whose bound it keeps.
void RequestReader::checkHead(QIODevice &device) const
{
    // Peeking leaves the head in the device, since it is part of the message.
    const auto head = ReadRequestHead(device.peek(kRequestHeadSize));
    if (!head)
        throw ProtocolError(u"a frame of %1 bytes does not begin with its id and kind"_s.arg(size_));
    const qsizetype bound = MaxRequestSize(head->kind);
    if (size_ > bound)
        throw ProtocolError(u"a request of %1 bytes is over the bound of %2 of its kind"_s.arg(size_).arg(bound),
                            head->id);
}

void RequestReader::next()
{
    budget_.forget(this);
    // Clearing taken_ with the exchange keeps a second call, such as the destructor's, from giving
    // bytes back twice.
    if (taken_ > 0)
        budget_.give(std::exchange(taken_, 0));
    size_ = 0;
    filled_ = 0;
    if (message_.capacity() > kKeptFrameBytes)
        message_ = QByteArray();
}

} // namespace kalvo::remote
