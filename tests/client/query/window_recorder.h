#pragma once
// What the test windows record instead of showing: the windows, dialogs and
// prints they were asked to open, and the scripted answers they give back.

#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QStringList>

namespace kalvo::client {
class PrintTable;
}

namespace kalvo::test {

struct WindowRecorder {
    QHash<QString, QString> recordWindow(const QString &window, const QList<QPair<QString, QString>> &fields);
    QStringList recordDialog(const QString &mode, const QStringList &defaults);
    bool recordPrint(const QString &printName, client::PrintTable &table);

    // Each recorded call with its argument: "OpenWindow TFwcheck", "ShowDialog <mode>",
    // "ShowPrintDialog <name>" and what each window records of its own.
    QStringList calls_;
    QList<QList<QPair<QString, QString>>> openedFields_;
    QHash<QString, QString> windowResult_; // what OpenWindow gives back
    QStringList dialogAnswers_;            // what ShowDialog gives back
    QList<QStringList> dialogDefaults_;
    // The print table of the last print: its columns and rows.
    QStringList printedColumns_;
    QList<QStringList> printedRows_;
    QSet<qsizetype> printedRedRows_;
};

} // namespace kalvo::test
