#pragma once
// Passwords typed at a terminal: a prompt, and the answer read without echo.

#include <QString>
#include <QTextStream>

namespace kalvo::process {

// Whether standard input is a terminal.
bool InputIsTerminal();

// Shows `prompt` on `err` and reads one line of the terminal on standard
// input without echo (the newline still shows); false when the input ends
// before a line does. A signal that ends the program meanwhile gives the
// terminal its echo back first.
bool AskAtTerminal(const QString &prompt, QTextStream &err, QString *answer);

} // namespace kalvo::process
