#include "client/shell/dialog_choosers.h"

#include "client/shell/sql_text.h"

#include <array>

namespace kalvo::client {

const Chooser *FindChooser(int number)
{
    static const std::array<Chooser, 7> choosers{{
        {1, QStringLiteral("供货商选择"), kRecordChooser},
        {2, QStringLiteral("员工选择"), kRecordChooser},
        {3, QStringLiteral("商品类别"), kClassChooser},
        {4, QStringLiteral("零售客户类别"), kClassChooser},
        {5, QStringLiteral("员工类别"), kClassChooser},
        {6, QStringLiteral("科目类别"), kClassChooser},
        {7, QStringLiteral("分店仓库选择"), kRecordChooser},
    }};
    for (const Chooser &chooser : choosers)
        if (chooser.number == number)
            return &chooser;
    return nullptr;
}

WindowCall ChooserCall(const Chooser &chooser, const QString &typed)
{
    if (chooser.window == kClassChooser)
        return {chooser.window, {{QStringLiteral("ClassKind"), chooser.text}}};
    const QString filter = typed.isEmpty() ? QString() : QStringLiteral("name like ") + SqlText(u'%' + typed + u'%');
    return {chooser.window, {{QStringLiteral("ChooseMode"), chooser.text}, {QStringLiteral("Filter"), filter}}};
}

std::optional<QString> ChosenText(const Chooser &chooser, const WindowResult &result)
{
    if (result.value(QStringLiteral("Selected")) != QLatin1String("true"))
        return std::nullopt;
    return result.value(chooser.window == kClassChooser ? QStringLiteral("ChosenPath") : QStringLiteral("name"));
}

} // namespace kalvo::client
