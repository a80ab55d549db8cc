#pragma once
// The two texts of the dial-up panel that differ by exchange window: the note
// in Label2 on opening and the line once connected.

#include <QString>

namespace kalvo::client {

struct DialUpNotes {
    QString opening;
    QString connected;
};

// The texts of "TFfdtozb", "TFdcalldata", "TFgetfddata" or "TFdralldata";
// empty for any other window.
DialUpNotes DialUpNotesOf(const QString &windowName);

} // namespace kalvo::client
