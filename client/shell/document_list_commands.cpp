/*
 * Collects the arguments of a document list from one or two prompts and only then opens the list.
 * A prompt that was cancelled comes back empty, and the command returns at that point, so no list
 * opens with half its arguments. Where both are needed, the kind is asked before the dates.
 */
#include "client/shell/document_list_commands.h"

#include "client/core/document_doors.h"
#include "client/shell/session_modes.h"
#include "client/shell/tfmain.h"
#include "client/shell/window_door.h"
#include "client/core/work_chooser_door.h"

#include <optional>

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

// The kind chosen in the work chooser; empty when none was.
QString ChooseKind(TFmain &main)
{
    return Open<WorkChooser>(main, {u"业务选择"_s}).chosenName;
}

// A list of the period asked, or nothing when the dialog was cancelled.
std::optional<DocumentList::Args> AskDateRange(TFmain &main)
{
    const QStringList answers = main.ShowDialog(kDateRangeMode);
    // Both dates are read by index below, so a shorter answer counts as a cancelled dialog.
    if (answers.size() < 2)
        return std::nullopt;
    return DocumentList::Args{.dateFrom = answers[0], .dateTo = answers[1]};
}

} // namespace

void OpenDatedList(TFmain &main, const QString &listMode)
{
    std::optional<DocumentList::Args> list = AskDateRange(main);
    if (!list)
        return;
    list->listMode = listMode;
    // Qt's repaint() paints at once instead of waiting for the event loop, so the main window is
    // redrawn before the list starts to open.
    main.repaint();
    Open<DocumentList>(main, *list);
}

void OpenDraftsOfKind(TFmain &main)
{
    const QString kind = ChooseKind(main);
    if (!kind.isEmpty())
        Open<DocumentList>(main, {.listMode = u"业务草稿"_s, .docKind = kind});
}

void OpenHistoryOfKind(TFmain &main)
{
    const QString kind = ChooseKind(main);
    if (kind.isEmpty())
        return;
    std::optional<DocumentList::Args> list = AskDateRange(main);
    if (!list)
        return;
    list->listMode = u"经营历程"_s;
    list->docKind = kind;
    Open<DocumentList>(main, *list);
}

} // namespace kalvo::client
