/*
 * Appends each request to calls_ and answers from values the test set beforehand, so code that
 * opens windows, dialogs or prints runs on without them.
 */
#include "tests/client/query/window_recorder.h"

#include "client/print/print_table.h"

namespace kalvo::test {

using namespace Qt::StringLiterals;

QHash<QString, QString> WindowRecorder::recordWindow(const QString &window,
                                                     const QList<QPair<QString, QString>> &fields)
{
    calls_ << u"OpenWindow "_s + window;
    openedFields_ << fields;
    return windowResult_;
}

QStringList WindowRecorder::recordDialog(const QString &mode, const QStringList &defaults)
{
    calls_ << u"ShowDialog "_s + mode;
    dialogDefaults_ << defaults;
    return dialogAnswers_;
}

bool WindowRecorder::recordPrint(const QString &printName, client::PrintTable &table)
{
    calls_ << u"ShowPrintDialog "_s + printName;
    printedColumns_ = table.columns();
    // Read once, so that the rows and the red rows belong together. Each print replaces the last
    // one's, while calls_ keeps growing.
    const report::ReportData printed = table.read();
    printedRows_ = printed.rows;
    printedRedRows_ = printed.redRows;
    return true;
}

} // namespace kalvo::test
