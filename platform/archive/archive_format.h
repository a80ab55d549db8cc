#pragma once
// The bytes of a ".bck" archive (see README.md beside this file): int32 values
// little-endian, texts GB2312 with an int32 byte length before them, files cut
// into blocks of at most 16384 source bytes, each a complete zlib stream or the
// source stored raw (negative length).

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <optional>

namespace kalvo::archive {

inline constexpr qint32 kBlockSize = 16384;
// A volume ends before the first block that would start at or after
// MaxSize - kBlockSize - kVolumeMargin.
inline constexpr qint32 kVolumeMargin = 100;
inline constexpr char kMarker[4] = {'E', 'C', '2', '\0'};
inline constexpr qint32 kMarkerSize = 4;
inline constexpr qint32 kTerminator = 0;
inline constexpr qint32 kEndEntry = 0;
inline const QByteArray kContinuationPrefix = QByteArrayLiteral("NEXT:DISK");
inline constexpr qint32 kContinuationSize = 12;
inline const QString kFileListName = QStringLiteral("FILE:LIST");
inline constexpr int kMaxVolume = 999;

// Bounds the reader holds archives from other sites to.
inline constexpr qint32 kMaxTitleBytes = 65536;
inline constexpr qint32 kMaxNameBytes = 4096;

// The smallest volume size that holds a block after a volume's opening marker.
inline constexpr qint64 kMinVolumeSize = qint64(kBlockSize) + kVolumeMargin + kMarkerSize + 1;

// The name of volume `volume` (2 to 999): `firstVolume` with its extension
// replaced by "." and three digits; volume 1 is `firstVolume` itself.
QString VolumeFileName(const QString &firstVolume, int volume);

// The continuation entry's text naming `volume`: "NEXT:DISK" and three digits.
QByteArray ContinuationName(int volume);

// The volume a continuation entry names: exactly "NEXT:DISK" and three digits.
std::optional<int> ParseContinuation(const QByteArray &name);
bool IsContinuation(const QByteArray &name);

} // namespace kalvo::archive
