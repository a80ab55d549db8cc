#include "client/shell/document_list_commands.h"

#include "client/shell/session_modes.h"
#include "client/shell/tfmain.h"

#include <optional>

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

using Fields = QList<QPair<QString, QString>>;

// The kind chosen in the work chooser; empty when none was.
QString ChooseKind(TFmain &main)
{
    return main.OpenWindow({u"TFworkinfo"_s, {{u"WorkMode"_s, u"业务选择"_s}}}).value(u"ChosenName"_s);
}

// DateFrom and DateTo, or nothing when the dialog was cancelled.
std::optional<Fields> AskDateRange(TFmain &main)
{
    const QStringList answers = main.ShowDialog(kDateRangeMode);
    if (answers.size() < 2)
        return std::nullopt;
    return Fields{{u"DateFrom"_s, answers[0]}, {u"DateTo"_s, answers[1]}};
}

void OpenList(TFmain &main, Fields fields)
{
    main.OpenWindow({u"TFcheckinfo"_s, std::move(fields)});
}

} // namespace

void OpenDatedList(TFmain &main, const QString &listMode)
{
    std::optional<Fields> fields = AskDateRange(main);
    if (!fields)
        return;
    fields->append({u"ListMode"_s, listMode});
    main.repaint();
    OpenList(main, *fields);
}

void OpenDraftsOfKind(TFmain &main)
{
    const QString kind = ChooseKind(main);
    if (!kind.isEmpty())
        OpenList(main, {{u"ListMode"_s, u"业务草稿"_s}, {u"DocKind"_s, kind}});
}

void OpenHistoryOfKind(TFmain &main)
{
    const QString kind = ChooseKind(main);
    if (kind.isEmpty())
        return;
    std::optional<Fields> fields = AskDateRange(main);
    if (!fields)
        return;
    fields->append({{u"ListMode"_s, u"经营历程"_s}, {u"DocKind"_s, kind}});
    OpenList(main, *fields);
}

} // namespace kalvo::client
