#pragma once
// A prompter for tests: it records every message and question and answers
// questions and file choices from queues that the test fills beforehand.
// A question with an empty queue takes its default button.

#include "platform/ui/prompter.h"

#include <QQueue>

namespace kalvo::ui {

class ScriptedPrompter : public Prompter
{
public:
    struct Shown {
        QString text;
        QString caption;
        bool question = false;
    };

    void queueAnswer(Button answer) { answers_.enqueue(answer); }
    void queueFileName(const QString &name) { fileNames_.enqueue(name); }

    const QList<Shown> &shown() const { return shown_; }
    QStringList texts() const;
    void clear() { shown_.clear(); }

    void message(const QString &text, const QString &caption, Icon icon) override;
    Button ask(const QString &text, const QString &caption, Icon icon, const QList<Button> &buttons,
               Button defaultButton) override;
    QString openFileName(const QString &caption, const QString &folder, const QString &filter) override;
    QString saveFileName(const QString &caption, const QString &folder, const QString &filter) override;
    QString folderName(const QString &caption, const QString &folder) override;

private:
    QString nextFileName();

    QList<Shown> shown_;
    QQueue<Button> answers_;
    QQueue<QString> fileNames_;
};

} // namespace kalvo::ui
