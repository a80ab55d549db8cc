#pragma once
// The "关于..." box of both programs: the product line, its maker and the
// maker's addresses as links. The server's box leaves out the client's
// messaging number and second web address.

#include <QDialog>

class QLabel;

namespace kalvo::widgets {

class TFabout : public QDialog
{
    Q_OBJECT

public:
    enum class Program { Client, Server };
    explicit TFabout(Program program, QWidget *parent = nullptr);
};

} // namespace kalvo::widgets
