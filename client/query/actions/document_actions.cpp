/*
 * Installs the whole document family by passing the same operations object to three installers in
 * turn.
 */
#include "client/query/actions/action_sections.h"
#include "client/query/actions/document_sections.h"

namespace kalvo::client {

void InstallDocumentActions(QueryOperations &operations)
{
    InstallDocumentCorrections(operations);
    InstallDraftActions(operations);
    InstallAutomaticDocuments(operations);
}

} // namespace kalvo::client
