#pragma once
// The custom tab's condition files ("*.sql"): the condition text exactly as
// the tab shows it, nothing added, in GB18030 (the bytes of GB2312 for every
// GB2312 text, and a code for any other name, such as "王堃"). The file is
// chosen in the prompter's file dialogs, which start in the folder above the
// program's.

#include <QString>
#include <optional>

namespace kalvo::client {

// "保存条件(&S)": writes `text` to the file chosen in the save dialog;
// false when the dialog was cancelled or the file could not be written.
bool SaveConditionFile(const QString &text);
// "装入条件(&O)": the text of the file chosen in the open dialog; none when
// the dialog was cancelled or the file could not be read.
std::optional<QString> LoadConditionFile();

// The file a chosen name saves to: ".sql" appended when the file name itself
// (not its folders) has no ".".
QString ConditionFilePath(const QString &chosenPath);
// Writes `text` to `path`; false when the file could not be written.
bool WriteConditionFile(const QString &path, const QString &text);
// The text of the file at `path`; none when it cannot be read.
std::optional<QString> ReadConditionFile(const QString &path);

} // namespace kalvo::client
