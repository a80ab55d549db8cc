// Fuzz target of the table-file reader, whose files come from other sites:
// any bytes given as a table file must end in rows or a TableFileError, never
// a crash, a hang or a large allocation. libFuzzer's entry point is compiled
// in the fuzz program only (KALVO_FUZZ_TARGET): the test program holds more
// than one fuzz target.

#include "platform/db/table_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

using namespace Qt::StringLiterals;

namespace kalvo::test {

int ReadFuzzedTableFile(const std::uint8_t *data, std::size_t size)
{
    static QTemporaryDir scratch;
    const QString path = scratch.filePath(u"input.db"_s);
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char *>(data), static_cast<qint64>(size));
    }
    try {
        kalvo::db::ReadTableFile(path, qint64(1) << 20);
    } catch (const kalvo::db::TableFileError &) {
    }
    return 0;
}

} // namespace kalvo::test

#ifdef KALVO_FUZZ_TARGET
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    return kalvo::test::ReadFuzzedTableFile(data, size);
}
#endif
