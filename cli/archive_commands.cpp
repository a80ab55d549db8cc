// "archive": packs, lists and unpacks ".bck" archives.

#include "cli/command.h"

namespace kalvo::cli {

QList<Command> ArchiveCommands()
{
    return {};
}

} // namespace kalvo::cli
