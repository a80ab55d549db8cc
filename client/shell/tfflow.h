#pragma once
// The operation guide "操作向导": a picture of the daily work, whose buttons
// open the window of each step (the work chooser in its modes, the draft
// list) or click the main window's menu item (month-end, year-end, backup),
// and stay open behind it. Its tick box "启动时显示" shows and, however the
// guide closes, stores whether the guide opens at start-up (guide_setting.h).

#include "client/shell/form_dialog.h"

class QCheckBox;

namespace kalvo::client {

class TFmain;

class TFflow : public FormDialog
{
    Q_OBJECT

public:
    explicit TFflow(TFmain &main, QWidget *parent = nullptr);

    void FormShow() override;
    // Stores the start-up flag, then closes.
    void done(int result) override;

protected:
private:
    void storeStartUpFlag();

    TFmain &main_;
    QCheckBox *startUp_;
};

} // namespace kalvo::client
