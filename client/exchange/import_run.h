#pragma once
// One import of an exchange archive into the account set: the right, the
// archive chosen in the open dialog (which starts in the folder of the last
// import, the row 导入目录), that folder stored, the in folder emptied under
// the exchange lock, the archive unpacked under the progress window and the
// server's merge. A failed unpack stops before the server is asked and leaves
// the archive where it is; a merge's refusal is shown as it comes.

#include <QString>

class QWidget;

namespace kalvo::client {

class ClientContext;

struct ImportKind {
    QString window; // the window's class name
    QString caption;
    QString right;
    QString mkey;   // of its settings rows
    QString method; // the server's merge
    QString done;   // the message of a merge
    bool deletesArchive = false;
};

// The head office's import of a branch's archive ("TFgetfddata").
const ImportKind &BranchArchiveImport();
// A branch's import of its head office's archive ("TFdralldata").
const ImportKind &HeadOfficeArchiveImport();

// Runs an import of `kind`; `window` is disabled while the archive is
// unpacked and merged.
void ImportArchive(ClientContext &context, QWidget &window, const ImportKind &kind);

} // namespace kalvo::client
