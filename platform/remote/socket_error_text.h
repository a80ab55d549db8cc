#pragma once
// What a socket's failure means, in the programs' language: Qt's own
// errorString() is English whatever the locale.

#include <QAbstractSocket>
#include <QString>

namespace kalvo::remote {

QString SocketErrorText(QAbstractSocket::SocketError error);

} // namespace kalvo::remote
