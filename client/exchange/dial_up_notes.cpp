#include "client/exchange/dial_up_notes.h"

#include <QHash>

namespace kalvo::client {

DialUpNotes DialUpNotesOf(const QString &windowName)
{
    static const QString exportNote = QStringLiteral("注意：如果您是使用电话线进行数据导出，请先使用拨号连接接通线路。");
    static const QHash<QString, DialUpNotes> notes{
        {QStringLiteral("TFfdtozb"),
         {exportNote, QStringLiteral("线路已经连通，现在您可以导出数据了。【数据文件应保存到总部的电脑硬盘里。】")}},
        {QStringLiteral("TFdcalldata"),
         {exportNote, QStringLiteral("线路已经连通，现在您可以导出数据了。【数据文件应保存到总经理的电脑硬盘里。】")}},
        {QStringLiteral("TFgetfddata"),
         {QStringLiteral("注意：如果数据在分店的电脑上，请先使用拨号连接接通线路。"),
          QStringLiteral("线路已经连通，现在您可以导入数据了。【数据文件应在分店的电脑上。】")}},
        {QStringLiteral("TFdralldata"),
         {QStringLiteral("注意：如果数据在总部的电脑上，请先使用拨号连接接通线路。"),
          QStringLiteral("线路已经连通，现在您可以导入数据了。【数据文件应在总部的电脑上。】")}},
    };
    return notes.value(windowName);
}

} // namespace kalvo::client
