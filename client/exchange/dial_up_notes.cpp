/*
 * Looks up the pair of dial-up texts, the advice before connecting and the word once the line is
 * up, by the name of an export or import window.
 */
#include "client/exchange/dial_up_notes.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace kalvo::client {

DialUpNotes DialUpNotesOf(const QString &windowName)
{
    static const QString exportNote = u"注意：如果您是使用电话线进行数据导出，请先使用拨号连接接通线路。"_s;
    static const QHash<QString, DialUpNotes> notes{
        {u"TFfdtozb"_s, {exportNote, u"线路已经连通，现在您可以导出数据了。【数据文件应保存到总部的电脑硬盘里。】"_s}},
        {u"TFdcalldata"_s,
         {exportNote, u"线路已经连通，现在您可以导出数据了。【数据文件应保存到总经理的电脑硬盘里。】"_s}},
        {u"TFgetfddata"_s,
         {u"注意：如果数据在分店的电脑上，请先使用拨号连接接通线路。"_s,
          u"线路已经连通，现在您可以导入数据了。【数据文件应在分店的电脑上。】"_s}},
        {u"TFdralldata"_s,
         {u"注意：如果数据在总部的电脑上，请先使用拨号连接接通线路。"_s,
          u"线路已经连通，现在您可以导入数据了。【数据文件应在总部的电脑上。】"_s}},
    };
    // A name not in the table gives default-constructed notes, not an error.
    return notes.value(windowName);
}

} // namespace kalvo::client
