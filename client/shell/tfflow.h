#pragma once
// The operation guide "操作向导": a picture of the daily work, whose buttons
// open the window of each step (the work chooser in its modes, the draft
// list) or click the main window's menu item (month-end, year-end, backup),
// and stay open behind it. Its tick box "启动时显示" shows and, however the
// guide closes, stores whether the guide opens at start-up (guide_setting.h).

#include <QDialog>

class QCheckBox;

namespace kalvo::client {

class TFmain;

class TFflow : public QDialog
{
public:
    explicit TFflow(TFmain &main, QWidget *parent = nullptr);

    void FormShow();
    // Stores the start-up flag, then closes.
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void storeStartUpFlag();

    TFmain &main_;
    QCheckBox *startUp_;
    bool shown_ = false;
};

} // namespace kalvo::client
