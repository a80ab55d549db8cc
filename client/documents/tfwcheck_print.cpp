// Printing the shown document (EntryPrinting prints it). The entry page may
// save the document first and audit it once a page was printed; a print that
// output nothing (a table too wide for the paper among others) leaves it
// unaudited. Labels for a purchase document's goods.

#include "client/documents/tfwcheck.h"

using namespace Qt::StringLiterals;

namespace kalvo::client {

void TFwcheck::printFromEntryPage()
{
    printDocument(true);
}

void TFwcheck::printFromViewPage()
{
    printDocument(false);
}

void TFwcheck::printDocument(bool entryPage)
{
    panel_->setFocus();
    if (fields_.isEmpty())
        return;
    if (entryPage && document_.action() == u"添加" && options_.saveBeforePrint) {
        if (!saveDocument(SaveFor::Draft))
            return;
        rebuild(u"修改"_s);
    }
    const bool printed = printing_.print(entryPage && options_.directPrint, this);
    if (entryPage && options_.auditAfterPrint && printed)
        audit(AuditStart::AfterPrint);
}

void TFwcheck::printLabels()
{
    if (DetailGrid *lines = grid(0); lines && canvas_)
        printing_.printLabels(*lines, this);
}

} // namespace kalvo::client
