#pragma once
// One archive block: up to 16384 source bytes compressed as a fresh zlib stream
// into at most 16384 bytes, or stored raw when deflate does not finish there.
// Each thread keeps its own zlib streams and resets them between blocks, which
// gives the same bytes as a new stream per block.

#include <QByteArray>
#include <QtGlobal>

namespace kalvo::archive {

enum class BlockStatus {
    Ok,
    CodecFailed, // zlib could not set up or run a stream
    Damaged,     // not one complete zlib stream of at most 16384 bytes of output
};

struct EncodedBlock {
    qint32 length = 0; // positive: zlib stream of that many bytes; negative: raw
    QByteArray data;   // the bytes that follow the length on disk
    BlockStatus status = BlockStatus::Ok;
};

// Compresses `source` (1 to 16384 bytes) at zlib `level` (0 to 9, or -1).
// The result goes into `buffer` when it is given (16384 bytes), so that the
// thread that frees the result can be the one that allocated it.
EncodedBlock EncodeBlock(const QByteArray &source, int level, QByteArray buffer = {});

struct DecodedBlock {
    QByteArray data;
    BlockStatus status = BlockStatus::Ok;
};

// The source bytes of a block whose length field was `length` and whose data
// (|length| bytes) is `data`; into `buffer` as for EncodeBlock.
DecodedBlock DecodeBlock(qint32 length, const QByteArray &data, QByteArray buffer = {});

} // namespace kalvo::archive
